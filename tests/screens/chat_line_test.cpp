/*
 * Types lines into the chat prompt and checks what goes to the server and what stays in the
 * client. A typed line has its item references expanded, then either runs as a client command or
 * is sent as a message packet. The fixture resets the globals that these steps read, and said()
 * drives the whole path and returns the text sent. Other tests call the expansion or the sending
 * step directly.
 */
#include "screens/chat_line.h"

#include "../handlers/incoming.h"
#include "net/packet_types.h"
#include "state/items.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/store.h"
#include "state/windows.h"
#include "support/test_terminal.h"
#include "ui/line_editor.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class ChatLine : public ::testing::Test {
protected:
    Incoming incoming{{4, 9, 1, 0, 0, 0}};
    TestTerminal terminal;

    void SetUp() override {
        in_game = true;
        character_name = "Adventurer";
        chat_mode = CHAT_NORMAL;
        map_view_rows = 22;
        for (auto& name : inventory_name) name.clear();
        inventory_name[1] = "a Flask of oil";
        inventory_name[INVEN_WIELD] = "a Dagger (1d4)";
        floor_item_name = "a Scroll: Light";
        store_item_count = 0;
    }
    /// What the line sent to the server, or "" when it sent nothing.
    std::string said(std::string_view typed) {
        Sockbuf_clear(wbuf);
        terminal.type(typed);
        terminal.type("\r");
        cmd_message();
        const std::string sent = incoming.sent();
        if (sent.empty() || sent.front() != static_cast<char>(PKT_MESSAGE)) return "";
        // Drops the packet type in front and the closing zero byte behind.
        return sent.substr(1, sent.size() - 2);
    }
};

TEST_F(ChatLine, ReferencesBecomeItemNames) {
    struct Case {
        // In these literals two backslashes stand for one, so the first case types \\b. A name is
        // coloured with \377s, and \377- ends the colour only if more text follows. The colon in
        // "Scroll: Light" is doubled when it is the first in the line, but not after "floor:".
        // Three backslashes refer to the store, which is empty here, so that text stays as typed.
        std::string typed, sent;
    } cases[] = {
        {"look \\\\b here", "look \377sa Flask of oil\377- here"},
        {"\\\\A", "\377sa Dagger (1d4)"},
        {"on the floor: \\\\_", "on the floor: \377sa Scroll: Light"},
        {"\\\\_ is here", "\377sa Scroll:: Light\377- is here"},
        {"\\\\b\\\\A", "\377sa Flask of oil \377-\377sa Dagger (1d4)"},
        {"\\\\\\b stays", "\\\\\\b stays"},
        {"\\\\\\\\b", "\\\\\\\\b"},
        {"\\\\z", "\\\\z"},
        {"{rred", "\377rred"},
    };
    for (const Case& c : cases) EXPECT_EQ(said(c.typed), c.sent) << c.typed;
}

TEST_F(ChatLine, AReferenceThatDoesNotFitIsDropped) {
    // 100 bytes of text and a name of 200 overflow the line. Only the reference is dropped, and
    // the text after it survives.
    inventory_name[0] = std::string(200, 'x');
    const std::string long_line(100, 'y');
    EXPECT_EQ(expand_item_references(long_line + "\\\\a!"), long_line + "!");
}

TEST_F(ChatLine, StoreReferencesCountFromThePageShown) {
    store_item_count = 14;
    store_page_top = 12;
    // The page shows the 13th and 14th item: 'b' is the last one, 'c' is past the stock.
    EXPECT_EQ(expand_item_references("\\\\\\c"), "\\\\\\c");
    // 'm' is index 12, which does exist in a stock of 14, but a page shows only twelve items.
    store_page_top = 0;
    EXPECT_EQ(expand_item_references("\\\\\\m"), "\\\\\\m") << "'m' is off the normal screen";
}

TEST_F(ChatLine, TheLineLeavesRoomForTheName) {
    // The name Adventurer has ten letters, and 11 of the 240 typed characters are cut.
    EXPECT_EQ(said(std::string(240, 'a')).size(), 229u);
}

TEST_F(ChatLine, ClientCommandsRunHereAndOthersGoToTheServer) {
    EXPECT_EQ(said("/CTIME"), "");
    EXPECT_NE(message_get(0).find("Your current local time: "), std::string_view::npos);
    // An argument turns the command into ordinary text, which is sent.
    EXPECT_EQ(said("/ctime please"), "/ctime please");
    EXPECT_EQ(said("%: remember the door"), "");
    EXPECT_EQ(message_get(0), "\377o<%>\377w  remember the door");
    EXPECT_EQ(said("%::not a note"), "%::not a note");
    EXPECT_EQ(said("/cver"), "");
    EXPECT_EQ(message_get(0), "Client version: 4.9.1.0.0.1-Test, OS 1.");
    EXPECT_EQ(said("/who"), "/who");

    auto_pickup = false;
    EXPECT_EQ(said("/apickup"), "");
    EXPECT_TRUE(auto_pickup);
    EXPECT_EQ(message_get(0), "Auto-pickup mode is on.");
}

TEST_F(ChatLine, OptionCommands) {
    auto_pickup = true;
    EXPECT_EQ(said("/opty"), "");
    EXPECT_EQ(message_get(0), "Usage: /opty <option name>");
    said("/optvt");
    // The usage line names the quiet form even when the verbose one was typed.
    EXPECT_EQ(message_get(0), "Usage: /optt <option name>");
    said("/optvy auto_pickup");
    EXPECT_EQ(message_get(0), "Option 'auto_pickup' is already enabled.");
    // A quiet success leaves no text to compare, so the number of messages is checked instead.
    const int before = message_count();
    said("/opty auto_pickup");
    EXPECT_EQ(message_count(), before) << "the quiet form says nothing";
    said("/opty no_such_option");
    EXPECT_EQ(message_get(0), "Option 'no_such_option' does not exist.");

    EXPECT_EQ(said("/optvn auto_pickup"), "");
    EXPECT_FALSE(auto_pickup);
    EXPECT_EQ(message_get(0), "Option 'auto_pickup' has been disabled.");
    ASSERT_FALSE(incoming.sent().empty());
    EXPECT_EQ(incoming.sent().front(), static_cast<char>(PKT_OPTIONS))
        << "the server hears of the change";
}

TEST_F(ChatLine, ReadyMadeLinesFollowTheChatMode) {
    struct Case {
        std::uint8_t mode;
        std::string text, sent;
    } cases[] = {
        {CHAT_NORMAL, "Bob: hello", "Bob:: hello"},  {CHAT_NORMAL, "Bob:: hello", "Bob:: hello"},
        {CHAT_PARTY, "Bob: hello", "!: Bob: hello"}, {CHAT_FLOOR, "hello", "#: hello"},
        {CHAT_GUILD, ":hello", "$:\377-:hello"},
    };
    for (const Case& c : cases) {
        Sockbuf_clear(wbuf);
        chat_mode = c.mode;
        send_chat_message(c.text);
        EXPECT_EQ(incoming.sent(), Bytes().c(PKT_MESSAGE).s(c.sent).str()) << c.text;
    }
}

} // namespace
