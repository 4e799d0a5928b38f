/*
 * Shows the main options screen and runs the submenu or command behind each key until ESC or
 * Ctrl-Q. options_menu() takes a snapshot of the options, loops over drawing and act_on_key(), and
 * afterwards applies the changes and sends the options to the server. The search walks the option
 * table and opens the page of each match in turn. File names are asked for on the prompt row,
 * where ESC cancels the command.
 */
#include "menus/options_menu.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "frontend/win/fonts.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_window.h"
#include "menus/audio_menus.h"
#include "menus/font_menu.h"
#include "menus/font_prefs.h"
#include "menus/pack_install.h"
#include "menus/palette_menu.h"
#include "menus/window_flags.h"
#include "net/connection.h"
#include "net/send.h"
#include "screens/option_edits.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/option_effects.h"
#include "ui/option_pages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

#include <array>

namespace {

constexpr int FILE_NAME_MAX = 70;
constexpr int PROMPT_ROW = 23;

// An unknown page gives an empty title.
std::string_view title_of_page(int page) {
    for (const OptionPage& entry : option_pages)
        if (entry.page == page) return entry.title;
    return {};
}

// Rows 12 and 15 are left free here because draw_main_screen() fills them itself: a rule, and the
// mixer line whose hotkey depends on the keymap.
constexpr MenuLine menu_lines[] = {
    {2, TERM_WHITE,
     "(\377y1\377w/\377y2\377w/\377y3\377w/\377y4\377w) User interface options 1/2/3/4"},
    {3, TERM_WHITE, "(\377y5\377w/\377y6\377w)     Audio options"},
    {4, TERM_WHITE, "(\377y7\377w/\377y8\377w/\377y9\377w)   Gameplay options 1/2/3"},
    {5, TERM_WHITE, "(\377yw\377w)       Window flags"},
    {6, TERM_WHITE,
     "(\377yb\377w/\377yM\377w/\377ym\377w)   Toggle/enable/disable big_map option (double "
     "screen height)"},
    {8, TERM_WHITE,
     "(\377os\377w/\377oS\377w)     Save all options & flags / Save to global.opt file "
     "(account-wide)"},
    {9, TERM_WHITE, "(\377ol\377w)       Load all options & flags"},
    {10, TERM_WHITE,
     "(\377oT\377w)       Save current window positions and size to current "
     "config file"},
    {13, TERM_SLATE,
     "The following settings are mostly saved automatically on quitting via CTRL+Q:"},
    {16, TERM_WHITE, "(\377yn\377w/\377yN\377w) Disable/reenable specific sound effects/music"},
    {17, TERM_WHITE, "(\377yf\377w) Window Fonts and Visibility"},
    {18, TERM_WHITE, "(\377yF\377w) Cycle all font sizes at once (can be tapped multiple times)"},
    {19, TERM_WHITE, "(\377yc\377w) Colour palette and colour blindness options"},
    {21, TERM_WHITE, "(\377UA\377w) Account Options"},
    {22, TERM_WHITE,
     "(\377UI\377w) Install sound/music pack from 7z-file you placed in your Cavrune folder"},
    {23, TERM_WHITE, "(\377UU\377w) Update the Cavrune Guide (downloads and reinits the Guide)."},
};

void draw_main_screen() {
    Term_clear();
    Term_putstr(0, 0, WHOLE_TEXT, TERM_L_GREEN,
                "Cavrune options - press '\377y/\377G' to search for an option");
    draw_menu_lines(menu_lines, 2);
    Term_putstr(2, 12, WHOLE_TEXT, TERM_L_DARK, std::string(76, '-'));
    Term_putstr(2, 15, WHOLE_TEXT, TERM_WHITE,
                rogue_like_commands ? "(\377yx\377w/\377yX\377w) Audio mixer (also accessible via "
                                      "CTRL+F hotkey) / Audio pack selector"
                                    : "(\377yx\377w/\377yX\377w) Audio mixer (also accessible via "
                                      "CTRL+U hotkey) / Audio pack selector");
}

/// The file name that the player confirms on the prompt row, or nothing on ESC.
std::optional<std::string> ask_file_name(std::string_view prompt, std::string offered) {
    c_prt(TERM_YELLOW, prompt, PROMPT_ROW, 0);
    // The offered name is edited in place, so pressing Enter at once accepts it unchanged.
    if (!input_line(offered, FILE_NAME_MAX, INPUT_PLAIN)) return std::nullopt;
    return offered;
}

void save_options(std::string_view prompt, std::string offered) {
    const std::optional<std::string> name = ask_file_name(prompt, std::move(offered));
    if (!name) return;
    if (options_dump(*name) != 0)
        c_msg_format<std::string>("\377oCouldn't save the options to '%s'.", *name);
}

/// The character's own option file, under the name that a login reads it by.
std::string own_option_file() {
    return plain_file_name(character_name + ".opt");
}

void load_options() {
    const std::optional<std::string> name = ask_file_name("Load file: ", own_option_file());
    if (!name) return;
    // The file's "W:" lines say anew what each window shows.
    const std::array<std::uint32_t, MAX_WINDOWS> before = window_flags;
    process_prf_file(*name);
    // A file that leaves the flags as they were causes no window update.
    if (window_flags != before) show_window_flag_changes(before);
}

void ask_search() {
    c_prt(TERM_YELLOW, "Enter (partial) option name: ", PROMPT_ROW, 0);
    // Works on a copy, so ESC keeps the previous search text for the next time.
    std::string text = option_search_text;
    if (!input_line(text, OPTION_SEARCH_MAX, INPUT_PLAIN)) return;
    option_search_text = text;
    search_options(option_search_text);
}

/// The position of the row among the shown rows of its page.
int position_in_page(int row) {
    // Counts only the shown rows of the same page that come before this one. If rows 0 and 3 are
    // shown on page 1, row 1 is on page 2 and row 2 is hidden, row 3 has position 1.
    int position = 0;
    for (int i = 0; i < row; ++i)
        if (option_table[i].page == option_table[row].page && option_table[i].shown) ++position;
    return position;
}

/// False when the menu closes.
bool act_on_key(Key key) {
    // The page keys come from the table and are tried first, so a page given a letter used below
    // would hide that command.
    for (const OptionPage& entry : option_pages) {
        if (entry.key != key) continue;
        options_page_menu(entry.page, entry.title);
        return true;
    }
    switch (key) {
    case ESCAPE:
    case ctrl('Q'): return false;
    case '/': ask_search(); break;
    case 'w': window_flags_menu(); break;
    case 'b': set_big_map(BIG_MAP_TOGGLE, false); break;
    case 'M': set_big_map(BIG_MAP_ON, false); break;
    case 'm': set_big_map(BIG_MAP_OFF, false); break;
    case 's':
        save_options("Save to file ('global.opt' for account-wide): ", own_option_file());
        break;
    case 'S': save_options("Save to file 'global.opt' (account-wide): ", "global.opt"); break;
    case 'l': load_options(); break;
    case 'T':
        save_window_positions();
        c_msg_format<std::string>("\377wSaved current configuration to %s.", ini_file_path);
        break;
    case 'x': audio_mixer_menu(); break;
    case 'X': audio_pack_menu(); break;
    case 'n': do_sound_menu(); break;
    case 'N': do_music_menu(); break;
    case 'f': font_menu(); break;
    case 'F': change_font_set(-1); break;
    case 'c': palette_menu(); break;
    case 'A': account_screen(); break;
    case 'I': install_audio_pack(); break;
    case 'U': update_guide(); break;
    default:
        // The bell sounds only for a key that the common handler does not take either.
        if (!handle_common_menu_key(key, 2)) sound_bell();
    }
    return true;
}

} // namespace

// Goes round the table from match to match until the page menu returns false, which ends the
// search.
void search_options(std::string_view text) {
    bool found = false;
    for (int row = 0;; ++row) {
        if (!option_table[row].description) {
            // Without this return a text that matches nothing would send the loop round the table
            // forever.
            if (!found) {
                c_msg_format<std::string_view>("\377yOption '%s' not found.", text);
                return;
            }
            // The loop's increment turns -1 into 0, so the search starts again at the first row.
            row = -1;
            continue;
        }
        const option_entry& option = option_table[row];
        if (!option.shown || !contains_nocase(option.name, text)) continue;
        found = true;
        if (!options_page_menu_at(option.page, title_of_page(option.page), position_in_page(row)))
            return;
    }
}

void options_menu() {
    // Must come before the loop, since the keys there can change options. The call with false
    // after the loop is its counterpart.
    options_snapshot_or_apply(true);
    {
        // The inner block ends the lives of the saved screen and the menu flag before
        // Net_process_queued() runs.
        const SavedScreen screen;
        const ScopedValue<bool> menu(menu_active, true);
        do draw_main_screen();
        while (act_on_key(read_menu_key()));
    }
    Net_process_queued();
    keymap_init();
    options_snapshot_or_apply(false);
    Term_park_cursor();
    Send_options();
    if (custom_font_notice) {
        // Cleared first, so the notice is dealt with once even when the option is off and nothing
        // is printed.
        custom_font_notice = false;
        if (font_map_solid_walls)
            c_msg_print("\377wCustom font loaded. If visuals seem wrong, disable "
                        "'\377yfont_map_solid_walls\377w' in =1.");
    }
}
