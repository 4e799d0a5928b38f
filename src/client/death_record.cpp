// The death record and the tombstone.

#include "client/death_record.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/random.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/char_dump.h"
#include "menus/character_viewer.h"
#include "net/connection.h"
#include "net/net_hooks.h"
#include "net/timing.h"
#include "platform/files.h"
#include "screens/item_screens.h"
#include "screens/message_recall.h"
#include "screens/weather.h"
#include "script/script_calls.h"
#include "state/audio.h"
#include "state/audio_settings.h"
#include "state/birth.h"
#include "state/character_status.h"
#include "state/login.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int FIELD_HALF = 16, FIELD_WIDTH = 31;
constexpr int GOLD_HALF = 10, GOLD_WIDTH = 20;
// Both fields are centred on screen column 27 (11 + 16 and 17 + 10), so the narrower gold line
// still lines up with the others.
constexpr int TEXT_COLUMN = 11, GOLD_COLUMN = 17;
constexpr Attr TOMB_ATTR = TERM_L_UMBER;
constexpr int UNKNOWN_SECTOR = 127;
/// "Killed by" causes outside these lengths are shortened at a clause.
constexpr std::size_t KILLED_BY_MIN = 10, KILLED_BY_MAX = 41;
constexpr std::string_view KILLED_BY = "Killed by";
/// Five particles' worth at once, then rain (kind 1) or snow (kind 2).
constexpr int WEATHER_RAIN = 51, WEATHER_SNOW = 52;
constexpr int TOMB_WEATHER_DENSITY = 3;

// Whether the clock's second is odd or even picks one of two pictures. In the file, \{ stands for
// the \377 byte that introduces a colour code. If the file can't be read, the picture is left out
// and the fields are still written.
void draw_picture() {
    const std::string_view file = std::time(nullptr) % 2 ? "dead2.txt" : "dead.txt";
    const auto lines = platform::read_lines(join_path(text_dir, file));
    if (!lines) return;
    int row = 0;
    for (const std::string& line : *lines)
        Term_putstr(0, row++, WHOLE_TEXT, TERM_WHITE, replace_all(line, "\\{", "\377"));
}

void put_field(int row, std::string_view text) {
    Term_putstr(TEXT_COLUMN, row, WHOLE_TEXT, TOMB_ATTR, centred(text, FIELD_HALF, FIELD_WIDTH));
}

std::string place_line() {
    if (!location_region.empty()) return location_region;
    const worldpos& w = player_ptr->wpos;
    if (w.wx == UNKNOWN_SECTOR) return "an unknown location";
    return format_str("world map region (%d,%d)", w.wx, w.wy);
}

void play_tomb_music() {
    if (!audio_available) return;
    audio_play_ambient(-1);
    net_hooks.audio_play_weather(-1);
    // The insanity tune is tried first, and a false result from audio_play_music falls through to
    // the ordinary tomb tune.
    if (insanity_death && audio_play_music(exec_lua("return get_music_index(\"tomb_insanity\")")))
        return;
    audio_play_music(exec_lua("return get_music_index(\"tomb\")"));
}

void start_weather() {
    stop_falling_weather();
    // Rolls 50 to 99 leave here, so half of the deaths get no weather. The rest split evenly
    // between rain and snow, and one in five of those falls without wind.
    if (rand_below(100) >= 50) return;
    const bool snow = rand_below(2) == 1;
    const int wind = rand_below(5);
    FallingWeather w{snow ? WEATHER_SNOW : WEATHER_RAIN, wind, TOMB_WEATHER_DENSITY, 0, 0};
    if (wind == 0) {
        w.fall_delay = snow ? 9 : 2;
        w.spawn_interval = snow ? 5 : 8;
    } else {
        weather_sound_active = true;
        w.fall_delay = snow ? 9 : 3;
        w.spawn_interval = 8;
    }
    start_falling_weather(w);
    if (!audio_available) return;
    // Winds 1 and 2 get the storm sound; 0, 3 and 4 get the soft one.
    const bool storm = wind == 1 || wind == 2;
    const SpecialSound sound = snow ? (storm ? SOUND_SNOW_STORM : SOUND_SNOW_SOFT)
                                    : (storm ? SOUND_RAIN_STORM : SOUND_RAIN_SOFT);
    net_hooks.audio_play_weather(special_sound_ids[sound]);
}

void stop_weather() {
    stop_falling_weather();
    if (audio_available) net_hooks.audio_play_weather(-1);
}

/// False when the player cancelled; true when a dump was written or the name refused.
bool offer_dump() {
    std::string name = format_to(79, "%s.txt", character_name);
    if (!prompt_string(dump_file_prompt(), name, 79)) {
        Term_park_cursor();
        return false;
    }
    if (name.empty() || name[0] == ' ') return false;
    write_char_dump(name, false);
    return true;
}

void draw_tracks_menu() {
    Term_clear();
    put_text("Your tracks", 2, 0);
    constexpr std::string_view entries[] = {"Character", "Inventory", "Equipments", "Messages",
                                            "Chat messages"};
    // The count must match entries, whose order gives the digits that your_tracks tests.
    for (int i = 0; i < 5; ++i)
        put_text(format_str("(\377y%d\377w) %s", i + 1, entries[i]), 4 + i, 5);
    put_text("Press a number to review or press \377yESC\377w to continue", 10, 0);
    put_text("Command: ", 17, 0);
}

void your_tracks() {
    for (;;) {
        // Drawn afresh on each pass, since the viewer chosen last may have drawn over the menu.
        draw_tracks_menu();
        const Key key = read_key();
        switch (key) {
        case '1':
        case 'C': browse_character_sheet(); break;
        case '2':
        case 'i': cmd_inven(); break;
        case '3':
        case 'e': cmd_equip(); break;
        case '4':
        case ctrl('P'): show_message_recall(); break;
        case '5':
        case ctrl('O'): show_important_message_recall(); break;
        case ctrl('T'): save_screenshot_xhtml("screenshot????", 0); break;
        case ESCAPE:
        case ctrl('Q'): death_screen_active = false; return;
        default: sound_bell(); break;
        }
    }
}

} // namespace

// half is the left part of the field and width the whole. With 16 and 31, a text of 14 characters
// gets 16 - 7 = 9 blanks on the left and 31 - 14 - 9 = 8 on the right. On the tombstone these
// blanks also overwrite the picture beneath the field.
std::string centred(std::string_view text, int half, int width) {
    // A text longer than the field is shown whole, without padding around it.
    const int length = length_of(text);
    const int left = std::max(0, half - (length + 1) / 2);
    const int right = std::max(0, width - length - left);
    return std::string(static_cast<std::size_t>(left), ' ') + std::string(text) +
           std::string(static_cast<std::size_t>(right), ' ');
}

// Splits a cause for rows 15 and 16 of the tombstone. Everything from the first parenthesis on is
// dropped, along with the character before it, taken to be a space: "Killed by a jackal
// (summoned)" becomes "Killed by" and "a jackal".
TombstoneCause tombstone_cause(std::string_view cause, bool winner) {
    std::string text(cause);
    if (const std::size_t paren = text.find('('); paren != npos)
        text.resize(paren == 0 ? 0 : paren - 1);
    if (contains(text, KILLED_BY)) {
        if (text.size() < KILLED_BY_MIN || text.size() > KILLED_BY_MAX) {
            // A comma is the preferred cut: "Killed by a very long named beast, lord of the deep
            // halls" has 57 characters and keeps 33. Without a comma, the first clause word in
            // list order decides, even if another stands earlier in the text.
            if (const std::size_t comma = text.find(','); comma != npos) text.resize(comma);
            else
                for (std::string_view clause :
                     {" that ", " who ", " which ", " whose ", " what ", " of "})
                    if (const std::size_t at = text.find(clause); at != npos) {
                        text.resize(at);
                        break;
                    }
        }
        // The + 1 skips the space after "Killed by". The count runs from the start of the text, so
        // the cause has to begin with those words.
        return {std::string(KILLED_BY), std::string(slice(text, KILLED_BY.size() + 1))};
    }
    if (contains(text, "Committed suicide"))
        return {"", winner ? "Died from ripe old age" : "Committed suicide"};
    return {"", text};
}

void show_tombstone(std::string_view cause) {
    play_tomb_music();
    Term_clear();
    // The picture goes first because the fields are written over it.
    draw_picture();
    const player_type& p = *player_ptr;
    auto name_of = [](const auto* entry) { return entry ? entry->name : std::string(); };
    put_field(6, character_name);
    put_field(7, format_str("the %s %s", name_of(race_entry(birth_choices.race)),
                            name_of(class_entry(birth_choices.pclass))));
    put_field(9, format_str("Lv: %d, Exp: %d", p.lev, p.exp));
    Term_putstr(GOLD_COLUMN, 10, WHOLE_TEXT, TOMB_ATTR,
                centred(format_str("AU: %d", p.au), GOLD_HALF, GOLD_WIDTH));
    put_field(12, depth_in_feet ? format_str("Died on %dft %s", p.wpos.wz * FEET_PER_LEVEL,
                                             location_preposition)
                                : format_str("Died on Lv %d %s", p.wpos.wz, location_preposition));
    put_field(13, place_line());
    const std::time_t now = std::time(nullptr);
    char stamp[26] = {};
    ctime_r(&now, stamp);
    // ctime_r writes 24 characters of date, a newline and a terminator; the cut drops the newline.
    // The buffer starts zeroed, so a failed conversion doesn't print stray bytes.
    put_field(14, std::string_view(stamp).substr(0, 24));
    const TombstoneCause lines = tombstone_cause(cause, p.total_winner != 0);
    if (!lines.first.empty()) put_field(15, lines.first);
    put_field(16, lines.second);
}

void show_death_record(std::string_view cause) {
    {
        // Holds topline_no_msg false just for this block, while the message is shown and '0' is
        // awaited.
        const ScopedValue no_msg(topline_no_msg, false);
        c_msg_format("%s ...Press '0' key to proceed", cause);
        while (read_key() != '0') {
        }
    }
    death_screen_active = true;

    show_tombstone(cause);
    dead_character_name = character_name;
    // drawn makes the prompt and the weather roll happen once; a screenshot or a declined dump
    // comes back here without rolling again.
    for (bool drawn = false;;) {
        if (!drawn) {
            put_text("ESC to quit, 'f' to dump the record or any other key to proceed", 23, 0);
            Term_park_cursor();
            start_weather();
            drawn = true;
        }
        const Key key = read_key();
        // A '0' left over from the acknowledgement must not dismiss the tombstone, and a key of 0
        // doesn't count as an answer either.
        if (key == '0' || key == 0) continue;
        if (key == ctrl('T')) {
            save_screenshot_xhtml("screenshot????", 2);
            continue;
        }
        // These keys skip your_tracks, which the other ways out of the loop lead to.
        if (key == ESCAPE || key == ctrl('Q') || key == 'Q' || key == 'q') {
            stop_weather();
            return;
        }
        if ((key == 'f' || key == 'F') && !offer_dump()) continue;
        stop_weather();
        break;
    }
    your_tracks();
}
