/*
 * Plays typed keys into the party and guild menu and the house menu, then compares what lands in
 * the write buffer with packets built by Bytes. A test queues its script first, keys with type()
 * and checks with then(), because the call to the menu comes back only after the menu has ended;
 * each check runs at its place between the keys. The menus read global state, so the fixture
 * resets part of it before each test and the tests set whatever else they depend on.
 */
#include "menus/house_menu.h"
#include "menus/party_menu.h"

#include "../handlers/incoming.h"
#include "common/report.h"
#include "common/scope.h"
#include "net/connection.h"
#include "net/packet_types.h"
#include "state/account.h"
#include "state/item_filter.h"
#include "state/item_kinds.h"
#include "state/items.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

namespace {

class GroupMenus : public ::testing::Test {
protected:
    // The six numbers have the form of server_version, which the tests for older servers overwrite
    // later on.
    Incoming incoming{{4, 9, 1, 0, 0, 0}};
    TestTerminal terminal;

    // These globals outlive a test, so a party, a guild or a server kind left behind would change
    // the page that the next test sees. The bell is switched on because several tests count how
    // often it rings.
    void SetUp() override {
        keymap_init();
        party_info = {};
        guild_info = {};
        party_kind = 0;
        server_kind_bit8 = false;
        ring_bell = true;
    }
    /// What the menu sent for the keys, after which it is left with ESC unless it has ended.
    std::string sent_for(std::string_view keys, void (*menu)(), bool then_leave = true) {
        // Drops what an earlier run packed, so that a loop over cases compares each run by itself.
        Sockbuf_clear(wbuf);
        terminal.type(keys);
        // A menu that ends by its own command needs false here, or this ESC would stay unread and
        // fail the check below.
        if (then_leave) terminal.type("\033");
        menu();
        // Keys left over mean that the menu ended before its script did, which the packet alone
        // might not show.
        EXPECT_TRUE(terminal.all_typed()) << keys;
        return incoming.sent();
    }
};

// The number in the packet is not the key: '2' sends 7 and '3' sends 2. Letter case matters too,
// since 'A' is a party command and 'a' a guild one. "Dn" declines the confirmation and "1\033"
// abandons the name, so both must send nothing; the ESC that sent_for adds then closes the menu
// itself.
TEST_F(GroupMenus, EachPartyAndGuildKeySendsItsCommand) {
    struct Case {
        std::string keys;
        std::string packet;
    } cases[] = {
        {"1Fellows\r", Bytes().c(PKT_PARTY).h(1).s("Fellows").str()},
        {"2Iron\r", Bytes().c(PKT_PARTY).h(7).s("Iron").str()},
        {"3Fellows\r", Bytes().c(PKT_PARTY).h(2).s("Fellows").str()},
        {"4Bob\r", Bytes().c(PKT_PARTY).h(3).s("Bob").str()},
        {"5", Bytes().c(PKT_PARTY).h(4).s("").str()},
        {"ABob\r", Bytes().c(PKT_PARTY).h(5).s("Bob").str()},
        {"PBob\r", Bytes().c(PKT_PARTY).h(6).s("Bob").str()},
        {"aHall\r", Bytes().c(PKT_GUILD).h(1).s("Hall").str()},
        {"bBob\r", Bytes().c(PKT_GUILD).h(2).s("Bob").str()},
        {"CBob\r", Bytes().c(PKT_GUILD).h(3).s("Bob").str()},
        {"Dy", Bytes().c(PKT_GUILD).h(4).s("").str()},
        {"Dn", ""},
        {"1\033", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sent_for(c.keys, party_guild_menu), c.packet) << c.keys;
}

TEST_F(GroupMenus, ThePageShowsMembershipAndWhatTheServerAllows) {
    party_info = {"Fellows", "Normal", "Bob"};
    // Queued ahead of any key, so it looks at the page as first drawn, before the ESC from
    // sent_for.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(4), "     (3) Add a player to party");
        EXPECT_EQ(terminal.row(21), "Fellows (Normal, Bob)");
        EXPECT_EQ(terminal.row(22), "(You are not in a guild.)");
        EXPECT_EQ(terminal.colours(0, 22, 1), "s");
        EXPECT_EQ(terminal.row(14).substr(0, 12), "     (A) Dec");
    });
    sent_for("", party_guild_menu);

    // Without war and peace, and without an iron team to close, those keys only ring.
    server_kind_bit8 = true;
    terminal.then([&] {
        EXPECT_EQ(terminal.row(14), "");
        EXPECT_EQ(terminal.row(15), "");
    });
    terminal.bells = 0;
    // Three keys, three rings and no packet: each key is refused by itself, without opening a
    // question that would swallow the next one.
    EXPECT_EQ(sent_for("AP0", party_guild_menu), "");
    EXPECT_EQ(terminal.bells, 3);

    // With this party kind the same '0' asks for a confirmation, which 'y' gives, and command 8
    // goes out.
    party_kind = 1;
    EXPECT_EQ(sent_for("0y", party_guild_menu), Bytes().c(PKT_PARTY).h(8).s("").str());

    // An old server shows the party's three texts alone.
    server_version = {4, 4, 7, 0, 0, 0};
    // The same party_info is laid out differently: row 21 held "Fellows (Normal, Bob)" above and
    // now holds the second text only.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(20), "Fellows");
        EXPECT_EQ(terminal.row(21), "Normal");
        EXPECT_EQ(terminal.row(22), "Bob");
        EXPECT_EQ(terminal.row(9), "     (b) Add a player to guild");
    });
    sent_for("", party_guild_menu);
}

TEST_F(GroupMenus, TheGuildSettingsPage) {
    guild_info = {"Hall", "Normal", "Ann"};
    guild_is_master = true;
    guild_minlev = 30;
    guild_flags = GUILD_ADDERS;
    guild_hall_x = -1;
    // Five names show the line break: three fit on the first row, and the next row is indented by
    // 17 columns, the width of "     Adders are: ", so that "Dee" stands under "Ann".
    guild_adders = {"Ann", "Bob", "Cid", "Dee", "Eve"};
    terminal.type("e");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(0), "============== Guild configuration ===============");
        EXPECT_EQ(terminal.row(2), "     The guild does not own a guild hall.");
        EXPECT_EQ(terminal.row(4), "     adders     : YES");
        EXPECT_EQ(terminal.row(9).substr(0, 20), "     minlev     : 30");
        // The arguments are column, row and count: column 18 of row 9 is the '3' of "30".
        EXPECT_EQ(terminal.colours(18, 9, 1), "o");
        EXPECT_EQ(terminal.row(11), "     Adders are: Ann, Bob, Cid");
        EXPECT_EQ(terminal.row(12), std::string(17, ' ') + "Dee, Eve");
    });
    // The keys split into '1', '3' with "2\r", 'b' with "Ann\r", 'a' and ESC. '1' flips the adders
    // bit, which was set, so the flags go out as 0; the level question sends 2; 'b' sends the name
    // with -1; 'a' sends a chat command instead of a settings packet. This ESC leaves the settings
    // page, and the one from sent_for leaves the menu.
    const std::string sent = sent_for("132\rbAnn\ra\033", party_guild_menu);
    EXPECT_EQ(sent, Bytes()
                        .c(PKT_GUILD_CFG)
                        .d(0)
                        .d(0)
                        .s("")
                        .c(PKT_GUILD_CFG)
                        .d(1)
                        .d(2)
                        .s("")
                        .c(PKT_GUILD_CFG)
                        .d(2)
                        .d(-1)
                        .s("Ann")
                        .c(PKT_MESSAGE)
                        .s("/xguild_adders")
                        .str());
}

// '2' adds its bit to the flags already set, so the packet carries both and not the change alone.
// In the other two cases the first ESC ends the question and the second the settings page, with
// nothing sent.
TEST_F(GroupMenus, TheGuildSettingsKeysOfAMasterAndOfEveryoneElse) {
    guild_info = {"Hall", "Normal", "Ann"};
    guild_flags = GUILD_ADDERS;
    guild_is_master = true;
    struct Case {
        std::string keys;
        std::string packet;
    } cases[] = {
        {"e2\033", Bytes().c(PKT_GUILD_CFG).d(0).d(GUILD_ADDERS | GUILD_AUTO_READD).s("").str()},
        {"e3\033\033", ""},
        {"eb\033\033", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sent_for(c.keys, party_guild_menu), c.packet) << c.keys;

    // Only the master changes the settings: for the others every command key only rings.
    guild_is_master = false;
    terminal.bells = 0;
    terminal.type("e");
    terminal.then([&] { EXPECT_EQ(terminal.row(15), ""); });
    // Five refused keys make the five rings counted below; the ESC only leaves the page.
    EXPECT_EQ(sent_for("123ab\033", party_guild_menu), "");
    EXPECT_EQ(terminal.bells, 5);

    // A server without guild settings has no such page.
    server_version = {4, 5, 2, 0, 0, 0};
    // Runs before 'e' is typed, so row 12 belongs to the main page, where the entry for the
    // settings is absent.
    terminal.then([&] { EXPECT_EQ(terminal.row(12), ""); });
    terminal.bells = 0;
    EXPECT_EQ(sent_for("e", party_guild_menu), "");
    EXPECT_EQ(terminal.bells, 1);
}

// The request must neither be lost nor break into the menu: it stays queued until the menu has
// closed, and the next key answers it.
TEST_F(GroupMenus, ARequestThatCameWhileTheMenuWasOpenIsAnsweredWhenItCloses) {
    const ScopedValue connected(net_connected, true);
    const ScopedValue playing(client_state, ClientState::playing);
    // The answer is looked up in this table, so '6' has to stand for direction 6 before the
    // question comes.
    keymap_dir['6'] = 6;
    constexpr int DIRECTION_REQUEST = 60;
    // The server asks for a direction while the menu holds the screen: it waits.
    terminal.then([&] {
        incoming.feed(Bytes().c(DIRECTION_REQUEST));
        EXPECT_EQ(qbuf.unread().size(), 1u);
    });
    // An octal escape takes at most three digits, so this is ESC followed by the key '6': the
    // first closes the menu, the second answers the request.
    terminal.type("\0336");
    Sockbuf_clear(wbuf);
    party_guild_menu();
    EXPECT_TRUE(terminal.all_typed());
    EXPECT_EQ(incoming.sent(), Bytes().c(DIRECTION_REQUEST).c(6).str());
    EXPECT_EQ(qbuf.unread().size(), 0u);
}

TEST_F(GroupMenus, APartyAnswerHandledAsTheMenuClosesLeavesTheGameScreenAlone) {
    const ScopedValue connected(net_connected, true);
    const ScopedValue playing(client_state, ClientState::playing);
    // The answer has arrived but is not read yet when ESC closes the menu.
    terminal.then([&] {
        const std::string answer = Bytes().c(PKT_PARTY).s("Fellows").s("Normal").s("Ann").str();
        // Drops the bytes up to the read position before the answer is appended. Writing to rbuf
        // directly, instead of through incoming.feed, leaves the packet unhandled for the moment.
        Sockbuf_advance(rbuf, rbuf.ptr);
        Sockbuf_write(
            rbuf, std::span(reinterpret_cast<const std::uint8_t*>(answer.data()), answer.size()));
    });
    sent_for("", party_guild_menu);
    // The name shows that the packet was handled; the empty rows show that handling it did not
    // draw the party page over the game screen.
    EXPECT_EQ(party_info.name, "Fellows");
    EXPECT_EQ(terminal.row(21), "");
    EXPECT_EQ(terminal.row(18), "");
}

// The leading '6' is the direction, sent as h(6), and the next key picks the command. In the '3'
// cases six yes-or-no answers become one byte after 'M' and the number follows as text: 'y' first
// and then 1 gives byte 1 and "1", while six times 'n' and then 20 gives byte 8 and "20". With 0
// nothing follows the 'M'.
TEST_F(GroupMenus, HouseCommandsSendTheirTexts) {
    struct Case {
        std::string keys;
        std::string packet;
    } cases[] = {
        {"61y", Bytes().c(PKT_PURCHASE).h(6).h(0).str()},
        {"621Ann\r", Bytes().c(PKT_HOUSE).h(6).s("O1Ann").str()},
        {"622", Bytes().c(PKT_HOUSE).h(6).s("O2").str()},
        {"63ynnnnn1\r", Bytes().c(PKT_HOUSE).h(6).s("M\0011").str()},
        {"63nnnnnn0\r", Bytes().c(PKT_HOUSE).h(6).s("M").str()},
        {"63nnnnnn20\r", Bytes().c(PKT_HOUSE).h(6).s("M\01020").str()},
        {"65mine\r", Bytes().c(PKT_HOUSE).h(6).s("Tmine").str()},
        {"6s", Bytes().c(PKT_HOUSE).h(6).s("S").str()},
        {"6k", Bytes().c(PKT_HOUSE).h(6).s("H").str()},
        {"61n\033", ""},
        {"6D\033", ""},
        {"62\033", ""},
        {"65\033", ""},
        {"\033", ""},
    };
    // A command that is sent ends this menu, hence false; the cases that send nothing bring their
    // own ESC.
    for (const Case& c : cases) EXPECT_EQ(sent_for(c.keys, house_menu, false), c.packet) << c.keys;
    // "6D" sent nothing above; for this player it asks, and 'y' sends the "K". The flag is taken
    // back afterwards because SetUp does not reset it.
    player_ptr->admin_dm = true;
    EXPECT_EQ(sent_for("6Dy", house_menu, false), Bytes().c(PKT_HOUSE).h(6).s("K").str());
    player_ptr->admin_dm = false;
}

TEST_F(GroupMenus, HousePaintTakesThePotionByName) {
    // Whatever lookup an earlier question left behind, '@' asks for a potion's name.
    item_name_hook = nullptr;
    // Both names contain "Cure", and the scroll comes first. Only a lookup limited to potions
    // passes over slot 0 and sends "P1", the potion's slot.
    inventory[0] = {.tval = TV_SCROLL, .number = 1};
    inventory_name[0] = "a Scroll of Cure Light Wounds";
    inventory[1] = {.tval = TV_POTION, .number = 1};
    inventory_name[1] = "a Potion of Cure Light Wounds";
    terminal.type("64@");
    terminal.then([&] { EXPECT_EQ(terminal.row(0), "Potion name?"); });
    EXPECT_EQ(sent_for("cure\r", house_menu, false), Bytes().c(PKT_HOUSE).h(6).s("P1").str());
    // SetUp leaves the inventory alone, so the test empties the slots it filled.
    inventory[0] = inventory[1] = {};
    inventory_name[0].clear();
    inventory_name[1].clear();
}

} // namespace
