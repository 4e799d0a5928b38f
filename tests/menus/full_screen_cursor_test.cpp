// Full screens wait for their keys with the cursor hidden, also after a packet drew on them.

#include "../handlers/incoming.h"
#include "menus/audio_menus.h"
#include "menus/auto_inscriptions_menu.h"
#include "menus/character_viewer.h"
#include "menus/guide.h"
#include "menus/house_menu.h"
#include "menus/knowledge.h"
#include "menus/lore_artifact.h"
#include "menus/lore_monster.h"
#include "menus/macro_menu.h"
#include "menus/macro_wizard.h"
#include "menus/motd.h"
#include "menus/options_menu.h"
#include "menus/party_menu.h"
#include "menus/server_pager.h"
#include "menus/spoiler.h"
#include "menus/window_flags.h"
#include "net/packet_types.h"
#include "platform/clock.h"
#include "screens/item_screens.h"
#include "screens/lag_meter.h"
#include "screens/message_recall.h"
#include "screens/skills_screen.h"
#include "state/options.h"
#include "state/text_pages.h"
#include "state/windows.h"
#include "support/test_folders.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

namespace {

// Each of these leads one of the packets that the store test builds below; the pager's packet type
// comes from an included header.
constexpr int PKT_STORE_INFO = 52, PKT_GOLD = 23, PKT_MESSAGE = 46;

class FullScreenCursor : public InPlay {
protected:
    /// A packet that arrives while a screen opened by an earlier packet waits for a key.
    static void arrive(std::string_view bytes) {
        // The packet that opened the screen is still being handled out of rbuf, so the part up to
        // ptr is passed over before new bytes go into the same buffer.
        Sockbuf_advance(rbuf, rbuf.ptr);
        Sockbuf_write(rbuf,
                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        // This dispatch runs nested, inside the key wait of the open screen, which is where a
        // redraw could bring the cursor back.
        Net_dispatch_packets();
    }

    // The cursor starts out visible on purpose: if it began hidden, a screen that forgot to hide
    // it would still pass.
    void SetUp() override {
        InPlay::SetUp();
        keymap_init();
        map_view_rows = MAP_VIEW_ROWS;
        // Where the game left it: on the grid, as a prompt or the map's own cursor leaves it.
        Term_set_cursor(true);
        Term_gotoxy(10, 10);
    }
    TestFolders folders;
    platform::ManualClock clock;
};

TEST_F(FullScreenCursor, MenusHideItBeforeEveryKey) {
    const struct {
        const char* name;
        void (*open)();
    } screens[] = {
        {"knowledge", knowledge_menu},
        {"macros", interact_macros},
        {"options", options_menu},
        {"auto-inscriptions", interact_auto_inscriptions},
        {"window flags", window_flags_menu},
        {"house",
         [] {
             // The door's direction is asked on the top line, with the cursor after the question.
             Term_requeue_key('6');
             // Runs after the direction key is put back, since the three escapes typed by the loop
             // are already waiting and would otherwise answer the question.
             house_menu();
         }},
        {"party", party_guild_menu},
        {"character sheet", browse_character_sheet},
        {"message recall", show_message_recall},
        {"lag-o-meter", lagometer_screen},
        {"skills", do_skills_screen},
        {"mixer", audio_mixer_menu},
        {"audio packs", audio_pack_menu},
        {"sounds", do_sound_menu},
        {"music", do_music_menu},
        {"macro wizard", macro_wizard},
        {"guide", [] { browse_guide(0, 0, {}); }},
        {"spoiler file", [] { browse_spoiler_file("k_info.txt", 1); }},
        {"monster lore", browse_monster_lore},
        {"artifact lore", browse_artifact_lore},
        {"message of the day", [] { show_motd(0); }},
        {"world map", [] { cmd_view_map(1); }},
        {"important messages", show_important_message_recall},
        {"auto-inscription help",
         [] {
             Term_requeue_key('?');
             interact_auto_inscriptions();
         }},
    };
    for (const auto& screen : screens) {
        // The terminal is shared by the whole loop, so the count starts again at zero and a
        // failure belongs to the screen named in the message.
        t.waits_with_cursor = 0;
        // Typed before the screen opens, because open() returns only once its keys have closed it.
        // Three escapes also cover screens that open a second one.
        t.type("\033\033\033");
        screen.open();
        // Drops escapes the screen did not use, so that they cannot close the next one early.
        Term_flush_keys();
        EXPECT_EQ(t.waits_with_cursor, 0) << screen.name;
    }
}

TEST_F(FullScreenCursor, TheStoreKeepsItHiddenWhenTheGoldChangesOrAMessageComes) {
    // The steps run in the order they are queued, while the store waits for a key: first the gold,
    // then the message, and last the escape that leaves. They must be queued before the feed
    // below, which opens the store.
    t.then([] { arrive(Bytes().c(PKT_GOLD).d(1234).d(0)); });
    t.then([] { arrive(Bytes().c(PKT_MESSAGE).s("You bought a Flask of Oil for 4 gold.")); });
    t.type("\033");
    in.feed(
        Bytes().c(PKT_STORE_INFO).h(1).s("Bilbo").s("General Store").h(0).d(5000).c(7).c('1').c(0));
    EXPECT_EQ(t.waits_with_cursor, 0);
}

TEST_F(FullScreenCursor, ThePagerKeepsItHiddenWhenAPageArrives) {
    // The pager is opened by a direct call and not by a packet, so the line can be fed the
    // ordinary way, without arrive().
    t.then([this] { in.feed(Bytes().c(PKT_SPECIAL_LINE).d(30).d(0).c(TERM_WHITE).s("a line")); });
    t.type("\033");
    special_file_number = 2;
    browse_special_file();
    EXPECT_EQ(t.waits_with_cursor, 0);
}

} // namespace
