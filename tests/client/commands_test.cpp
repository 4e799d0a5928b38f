/*
 * Checks the path from a key press to the bytes for the server in its two halves. read_command
 * turns waiting keys into the globals command_key and command_dir, using the keymap;
 * process_command turns those two into a packet in wbuf, asking for more where needed. A test
 * either types keys and looks at the pair, or sets the pair itself and looks at the buffer, which
 * has no socket and so keeps the bytes.
 */
#include "client/commands.h"

#include "common/report.h"
#include "common/upcalls.h"
#include "net/net_hooks.h"
#include "net/packet_types.h"
#include "net/sockbuf.h"
#include "state/character_status.h"
#include "state/player.h"
#include "state/server.h"
#include "support/test_terminal.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "wiring.h"

#include <gtest/gtest.h>

namespace {

class Commands : public ::testing::Test {
protected:
    TestTerminal terminal;

    void SetUp() override {
        server_version = {4, 9, 1};
        Sockbuf_init(wbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
        // Tests overwrite entries of the global keymap, so it is rebuilt before each one.
        keymap_init();
    }
    void TearDown() override { Sockbuf_cleanup(wbuf); }

    // Built from a pointer range, not from a C string, since a packet may contain zero bytes, as
    // the redraw packet does.
    std::string packed() const { return std::string(wbuf.buf.get(), wbuf.buf.get() + wbuf.len); }
    static std::string packet(int type, int value) {
        return {static_cast<char>(type), static_cast<char>(value)};
    }

    /// The command that the typed keys read as.
    int command_of(std::string_view keys) {
        for (const char key : keys) Term_queue_key(key);
        read_command();
        return command_key;
    }
};

TEST_F(Commands, TheBackslashPassesAKeyByTheKeymap) {
    keymap_cmd['h'] = ';';
    keymap_dir['h'] = 4;
    EXPECT_EQ(command_of("h"), ';');
    EXPECT_EQ(command_dir, 4);
    // The keymap entry for h is still in place, yet both halves of it are passed by: the key stays
    // h, and the direction goes from the 4 of the last read to 0.
    EXPECT_EQ(command_of("\\h"), 'h');
    EXPECT_EQ(command_dir, 0);
}

TEST_F(Commands, TheCaretMakesAControlKey) {
    EXPECT_EQ(command_of("^r"), ctrl('R'));
}

TEST_F(Commands, TheCommandAndControlPromptsHoldTheTopLine) {
    // A message that arrives while the prompt waits leaves the prompt on the top line.
    for (const auto& [key, prompt] : {std::pair{'\\', "Command:"}, std::pair{'^', "Control:"}}) {
        Term_queue_key(key);
        // Runs while the prompt waits for its second key, which is when the message has to be kept
        // off row 0.
        terminal.then([&, prompt = prompt] {
            c_msg_print("The orc hits you.");
            EXPECT_EQ(terminal.row(0), prompt);
        });
        terminal.type("r");
        read_command();
        EXPECT_FALSE(prompt_active);
    }
}

TEST_F(Commands, AnUnmappedKeyIsEscape) {
    // A zero entry means no command. Reading it as escape makes the key harmless, because escape
    // sends no packet.
    keymap_cmd['J'] = 0;
    EXPECT_EQ(command_of("J"), ESCAPE);
}

TEST_F(Commands, NoKeyWaitingMeansNoCommand) {
    // With an empty queue the call returns at once instead of waiting; 0 tells the caller that
    // there is nothing to process.
    read_command();
    EXPECT_EQ(command_key, 0);
}

TEST_F(Commands, KeysBecomeTheirPackets) {
    struct Case {
        int key, dir;
        std::string expected;
    };
    player_ptr->admin_wiz = false;
    // Walking carries its direction as the second byte. Keys without a command of their own are
    // passed on raw, and 200 has to survive the trip through a signed char.
    for (const Case& c : {Case{';', 6, packet(PKT_WALK, 6)}, Case{']', 0, packet(PKT_RAW_KEY, ']')},
                          Case{'J', 0, packet(PKT_RAW_KEY, 'J')},
                          Case{200, 0, packet(PKT_RAW_KEY, 200)}, Case{ESCAPE, 0, ""}}) {
        Sockbuf_clear(wbuf);
        command_key = static_cast<std::uint16_t>(c.key);
        command_dir = static_cast<std::int16_t>(c.dir);
        process_command();
        EXPECT_EQ(packed(), c.expected) << c.key;
    }
}

TEST_F(Commands, ARedrawAfterALayoutChangeAlsoDrawsTheSideBarsWhole) {
    // The window code clears the screen before it asks for the view again.
    wire_layers();
    // Any value other than -1 will do here; -1 afterwards means that the remembered value is gone,
    // so a bar cannot be skipped as unchanged.
    for (SideBarCache& bar : side_bar_cache) bar.value = 40;
    upcalls.redraw_view();
    EXPECT_EQ(packed(), packet(PKT_REDRAW, 0));
    for (const SideBarCache& bar : side_bar_cache) EXPECT_EQ(bar.value, -1);
}

TEST_F(Commands, ADirectionIsAskedWhenTheKeyBringsNone) {
    terminal.type("2");
    command_key = ';';
    command_dir = 0;
    process_command();
    EXPECT_EQ(packed(), packet(PKT_WALK, 2));
}

TEST_F(Commands, SuicideNeedsTheAtSign) {
    // Both answers are needed: y alone followed by another key sends nothing, and neither does n.
    for (const std::string_view keys : {"y@", "yx", "n"}) {
        Sockbuf_clear(wbuf);
        terminal.type(keys);
        command_key = 'Q';
        process_command();
        EXPECT_EQ(!packed().empty(), keys == "y@") << keys;
    }
}

TEST_F(Commands, ControlQLeavesForANewLogin) {
    // Static, so the hook needs no capture and the flag stays valid for as long as the hook is
    // installed.
    static bool hook_ran = false;
    quit_hook = [](QuitText) { hook_ran = true; };
    command_key = ctrl('Q');
    process_command();
    EXPECT_EQ(client_state, ClientState::leaving_for_login);
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(hook_ran);
}

} // namespace
