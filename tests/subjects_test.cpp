/*
 * Checks what reset_for_relogin() clears and what it leaves between two characters in one run.
 * play_a_character() fills the state that belongs to a character, and the first test expects all
 * of it back at its start values. The second test sets account, server and window state before
 * that, and expects it to outlive the same reset. The last looks at state that shows only through
 * behaviour: the count of bytes still to be dropped from the receive buffer.
 */
#include "subjects.h"

#include "common/term.h"
#include "frontend/win/palette.h"
#include "frontend/win/term_window.h"
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/file_transfer.h"
#include "net/sockbuf.h"
#include "net/timing.h"
#include "screens/subwindows.h"
#include "screens/weather.h"
#include "state/items.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/party.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "state/store.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/pref_file.h"

#include <gtest/gtest.h>

namespace {

// A named function, so that its address can be compared after the reset; the 5 it returns is not
// checked.
std::int64_t fixed_clock() {
    return 5;
}

/// What the last character left behind in every kind of subject: its goods and what was open on
/// them, its sheet, the store, the party, the connection's tables, the keys and macros, the
/// weather and the timers.
void play_a_character() {
    // A value set here must differ from the one the first test expects after the reset, or a
    // variable that the reset misses would go unnoticed.
    character_name = "Hero";
    auto_reincarnate = true;
    in_game = true;
    ticks = 900;
    inventory[3].tval = 5;
    inventory_name[3] = "a Torch";
    subinventory[2][1].tval = 7;
    subinventory_open = 2;
    container_activation_item = 4;
    weapon_slot_unavailable = true;
    floor_item_name = "a Dagger";
    Players_real[0].lev = 30;
    store_number = 4;
    store_name = "the General Store";
    party_info.name = "Fellows";
    server_setup.frames_per_second = 30;
    race_table.resize(3);
    xfer_id_counter = 9;
    lag_bar_enabled = true;
    ping_average = 77;
    macro_count = 2;
    macro_pattern[0] = "^E";
    keymap_overrides.push_back({});
    chat_history.count = 4;
    macro_running = true;
    request_prompt_open = true;
    store_screen_open = true;
    special_file_open = true;
    macro_recording = true;
    weather_state.code = 2;
    store_redraw_pending = true;
    char_prefs_loaded = true;
    insanity_death = true;
}

TEST(Relogin, StartsTheNextCharacterAsAFreshStartWould) {
    play_a_character();
    reset_for_relogin();

    EXPECT_EQ(character_name, "");
    EXPECT_FALSE(auto_reincarnate);
    EXPECT_FALSE(in_game);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(inventory[3].tval, 0);
    EXPECT_EQ(inventory_name[3], "");
    EXPECT_EQ(subinventory[2][1].tval, 0);
    EXPECT_EQ(subinventory_open, MAIN_PACK);
    EXPECT_EQ(container_activation_item, NO_ITEM);
    EXPECT_FALSE(weapon_slot_unavailable);
    EXPECT_EQ(floor_item_name, "");
    EXPECT_EQ(Players_real[0].lev, 0);
    EXPECT_EQ(store_number, 0);
    EXPECT_EQ(store_name, "");
    EXPECT_EQ(party_info.name, "");
    EXPECT_EQ(server_setup.frames_per_second, 0);
    EXPECT_TRUE(race_table.empty());
    EXPECT_EQ(xfer_id_counter, 0U);
    EXPECT_FALSE(lag_bar_enabled);
    EXPECT_EQ(ping_average, 0);
    // The count and the pattern are checked apart, because a reset of the count alone would leave
    // ^E in slot 0.
    EXPECT_EQ(macro_count, 0);
    EXPECT_EQ(macro_pattern[0], "");
    EXPECT_TRUE(keymap_overrides.empty());
    EXPECT_EQ(chat_history.count, 0);
    EXPECT_FALSE(macro_running);
    EXPECT_FALSE(request_prompt_open);
    EXPECT_FALSE(store_screen_open);
    EXPECT_FALSE(special_file_open);
    EXPECT_FALSE(macro_recording);
    EXPECT_EQ(weather_state.code, 0);
    EXPECT_FALSE(store_redraw_pending);
    EXPECT_FALSE(char_prefs_loaded);
    EXPECT_FALSE(insanity_death);
}

TEST(Relogin, KeepsTheAccountTheServerTheStartsChoicesAndTheWindows) {
    // What the command line, the settings file and the first login settled.
    account_name = "Nick";
    account_password = "secret";
    real_name = "player";
    server_name = "example.test";
    game_port = 18400;
    server_protocol = 1;
    client_fps = 50;
    skip_motd = true;
    quiet_mode = true;
    no_weather_mode = true;
    graphic_tiles_chosen = true;
    graphic_tiles_name = "16x16";
    // Kept although character_name is cleared: the first test loses Hero, this one keeps Fallen.
    dead_character_name = "Fallen";
    first_start = false;
    chatlog_mode = ChatlogMode::save_all;
    // What the start set up and the next character goes on using.
    big_screen = true;
    map_view_rows = 42;
    window_titles[1] = "Messages";
    client_colours[1] = 0x123456;
    option_values[0] = 1;
    message_log_main.add("You have been here before.");
    clock_milliseconds = fixed_clock;
    audio_lua_updated = true;
    // One empty row is enough, since the check compares the address the view points to and not the
    // row's contents.
    const ReceiveHandlerRow rows[1] = {};
    receive_handler_rows = rows;
    // Taken as they stand, whatever they hold, and compared after the reset.
    const auto main_title = window_title;
    const term_type* const term = active_term;
    // Played after the settings above, so that the reset meets both kinds of state at once and has
    // to tell them apart.
    play_a_character();

    reset_for_relogin();

    EXPECT_EQ(account_name, "Nick");
    EXPECT_EQ(account_password, "secret");
    EXPECT_EQ(real_name, "player");
    EXPECT_EQ(server_name, "example.test");
    EXPECT_EQ(game_port, 18400);
    EXPECT_EQ(server_protocol, 1);
    EXPECT_EQ(client_fps, 50);
    EXPECT_TRUE(skip_motd);
    EXPECT_TRUE(quiet_mode);
    EXPECT_TRUE(no_weather_mode);
    EXPECT_TRUE(graphic_tiles_chosen);
    EXPECT_EQ(graphic_tiles_name, "16x16");
    EXPECT_EQ(dead_character_name, "Fallen");
    EXPECT_FALSE(first_start);
    EXPECT_EQ(chatlog_mode, ChatlogMode::save_all);
    EXPECT_TRUE(big_screen);
    EXPECT_EQ(map_view_rows, 42);
    EXPECT_EQ(window_titles[1], "Messages");
    EXPECT_EQ(client_colours[1], 0x123456);
    EXPECT_EQ(option_values[0], 1);
    // Asked of the log itself: message_count() answers 0 while in_game is false, as it is after
    // the reset.
    EXPECT_EQ(message_log_main.count(), 1);
    EXPECT_EQ(clock_milliseconds, fixed_clock);
    EXPECT_TRUE(audio_lua_updated);
    EXPECT_EQ(receive_handler_rows.data(), rows);
    EXPECT_EQ(window_title, main_title);
    EXPECT_EQ(active_term, term);
}

TEST(Relogin, ForgetsTheBytesARefusedPacketStillOwed) {
    // The descriptor is -1 because the test fills the buffer by hand and needs no socket.
    ASSERT_EQ(Sockbuf_init(rbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE), 0);
    // With nothing in the buffer yet, all five bytes remain owed by data that has still to arrive.
    Net_drop_incoming(5);
    reset_for_relogin();

    ASSERT_EQ(Sockbuf_init(rbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE), 0);
    const std::uint8_t arrived[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(Sockbuf_write(rbuf, arrived), 5);
    // Asks for no new bytes to be dropped, so only a debt left from before the reset could shorten
    // the buffer; with five still owed, len would fall from 5 to 0.
    drop_refused_bytes(0);
    EXPECT_EQ(rbuf.len, 5);
    Sockbuf_cleanup(rbuf);
}

} // namespace
