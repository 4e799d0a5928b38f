// The sound-effects menu and the jukebox: every configured event of the installed packs, to play,
// switch off and on, and give a volume of its own. Leaving writes the player's audio files.

// First: a system header defines a macro of the name of one of its constants.
#include "ui/line_editor.h"

#include "audio/config.h"
#include "audio/hooks.h"
#include "audio/names.h"
#include "audio/playback.h"
#include "audio/tables.h"
#include "audio/volume.h"
#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "frontend/win/window_procs.h"
#include "menus/audio_menus.h"
#include "net/connection.h"
#include "net/timing.h"
#include "platform/files.h"
#include "state/audio.h"
#include "state/message_log.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Both screens run through run_list, which draws the list, reads a key and hands it to the
// screen's handler until that returns false. Drawing also has an effect: draw_list writes the
// event under the cursor to the selection, and the handlers act on it, so a draw must come before
// each key. Playing by hand may change the mixer switches, so they are saved on entry and put back
// on leaving. The jukebox also remembers the song to return to, and records where the playing
// song's row is for print_music_position. Cursors live in one state object and survive closing.
constexpr std::uint8_t SHIFT_HELD = 1;
// The cursor's row stays fixed and the list moves: ten rows on either side fill rows 3 to 23,
// below the two help lines.
constexpr int LIST_CENTRE_ROW = 13, LIST_HALF = 10;
constexpr int NUMBER_COLUMN = 10, NAME_COLUMN = 17;
constexpr int PAGE = 10;
constexpr int SEEK_SECONDS = 10;
// Points just behind the opening bracket in draw_list: a name padded to 38, two blanks and the
// bracket make 41. Change it together with that format.
constexpr int POSITION_OFFSET = 41;
// The own volume lent to a sound while it is started with SHIFT.
constexpr std::uint8_t BOOSTED = 200;

/// What the two screens differ in.
struct ListLayout {
    EventKind kind;
    std::string_view help_keys, help_leave;
    // blank_width counts from NUMBER_COLUMN and name_width from NAME_COLUMN, and both must end at
    // the same column: 10 + 58 and 17 + 51 are 68 for sounds, 10 + 62 and 17 + 55 are 72 for
    // music.
    int blank_width, name_width, volume_column, end_marker_column;
    std::string_view volume_prompt;
};

constexpr ListLayout sound_layout{
    EventKind::sound,
    "  \377ydir\377w/\377y#\377w/\377ys\377w, \377yt\377w toggle, \377yy\377w/\377yn\377w "
    "enable/disable, \377yv\377w volume, \377y[SHIFT+]RETURN\377w [boost+]play",
    "  \377yESC \377wleave and auto-save all changes.",
    58,
    51,
    55,
    69,
    "  Enter volume % (1..200, other values will reset to 100%): ",
};

// Unlike the sound layout's, this help_leave is a format: draw_list fills its two numbers with
// SEEK_SECONDS.
constexpr ListLayout music_layout{
    EventKind::music,
    " \377ydir\377w/\377y#\377w/\377ys\377w select, \377yc\377w cur., \377yt\377w toggle, "
    "\377yy\377w/\377yn\377w on/off, \377yv\377w/\377y+\377w/\377y-\377w vol., "
    "\377B[SHIFT+]RETURN\377w play",
    " \377yESC \377wleave and auto-save all changes.   \377BLEFT\377w Backward %d s, "
    "\377BRIGHT\377w Forward %d s",
    62,
    55,
    52,
    71,
    "  Enter volume % (1..200, m to max, other values will reset to 100%): ",
};

// Held in one object so that a single assignment can reset the lot. The references below give the
// members short names and stay valid, as the object itself is never replaced.
struct AudioListsState {
    // Kept between openings.
    int sound_menu_cursor = 0, sound_menu_selected = 0;
    int jukebox_cursor = 0, jukebox_selected = 0;
    // -1 while the playing song has no visible row; the position is not printed then.
    int music_position_row = -1, music_position_column = 0;
    Attr music_position_colour = TERM_L_GREEN;
    /// -1 until a song was played by hand.
    int music_seek_position = -1;
    // In seconds; zero means unknown, and the list then shows no length.
    int measured_song_length = 0;
};
AudioListsState audio_lists_state;
auto& sound_menu_cursor = audio_lists_state.sound_menu_cursor;
auto& sound_menu_selected = audio_lists_state.sound_menu_selected;
auto& jukebox_cursor = audio_lists_state.jukebox_cursor;
auto& jukebox_selected = audio_lists_state.jukebox_selected;
auto& music_position_row = audio_lists_state.music_position_row;
auto& music_position_column = audio_lists_state.music_position_column;
auto& music_position_colour = audio_lists_state.music_position_colour;
auto& music_seek_position = audio_lists_state.music_seek_position;
auto& measured_song_length = audio_lists_state.measured_song_length;

int configured_count(EventKind kind) {
    return kind == EventKind::sound ? configured_sound_count : configured_music_count;
}

/// The event at a list position: the position's configured event in number order.
int event_at(EventKind kind, int position) {
    // Walks the table and counts the position down at configured events alone. With events 0, 3
    // and 7 configured, position 1 gives event 3. A position past the last gives NO_EVENT.
    const int events = kind == EventKind::sound ? MAX_SOUND_EVENTS : MAX_MUSIC_EVENTS;
    for (int event = 0; event < events; ++event) {
        const bool configured = kind == EventKind::sound ? sound_events[event].configured
                                                         : music_events[event].configured;
        if (configured && position-- == 0) return event;
    }
    return NO_EVENT;
}

// The reverse of event_at, found by trying each position; -1 for an event that is not configured,
// NO_EVENT included.
int position_of(EventKind kind, int event) {
    for (int position = 0; position < configured_count(kind); ++position)
        if (event_at(kind, position) == event) return position;
    return -1;
}

// Returns the atomic itself and not a copy, so callers can assign through it.
std::atomic<bool>& disabled(EventKind kind, int event) {
    return kind == EventKind::sound ? sound_events[event].disabled : music_events[event].disabled;
}

std::atomic<std::uint8_t>& own_volume(EventKind kind, int event) {
    return kind == EventKind::sound ? sound_events[event].volume : music_events[event].volume;
}

// Draws the visible part of the list around the cursor. It also sets selected to the cursor's
// event and, for music, the place where the running time goes.
void draw_list(const ListLayout& layout, int cursor, int& selected) {
    c_put_text(TERM_WHITE, layout.help_keys, 0, 0);
    if (layout.kind == EventKind::music)
        c_put_text(TERM_WHITE,
                   format_str<int, int>(TableFormat{layout.help_leave}, SEEK_SECONDS, SEEK_SECONDS),
                   1, 0);
    else c_put_text(TERM_WHITE, layout.help_leave, 1, 0);

    // Forgotten before each drawing and set again if the playing song is met. Otherwise the time
    // would be printed over another row once the song has scrolled away.
    if (layout.kind == EventKind::music) music_position_row = -1;
    const int count = configured_count(layout.kind);
    for (int position = cursor - LIST_HALF; position <= cursor + LIST_HALF; ++position) {
        const int row = position + LIST_CENTRE_ROW - cursor;
        // Blanked before the range check, so rows beyond either end of the list lose their old
        // text.
        c_put_text(TERM_WHITE, std::string(layout.blank_width, ' '), row, NUMBER_COLUMN);
        if (position < 0 || position >= count) continue;
        const int event = event_at(layout.kind, position);
        if (position == cursor) selected = event;
        c_put_text(TERM_WHITE, std::string(layout.name_width, ' '), row, NAME_COLUMN);
        if (event == NO_EVENT) {
            c_put_text(TERM_WHITE, "<nothing>", row, NAME_COLUMN);
            continue;
        }
        const bool off = disabled(layout.kind, event);
        const std::string name = event_name(layout.kind, event);
        c_put_text(off ? TERM_UMBER : TERM_YELLOW, format_str("  %3d", position + 1), row,
                   NUMBER_COLUMN);
        c_put_text(off ? TERM_L_DARK : TERM_WHITE, name, row, NAME_COLUMN);

        // Only the weather and ambient loops are marked as playing.
        if (layout.kind == EventKind::sound && (event == weather_event || event == ambient_event)) {
            c_put_text(off ? TERM_L_DARK : TERM_L_GREEN, "*", row, NUMBER_COLUMN);
            c_put_text(off ? TERM_L_DARK : TERM_L_GREEN, format_str("%-40s  (playing)", name), row,
                       NAME_COLUMN);
        } else if (layout.kind == EventKind::music && event == current_music) {
            // A song chosen by hand takes its colour ahead of the disabled state.
            const Attr colour = jukebox_event != NO_EVENT ? TERM_L_BLUE
                                : off                     ? TERM_L_DARK
                                                          : TERM_L_GREEN;
            c_put_text(colour, "*", row, NUMBER_COLUMN);
            // The five blanks in the bracket are left for print_music_position to fill with
            // minutes and seconds.
            c_put_text(colour,
                       measured_song_length
                           ? format_str("%-38s  (     /%02d:%02d)", name, measured_song_length / 60,
                                        measured_song_length % 60)
                           : format_str("%-38s  (     )", name),
                       row, NAME_COLUMN);
            music_position_row = row;
            music_position_column = NAME_COLUMN;
            music_position_colour = colour;
        }
        // The default and a plain 100 both mean no change, so neither is shown.
        if (const int volume = own_volume(layout.kind, event);
            volume != DEFAULT_EVENT_VOLUME && volume != 100)
            c_put_text(volume < 100 ? TERM_UMBER : TERM_L_UMBER, format_str("%2d%%", volume), row,
                       layout.volume_column);
    }
    c_put_text(TERM_SELECTOR, ">>>", LIST_CENTRE_ROW, 6);
    c_put_text(TERM_SELECTOR, "<<<", LIST_CENTRE_ROW, layout.end_marker_column);
}

// The remainder of a negative number is negative in C++, hence the second step: -1 of 5 gives -1,
// then 4. An empty list gives 0 instead of a division by zero.
int wrapped(int position, int count) {
    return count ? ((position % count) + count) % count : 0;
}

/// The new cursor for a movement key, or nothing for another key.
std::optional<int> moved_cursor(Key key, int cursor, int count) {
    // Page moves wrap as single steps do: from 3 in a list of 25, a page back gives -7 and so 18.
    // The first and last entries are reached directly.
    switch (key) {
    case '8': return wrapped(cursor - 1, count);
    case '2': return wrapped(cursor + 1, count);
    case '9':
    case 'p': return wrapped(cursor - PAGE, count);
    case ' ':
    case '3': return wrapped(cursor + PAGE, count);
    case '7': return 0;
    case '1': return count - 1;
    case KEY_BACKSPACE: return wrapped(cursor - 1, count);
    default: return std::nullopt;
    }
}

// The player counts from 1, the list from 0. Zero or less means no choice, and a number beyond the
// end goes to the last entry.
std::optional<int> position_by_number(std::string_view prompt, int count) {
    const int number = prompt_quantity(prompt, count);
    if (number <= 0) return std::nullopt;
    return std::clamp(number - 1, 0, count - 1);
}

// Searches from the top of the list, not from the cursor, so the same text finds the same entry
// again. Case is ignored; an empty answer or no match leaves the cursor alone.
std::optional<int> position_by_name(const ListLayout& layout, std::string_view prompt) {
    c_put_text(TERM_WHITE, std::string(SCREEN_COLS, ' '), 0, 0);
    c_put_text(TERM_WHITE, prompt, 0, 0);
    Term_gotoxy(length_of(prompt), 0);
    std::string text;
    if (!input_line(text, 79, INPUT_PLAIN) || text.empty()) return std::nullopt;
    for (int position = 0; position < configured_count(layout.kind); ++position)
        if (contains_nocase(event_name(layout.kind, event_at(layout.kind, position)), text))
            return position;
    return std::nullopt;
}

// The lowest percentage from 100 up at which the mixer already gives its full level, or
// MAX_EVENT_VOLUME if none below it does. It depends on the current master and music settings.
int max_reaching_volume() {
    const MixerSettings& m = mixer_settings;
    const auto loud = [&](int percent) {
        return mixer_volume(m.volume[MIXER_MASTER], m.volume[MIXER_MUSIC] + 10, percent, true) ==
               MIX_MAX_VOLUME_LEVEL;
    };
    for (int percent = 100; percent < MAX_EVENT_VOLUME; ++percent)
        if (loud(percent)) return percent;
    return MAX_EVENT_VOLUME;
}

/// The volume prompt of both screens. The new own volume.
std::uint8_t ask_volume(const ListLayout& layout) {
    c_put_text(TERM_L_BLUE, std::string(78, ' '), 1, 0);
    c_put_text(TERM_L_BLUE, layout.volume_prompt, 1, 0);
    Term_gotoxy(length_of(layout.volume_prompt), 1);
    // Preset, so that RETURN alone gives 100 and with it the default volume.
    std::string answer = "100";
    bool answered;
    {
        // Menu mode covers just the input and is back to its former state before the answer is
        // evaluated.
        ScopedValue menu(menu_active, true);
        answered = input_line(answer, 3, INPUT_PLAIN);
    }
    if (!answered) return DEFAULT_EVENT_VOLUME;
    // Checked before the number is read, and for music alone, as the letter has no numeric value.
    if (layout.kind == EventKind::music && answer == "m")
        return static_cast<std::uint8_t>(max_reaching_volume());
    const int value = leading_int(answer);
    if (value < 1 || value == 100) return DEFAULT_EVENT_VOLUME;
    // Limited while still an int: three typed digits can reach 999, which a byte cannot hold.
    return static_cast<std::uint8_t>(std::min(value, MAX_EVENT_VOLUME));
}

void stop_sound(int event) {
    if (audio_available) play_sound(event, SOUND_TYPE_STOP, 100, 0, 0, 0);
}

// Lets the audio side take over changed switches; nothing happens without audio or without a hook.
void run_mixer_update() {
    if (audio_available && audio_hooks.mixer_hook) audio_hooks.mixer_hook();
}

// The switches that playing by hand may change, as they stood when the screen opened.
struct SavedSwitches {
    bool master, music, sound, weather;
};

SavedSwitches switches_now() {
    const MixerSettings& m = mixer_settings;
    return {m.enabled[MIXER_MASTER], m.enabled[MIXER_MUSIC], m.enabled[MIXER_SOUND],
            m.enabled[MIXER_WEATHER]};
}

// Puts all four back before the single update, so the mixer does not act on a half-restored set.
void restore_switches(const SavedSwitches& saved) {
    mixer_settings.enabled[MIXER_MASTER] = saved.master;
    mixer_settings.enabled[MIXER_MUSIC] = saved.music;
    mixer_settings.enabled[MIXER_SOUND] = saved.sound;
    mixer_settings.enabled[MIXER_WEATHER] = saved.weather;
    run_mixer_update();
}

// Tells the player why a screen cannot open. The test for a count of zero is also needed by
// run_list, whose clamp requires at least one entry.
bool can_open(EventKind kind) {
    const bool sound = kind == EventKind::sound;
    if (quiet_mode) {
        c_msg_print(sound ? "Client is running in quiet mode, sounds are not available."
                          : "Client is running in quiet mode, music is not available.");
        return false;
    }
    if (configured_count(kind) == 0) {
        c_msg_print(sound ? "No sound effects available." : "No music available.");
        return false;
    }
    if (!platform::file_exists(config_path(kind))) {
        c_msg_print(sound ? "Error: File 'sound.cfg' not found."
                          : "Error: File 'music.cfg' not found.");
        return false;
    }
    return true;
}

// The result holds a message only on failure, which is then shown to the player.
void save_user_files(EventKind kind) {
    if (const auto error = write_user_audio_files(kind)) c_msg_print(*error);
}

// ---- The sound-effects menu

void restart_loop_of(int event) {
    if (event == weather_event) {
        // Cleared before the loop is requested again, so that the event is not still recorded as
        // the running one.
        weather_event = NO_EVENT;
        // A requested volume of -1 means none was given, so the plain call is used.
        if (weather_request_volume == -1) play_weather_loop(event);
        else play_weather_loop_vol(event, weather_request_volume);
    }
    if (event == ambient_event) {
        ambient_event = NO_EVENT;
        play_ambient_loop(event);
    }
}

// Plays the event even if it or the mixer is switched off, by lifting the obstacles for the call.
// The event's own settings come back at once, the mixer's when the screen is left.
void play_selected_sound(int event) {
    MixerSettings& m = mixer_settings;
    if (!m.enabled[MIXER_MASTER]) {
        // Turning the master on would let music and weather be heard as well, so both are switched
        // off with it.
        m.enabled[MIXER_MASTER] = true;
        m.enabled[MIXER_MUSIC] = false;
        m.enabled[MIXER_WEATHER] = false;
    }
    m.enabled[MIXER_SOUND] = true;
    run_mixer_update();
    sound_event& found = sound_events[event];
    // The exchange enables the event and keeps the old state in one step; it is put back after the
    // sound has started.
    const bool was_disabled = found.disabled.exchange(false);
    const std::uint8_t volume = found.volume;
    // Lent to the event only around play_sound; the saved volume is stored again below.
    if (char_key_modifiers == SHIFT_HELD) found.volume = BOOSTED;
    if (audio_available) play_sound(event, 2, 100, 0, 0, 0);
    found.disabled = was_disabled;
    found.volume = volume;
}

/// False to leave.
bool sound_menu_key(Key key, int count) {
    int& cursor = sound_menu_cursor;
    const int event = sound_menu_selected;
    if (const auto moved = moved_cursor(key, cursor, count)) {
        // The sound of the entry being left is stopped while its event is still known.
        stop_sound(event);
        cursor = *moved;
        return true;
    }
    // Sets the flag first, so that a restarted loop finds the event enabled, then moves on to the
    // next entry. Repeated presses thus work down the list.
    const auto set_enabled = [&](bool on) {
        disabled(EventKind::sound, event) = !on;
        if (on) restart_loop_of(event);
        else halt_loops_playing(event);
        stop_sound(event);
        cursor = wrapped(cursor + 1, count);
    };
    switch (key) {
    case '#':
        if (const auto position = position_by_number("Enter index number: ", count)) {
            stop_sound(event);
            cursor = *position;
        }
        break;
    case 's':
        if (const auto position =
                position_by_name(sound_layout, "  Enter (partial) sound event name: ")) {
            stop_sound(event);
            cursor = *position;
        }
        break;
    case '\r':
    case '\n': play_selected_sound(event); break;
    // The present disabled flag serves as the new enabled state, which makes this a toggle.
    case 't': set_enabled(sound_events[event].disabled); break;
    case 'n': set_enabled(false); break;
    case 'y': set_enabled(true); break;
    case 'v': own_volume(EventKind::sound, event) = ask_volume(sound_layout); break;
    case ':': upcalls.open_chat_line(); break;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 2); break;
    case ESCAPE: return false;
    default: sound_bell(); break;
    }
    return true;
}

// ---- The jukebox

void set_current_music_volume(int event) {
    // Another event's volume is only stored; the playing song needs the mixer told now.
    if (event == current_music) set_music_volume(event, mixer_settings.volume[MIXER_MUSIC] + 10);
}

// The default stands for 100 here, and 1 is the low end, so steps stay on round numbers: 1, 10,
// 20, up to 90, the default, 110 and on to the maximum.
std::uint8_t volume_up(std::uint8_t volume) {
    if (volume == DEFAULT_EVENT_VOLUME) return 110;
    if (volume == 1) return 10;
    if (volume == 90) return DEFAULT_EVENT_VOLUME;
    return static_cast<std::uint8_t>(std::min(volume + 10, MAX_EVENT_VOLUME));
}

// Mirrors volume_up: 110 goes to the default, the default to 90, and 10 to 1, as zero is not
// reached.
std::uint8_t volume_down(std::uint8_t volume) {
    if (volume == DEFAULT_EVENT_VOLUME) return 90;
    if (volume == 110) return DEFAULT_EVENT_VOLUME;
    return static_cast<std::uint8_t>(std::max(volume - 10, 1));
}

// Starts a song whatever its switch and the mixer say, and opens it to seeking. The event's
// disabled flag is lifted only while the song is started.
void play_by_hand(int event) {
    MixerSettings& m = mixer_settings;
    jukebox_event = event;
    music_event& found = music_events[event];
    const bool was_disabled = found.disabled.exchange(false);
    if (!m.enabled[MIXER_MASTER]) {
        m.enabled[MIXER_MASTER] = true;
        m.enabled[MIXER_SOUND] = false;
        m.enabled[MIXER_WEATHER] = false;
    }
    m.enabled[MIXER_MUSIC] = true;
    run_mixer_update();
    jukebox_play_song(event);
    // Applied after the song was started and not stored in the event, so the boost does not
    // outlast this playing.
    if (char_key_modifiers == SHIFT_HELD) set_music_volume_boosted(m.volume[MIXER_MUSIC] + 10);
    found.disabled = was_disabled;
    // Kept for the list, which shows it as minutes and seconds at the next drawing.
    measured_song_length = music_length();
    rewind_music();
    // Any value but -1 tells seek that a song was started by hand.
    music_seek_position = 0;
}

void seek(int by) {
    if (music_seek_position == -1) {
        message_add("\377yYou must first press ENTER to play a song explicitely, in order to use "
                    "seek.");
        return;
    }
    // A negative position is treated as the start of the song.
    const int now = std::max(music_position(), 0);
    const int wanted = now + by;
    // Done for both directions. At 4 seconds, going back 10 wants -6, and the rewind alone is then
    // the whole result.
    rewind_music();
    if (wanted <= 0) {
        music_seek_position = 0;
        return;
    }
    set_music_position(wanted);
    // Read back instead of storing the wanted value, so the position the player reached is what
    // counts.
    music_seek_position = std::max(music_position(), 0);
}

void show_boost_limit(std::uint8_t volume) {
    const MixerSettings& m = mixer_settings;
    const auto level = [&](int percent) {
        return mixer_volume(m.volume[MIXER_MASTER], m.volume[MIXER_MUSIC] + 10, percent, true);
    };
    // Testing one percent less as well keeps the message away from a volume that just reaches the
    // maximum, such as the one found for the answer m.
    if (volume > 100 && level(volume) == MIX_MAX_VOLUME_LEVEL &&
        level(volume - 1) == MIX_MAX_VOLUME_LEVEL)
        c_msg_format("\377w(%d%% boost exceeds maximum possible volume at current mixer "
                     "settings.)",
                     int(volume));
}

// A song that is not current only has its flag changed. For the current one, playback follows at
// once.
void music_enable(int event, bool on) {
    disabled(EventKind::music, event) = !on;
    if (event != current_music) return;
    if (!on) {
        if (music_is_playing()) halt_music_quietly();
        return;
    }
    // Cleared so that play_music gets the event as a new song and not as the one already current.
    current_music = NO_EVENT;
    play_music(event);
}

bool jukebox_key(Key key, int count) {
    int& cursor = jukebox_cursor;
    const int event = jukebox_selected;
    if (const auto moved = moved_cursor(key, cursor, count)) {
        cursor = *moved;
        return true;
    }
    // A reference into the event table, so the assignments below change the event's stored volume
    // directly. Storing comes before set_current_music_volume, which acts on the playing song.
    std::atomic<std::uint8_t>& volume = own_volume(EventKind::music, event);
    switch (key) {
    case '#':
        if (const auto position = position_by_number("  Enter music event index number: ", count))
            cursor = *position;
        break;
    case 's':
        if (const auto position =
                position_by_name(music_layout, "  Enter (partial) music event name: "))
            cursor = *position;
        break;
    case 'c':
        // With no current song in the list the position is -1, and the cursor stays.
        if (const int position = position_of(EventKind::music, current_music); position >= 0)
            cursor = position;
        break;
    case '\r':
    case '\n': play_by_hand(event); break;
    case 't': music_enable(event, music_events[event].disabled); break;
    case 'n': music_enable(event, false); break;
    case 'y': music_enable(event, true); break;
    case '+':
        volume = volume_up(volume);
        set_current_music_volume(event);
        break;
    case '-':
        volume = volume_down(volume);
        set_current_music_volume(event);
        break;
    case 'v':
        volume = ask_volume(music_layout);
        set_current_music_volume(event);
        show_boost_limit(volume);
        break;
    case '6': seek(SEEK_SECONDS); break;
    case '4': seek(-SEEK_SECONDS); break;
    case ':': upcalls.open_chat_line(); break;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 2); break;
    case ESCAPE: return false;
    default: sound_bell(); break;
    }
    return true;
}

// Returns from the hand-picked song to the queued one, or to silence if that is missing or
// disabled. A queued song that is already current is not started again.
void leave_jukebox() {
    jukebox_event = NO_EVENT;
    const music_event* queued = music_event_at(jukebox_queued);
    if (queued && !queued->disabled) {
        if (jukebox_queued != current_music) jukebox_play_song(jukebox_queued);
    } else {
        halt_music_quietly();
        current_music = NO_EVENT;
    }
    jukebox_queued = NO_EVENT;
    music_seek_position = -1;
    jukebox_open = false;
}

/// Runs one of the two screens around its key handler.
template <class KeyHandler>
void run_list(const ListLayout& layout, int& cursor, int& selected, KeyHandler on_key) {
    // Taken before the first key, since a key may play something and change the switches.
    const SavedSwitches switches = switches_now();
    {
        SavedScreen saved;
        ScopedValue menu(menu_active, true);
        Term_clear();
        const int count = configured_count(layout.kind);
        // The cursor is kept from an earlier opening and may lie outside the list as it is now.
        cursor = std::clamp(cursor, 0, count - 1);
        for (;;) {
            draw_list(layout, cursor, selected);
            Term_park_cursor();
            // Cleared before each key, or a SHIFT held for an earlier one could boost a later
            // play.
            char_key_modifiers = 0;
            if (!on_key(read_key(), count)) break;
            Term_clear();
        }
    }
    // Runs after the block, when the menu's screen and its menu_active setting are gone.
    Net_process_queued();
    if (layout.kind == EventKind::sound) stop_sound(selected);
    else leave_jukebox();
    // Comes after the sound or jukebox has been wound up, so that still happens under the switches
    // used for playing.
    restore_switches(switches);
    save_user_files(layout.kind);
}

} // namespace

void do_sound_menu() {
    if (!can_open(EventKind::sound)) return;
    run_list(sound_layout, sound_menu_cursor, sound_menu_selected, sound_menu_key);
}

void do_music_menu() {
    if (!can_open(EventKind::music)) return;
    jukebox_open = true;
    // Remembers the song to go back to; leave_jukebox reads it when the screen closes.
    jukebox_queued = current_music;
    run_list(music_layout, jukebox_cursor, jukebox_selected, jukebox_key);
}

// Prints the running time into the gap draw_list left in the playing song's row: 125 seconds
// become 02:05. Without a visible row or a valid position nothing is printed.
void print_music_position() {
    if (current_music == NO_EVENT) return;
    const int position = music_position();
    if (music_position_row != -1 && position >= 0)
        c_put_text(music_position_colour, format_str("%02d:%02d", position / 60, position % 60),
                   music_position_row, music_position_column + POSITION_OFFSET);
    Term_park_cursor();
}

// Returns the cursors, selections, position and length to their initial values, as if neither
// screen had been opened.
void reset_audio_lists_state() {
    audio_lists_state = {};
}
