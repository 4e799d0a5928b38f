// The packets that ask for sounds, music, ambient and weather loops, weather and palette changes.
// They play nothing themselves: sounds go to the audio, and the weather is stored for its display.
#include "state/audio.h"
#include "audio/hooks.h"
#include "common/term.h"
#include "frontend/win/palette.h"
#include "handlers/audio.h"
#include "handlers/packet_reader.h"
#include "handlers/receive.h"
#include "net/packet.h"
#include "net/sockbuf.h"
#include "net/timing.h"
#include "screens/weather.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"

#include <cstdint>

namespace {

// Reads each packet from `rbuf` and either passes its contents to the audio or stores them in
// shared state that the mixer, palette and weather display use. A handler returns the scan's
// result when that is zero or negative, and 1 once the packet has been dealt with, even if it was
// deliberately ignored. Packet layouts depend on the server's version, so the version tests run
// from the newest layout to the oldest, and fields that a layout lacks keep their defaults. In the
// names below, `FROM` includes the named version and `AFTER` excludes it. Both music handlers
// share one fallback routine, and a weather packet steers the weather loop as well as the
// particles.
constexpr version_type SOUND_HAS_POSITION_FROM{4, 8, 1, 1};
constexpr version_type SOUND_HAS_PLAYER_AFTER{4, 5, 3, 0};
constexpr version_type SOUND_HAS_KIND_AFTER{4, 5, 1, 0};
constexpr version_type SOUND_HAS_ALTERNATIVE_AFTER{4, 5, 0, 0};
constexpr version_type MUSIC_HAS_SECOND_ALTERNATIVE_FROM{4, 8, 1, 2};
constexpr version_type MUSIC_HAS_ALTERNATIVE_AFTER{4, 5, 6, 0, 0, 1};
constexpr version_type FOUR_WEATHER_COLOURS_FROM{4, 7, 4, 6};

constexpr int NO_MUSIC_ON_WIRE = 255;
// Given to `audio_play_weather` in place of a loop: the first ends the weather sound abruptly, the
// second lets it die away.
constexpr int LOOP_STOP_AT_ONCE = -2, LOOP_FADE_OUT = -1;
constexpr int NO_WEATHER = -1;
constexpr int WEATHER_PANEL_LEFT = 13, WEATHER_PANEL_TOP = 1;
// Kinds as the server numbers them. Only the weather kind obeys the weather switches; thunder is
// recognised under either kind.
constexpr int SOUND_KIND_WEATHER = 7, SOUND_KIND_AMBIENT = 8;

bool weather_switched_off() {
    return no_weather_mode || no_weather;
}

// Turns the wire's "none" into the -1 used inside the program: 255 becomes -1, while 0 to 254 stay
// as they are, so 0 is a real piece of music.
int music_from_wire(std::uint8_t value) {
    return value == NO_MUSIC_ON_WIRE ? -1 : value;
}

/// The first of the three that plays. A volume of its own comes with packet 200.
void play_first_music(const std::array<int, 3>& music, const std::int8_t* volume) {
    // The skip is used up by one packet. It is tested before `audio_available`, so the flag is
    // cleared even when there is no audio and cannot swallow a later packet.
    if (skip_next_music_packet) {
        skip_next_music_packet = false;
        return;
    }
    if (!audio_available) return;
    for (int event : music) {
        // A hook that is not set counts as "not played", so the loop goes on to the next candidate
        // and may end in silence. Entries of -1 are passed to the hook like the others.
        const bool played =
            volume ? audio_hooks.music_vol_hook && audio_hooks.music_vol_hook(event, *volume)
                   : audio_hooks.music_hook && audio_hooks.music_hook(event);
        if (played) return;
    }
}

// Once the panel has moved, the particles are only forgotten by setting their count to zero;
// `remove_weather_particles` runs only while the panel has stayed where it was.
void remove_or_forget_particles() {
    if (weather_state.weather_panel_moved) weather_state.particle_count = 0;
    else remove_weather_particles();
}

} // namespace

int Receive_sound() {
    std::int32_t sound = 0, alternative = -1, kind = -1, volume = 100, player = 0, x = 0, y = 0;
    int n;
    if (!server_older_than(SOUND_HAS_POSITION_FROM))
        n = Packet_scan(rbuf, "%c%d%d%d%d%d%d%d", skip, sound, alternative, kind, volume, player, x,
                        y);
    else if (server_newer_than(SOUND_HAS_PLAYER_AFTER))
        n = Packet_scan(rbuf, "%c%d%d%d%d%d", skip, sound, alternative, kind, volume, player);
    else if (server_newer_than(SOUND_HAS_KIND_AFTER))
        n = Packet_scan(rbuf, "%c%d%d%d", skip, sound, alternative, kind);
    else if (server_newer_than(SOUND_HAS_ALTERNATIVE_AFTER))
        n = Packet_scan(rbuf, "%c%d%d", skip, sound, alternative);
    else {
        // The oldest layout carries the sound as a single byte, which has to be scanned into a
        // byte and widened afterwards.
        std::uint8_t old_sound;
        n = Packet_scan(rbuf, "%c%c", skip, old_sound);
        sound = old_sound;
    }
    if (n <= 0) return n;

    // An id of -1 means no thunder sound is known; without that test, a packet with sound -1 would
    // be taken for thunder.
    const int thunder = special_sound_ids[SOUND_THUNDER];
    if (thunder != -1 && sound == thunder &&
        (kind == SOUND_KIND_WEATHER || kind == SOUND_KIND_AMBIENT)) {
        // The packet has been read in full, so 1 is returned although nothing happens. Thunder of
        // the ambient kind passes this test and still starts the lightning.
        if (kind == SOUND_KIND_WEATHER && weather_switched_off()) return 1;
        // The lightning's palette effect plays the thunder itself, after its own delay.
        tint_step = 1;
        tint_menu_depth = static_cast<std::int16_t>(screen_save_depth);
        thunder_kind = kind;
        thunder_loudness = volume;
        return 1;
    }
    if (kind == SOUND_KIND_WEATHER && weather_switched_off()) return 1;
    // The alternative is tried only if the first sound reports that it did not play. Servers that
    // send no alternative leave it at -1.
    if (!audio_play_sound(sound, kind, volume, player, x, y))
        audio_play_sound(alternative, kind, volume, player, x, y);
    return 1;
}

// Alternatives that an older server does not send stay at 255 and so become -1. A packet with only
// music 7 gives the list 7, -1, -1.
int Receive_music() {
    std::uint8_t music = 0, alternative = NO_MUSIC_ON_WIRE, second = NO_MUSIC_ON_WIRE;
    int n;
    if (!server_older_than(MUSIC_HAS_SECOND_ALTERNATIVE_FROM))
        n = Packet_scan(rbuf, "%c%c%c%c", skip, music, alternative, second);
    else if (server_newer_than(MUSIC_HAS_ALTERNATIVE_AFTER))
        n = Packet_scan(rbuf, "%c%c%c", skip, music, alternative);
    else n = Packet_scan(rbuf, "%c%c", skip, music);
    if (n <= 0) return n;
    play_first_music(
        {music_from_wire(music), music_from_wire(alternative), music_from_wire(second)}, nullptr);
    return 1;
}

int Receive_music_vol() {
    std::uint8_t music = 0, alternative = NO_MUSIC_ON_WIRE, second = NO_MUSIC_ON_WIRE;
    std::int8_t volume = 100;
    // The volume is the last byte in both layouts. In the shorter one it stands where the second
    // alternative would be, so the two layouts cannot share a scan.
    const int n = !server_older_than(MUSIC_HAS_SECOND_ALTERNATIVE_FROM)
                      ? Packet_scan(rbuf, "%c%c%c%c%c", skip, music, alternative, second, volume)
                      : Packet_scan(rbuf, "%c%c%c%c", skip, music, alternative, volume);
    if (n <= 0) return n;
    play_first_music(
        {music_from_wire(music), music_from_wire(alternative), music_from_wire(second)}, &volume);
    return 1;
}

int Receive_ambient_sound() {
    std::int32_t ambient;
    if (const int n = Packet_scan(rbuf, "%c%d", skip, ambient); n <= 0) return n;
    // Tested only after the scan, so the packet is taken from the buffer even without audio.
    if (audio_available) audio_play_ambient(ambient);
    return 1;
}

int Receive_audio_fade_target() {
    std::uint8_t ambient, weather;
    if (const int n = Packet_scan(rbuf, "%c%c%c", skip, ambient, weather); n <= 0) return n;
    // The targets must be stored before the steps are worked out, since `fade_step` derives each
    // step from the current level and its new target.
    ambient_level_target = ambient;
    weather_level_target = weather;
    ambient_level_step = fade_step(ambient_level, ambient_level_target);
    weather_level_step = fade_step(weather_level, weather_level_target);
    return 1;
}

int Receive_audio_pause() {
    std::uint8_t pause;
    if (const int n = Packet_scan(rbuf, "%c%c", skip, pause); n <= 0) return n;
    if (pause) {
        // The old state is noted before the toggle, because the resume branch needs to know what
        // was on when the pause came. What the player had already switched off is not toggled.
        music_paused_by_server = mixer_settings.enabled[MIXER_MUSIC];
        if (mixer_settings.enabled[MIXER_MUSIC]) toggle_music(true);
        weather_paused_by_server = mixer_settings.enabled[MIXER_WEATHER];
        if (mixer_settings.enabled[MIXER_WEATHER]) toggle_weather();
    } else {
        // Switches on only what is off now and was on at the pause. If the player has switched it
        // on again in the meantime, a toggle here would turn it off.
        if (!mixer_settings.enabled[MIXER_MUSIC] && music_paused_by_server) toggle_music(true);
        if (!mixer_settings.enabled[MIXER_WEATHER] && weather_paused_by_server) toggle_weather();
    }
    return 1;
}

int Receive_weather() {
    PacketReader packet;
    std::int32_t type, wind, interval, density, kind_value, panel_x, panel_y, clouds;
    if (!packet.scan("%c%d%d%d%d%d%d%d%d", skip, type, wind, interval, density, kind_value, panel_x,
                     panel_y, clouds))
        return packet.failure();

    weather_state_type& w = weather_state;
    // A count of -1 frees every cloud slot. A count of 0 changes no cloud, as neither this branch
    // nor the loop below does anything.
    if (clouds == -1)
        for (weather_cloud& cloud : w.weather_clouds) cloud.x1 = FREE_CLOUD;
    for (std::int32_t i = 0; i < clouds; ++i) {
        std::int32_t index;
        weather_cloud cloud;
        if (!packet.scan("%d%d%d%d%d%d%d%d", index, cloud.x1, cloud.y1, cloud.x2, cloud.y2,
                         cloud.size, cloud.speed_x, cloud.speed_y))
            return packet.failure();
        for (int* value : {&cloud.x1, &cloud.y1, &cloud.x2, &cloud.y2, &cloud.size, &cloud.speed_x,
                           &cloud.speed_y})
            *value = weather_coordinate(*value);
        // An index outside the table is dropped only after its eight numbers have been read, so
        // the next cloud is still read from the right place.
        if (index >= 0 && index < MAX_CLOUDS) w.weather_clouds[index] = cloud;
    }

    // The server's panel position is shifted to where the map starts on the screen: a converted
    // position of 66, 0 becomes column 79, row 1.
    const int panel_col = weather_coordinate(panel_x) + WEATHER_PANEL_LEFT;
    const int panel_row = weather_coordinate(panel_y) + WEATHER_PANEL_TOP;
    // Compared before the new position overwrites the old one. The flag is only ever set here,
    // never cleared, and it decides below whether particles are removed or merely forgotten.
    if (panel_col != w.weather_panel_col || panel_row != w.weather_panel_row)
        w.weather_panel_moved = true;
    w.weather_panel_col = panel_col;
    w.weather_panel_row = panel_row;
    w.wind = weather_coordinate(wind);
    w.code = type;
    w.spawn_interval = interval;
    w.weather_spawn_mult = density;
    weather_packet_type = type;

    // No weather stops the sound at once and empties the particle list. `code` goes back to 0,
    // whereas `weather_packet_type` keeps the -1 that was received.
    if (type == NO_WEATHER) {
        weather_sound_active = false;
        audio_play_weather(LOOP_STOP_AT_ONCE);
        if (!w.weather_panel_moved) remove_weather_particles();
        w.particle_count = 0;
        w.code = 0;
        return 1;
    }
    // The last decimal digit is the kind of weather and the digits above it carry requests: type
    // 12 is kind 2 with a restart part. Kind 0 fades the sound out, and only kinds from 1 to
    // `WEATHER_KINDS` may index the fall delays.
    const int kind = type % 10;
    if (kind >= 1 && kind <= WEATHER_KINDS) w.weather_fall_delay[kind] = kind_value;
    if (kind == 0) {
        weather_sound_active = false;
        audio_play_weather(LOOP_FADE_OUT);
    }
    if (type % WEATHER_RESTART >= 10) remove_or_forget_particles();
    return 1;
}

int Receive_weather_colors() {
    weather_colours_type& c = weather_colours;
    std::uint8_t symbol;
    const int n = !server_older_than(FOUR_WEATHER_COLOURS_FROM)
                      ? Packet_scan(rbuf, "%c%c%c%c%c", skip, c.rain, c.snow, c.third, symbol)
                      : Packet_scan(rbuf, "%c%c%c", skip, c.rain, c.snow);
    if (n <= 0) return n;
    // `symbol` is filled only by the longer layout, so the same version test guards its use. With
    // older servers the third colour and its symbol stay as they were.
    if (!server_older_than(FOUR_WEATHER_COLOURS_FROM)) c.third_symbol = static_cast<char>(symbol);
    return 1;
}

int Receive_palette() {
    std::uint8_t index, red, green, blue;
    if (const int n = Packet_scan(rbuf, "%c%c%c%c%c", skip, index, red, green, blue); n <= 0)
        return n;
    // The colour is read in any case but dropped when palette animation is off.
    if (palette_animation) set_palette_entry(index, red, green, blue);
    return 1;
}
