// Placeholders for functions that are already called but not built yet. Whoever builds one deletes
// its placeholder; the file goes when the last one has.

#include "common/term.h"
#include "handlers/packet_reader.h"
#include "handlers/pending_calls.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "screens/big_numbers.h"
#include "state/server.h"
#include "state/text_pages.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// Weak, so that work in progress on a real definition links beside its placeholder.
#define PENDING [[gnu::weak]]

#include "common/format.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/send.h"
#include "script/packages.h"
#include "state/pending.h"

// ---- Front end

// ----

// ---- Keys, prompts and messages

// ----

// ---- Pref files, options and screenshots

// ----

// ---- Scripts

// ----

// ---- Connection and senders

// ----

// ---- Login and main loop
PENDING void clear_weather() {}

// ----

// ---- Sidebar, status line and sub-windows

// ----

// ---- Items, targets and server requests

// ----

// ---- Stores and auto-inscriptions
// ----

// ---- Character sheet and death

PENDING void show_account_info_if_open() {}

// ----

// ---- Skills, spells and powers

// ----

// ---- Chat, recall, server pages, parties and administration
PENDING void lagometer_screen() {}
PENDING void options_snapshot_or_apply(bool) {}

// ----

// ---- Macro and option menus
PENDING void interact_macros() {}
PENDING void options_menu() {}

PENDING std::string format_bignum(std::int64_t, std::int64_t, int, bool) {
    return {};
}

// ----

// ---- Guide, lore and knowledge

// ----

// ---- Audio and weather
PENDING std::array<int, SPECIAL_SOUND_COUNT> special_sound_ids = [] {
    std::array<int, SPECIAL_SOUND_COUNT> ids;
    ids.fill(-1);
    return ids;
}();
PENDING void init_audio() {}
PENDING int reinit_audio() {
    return 0;
}
PENDING void audio_update_mixer() {}
PENDING bool audio_play_music(int) {
    return false;
}
PENDING bool audio_play_sound(int, int, int, std::int32_t, int, int) {
    return true;
}
PENDING void audio_play_ambient(int) {}
PENDING void fade_out_all_audio() {}
PENDING void toggle_music(int) {}
PENDING void toggle_audio(int) {}
PENDING void audio_mixer_menu() {}

// Read whole, and not played yet.
PENDING int Receive_sound() {
    if (!server_older_than({4, 8, 1, 1}))
        return Packet_scan(rbuf, "%c%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip,
                           skip);
    if (server_newer_than({4, 5, 3, 0}))
        return Packet_scan(rbuf, "%c%d%d%d%d%d", skip, skip, skip, skip, skip, skip);
    if (server_newer_than({4, 5, 1, 0}))
        return Packet_scan(rbuf, "%c%d%d%d", skip, skip, skip, skip);
    if (server_newer_than({4, 5, 0, 0})) return Packet_scan(rbuf, "%c%d%d", skip, skip, skip);
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_music() {
    if (!server_older_than({4, 8, 1, 2}))
        return Packet_scan(rbuf, "%c%c%c%c", skip, skip, skip, skip);
    if (server_newer_than({4, 5, 6, 0, 0, 1})) return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_music_vol() {
    if (!server_older_than({4, 8, 1, 2}))
        return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c%c", skip, skip, skip, skip);
}
PENDING int Receive_ambient_sound() {
    return Packet_scan(rbuf, "%c%d", skip, skip);
}
PENDING int Receive_audio_fade_target() {
    return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
}
PENDING int Receive_audio_pause() {
    return Packet_scan(rbuf, "%c%c", skip, skip);
}
PENDING int Receive_weather_colors() {
    if (!server_older_than({4, 7, 4, 6}))
        return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
    return Packet_scan(rbuf, "%c%c%c", skip, skip, skip);
}
PENDING int Receive_palette() {
    return Packet_scan(rbuf, "%c%c%c%c%c", skip, skip, skip, skip, skip);
}

// Read whole, with each cloud.
PENDING int Receive_weather() {
    PacketReader packet;
    std::int32_t clouds;
    if (!packet.scan("%c%d%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip, skip, clouds))
        return packet.failure();
    for (std::int32_t i = 0; i < clouds; ++i)
        if (!packet.scan("%d%d%d%d%d%d%d%d", skip, skip, skip, skip, skip, skip, skip, skip))
            return packet.failure();
    return 1;
}

PENDING bool play_bell_sound() {
    return false;
}
PENDING bool play_page_sound() {
    return false;
}
PENDING bool play_warning_sound() {
    return false;
}
PENDING void restart_music_for_play_mode() {}
PENDING void start_falling_weather(const FallingWeather&) {}
PENDING void stop_falling_weather() {}
// ----
