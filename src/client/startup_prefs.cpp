/*
 * Reads the preference, option and inscription files in layers and asks the two first-start
 * questions. load_startup_prefs() resets the options and visual maps, so it has to come before
 * load_char_prefs(), whose files build on the general ones. The character's layers depend on
 * birth_choices and server_setup, which must be filled by then. Names that come from race, trait,
 * class or character pass through plain_file_name() before they are used as file names.
 */
#include "client/startup_prefs.h"

#include "common/checked.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/term.h"
#include "common/text.h"
#include "frontend/win/settings_file.h"
#include "menus/auto_inscription_files.h"
#include "menus/font_prefs.h"
#include "net/connection.h"
#include "net/send.h"
#include "platform/files.h"
#include "screens/sidebar.h"
#include "state/account.h"
#include "state/auto_inscriptions.h"
#include "state/birth.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <array>
#include <span>
#include <string>

namespace {

/// A pref file named after something the server named.
int read_named_prf(std::string_view name, std::string_view extension) {
    return process_prf_file(plain_file_name(std::string(name) + std::string(extension)));
}

/// The race's, the trait's and the class's files, each while its number is one that the server
/// announced.
template <class Read>
void for_character_kinds(Read read) {
    // A kind is passed over when it has no entry or its number is not below the announced count:
    // with a race_count of 10, race 10 gets no file.
    const birth_choices_type& b = birth_choices;
    if (const race_info* race = race_entry(b.race); race && b.race < server_setup.race_count)
        read(race->name);
    if (const trait_info* trait = trait_entry(b.trait); trait && b.trait < server_setup.trait_count)
        read(trait->name);
    if (const class_info* cls = class_entry(b.pclass); cls && b.pclass < server_setup.class_count)
        read(cls->name);
}

} // namespace

void load_startup_prefs() {
    // Defaults and cleared maps come first, so that nothing set by an earlier login outlasts the
    // files read below.
    reset_options_to_defaults();
    visual_maps.clear();
    process_prf_file("pref.prf");
    process_prf_file("global.opt");
    process_prf_file(format_str("pref-%s.prf", system_name));
    load_font_prefs();
    process_prf_file(format_str("global-%s.opt", system_name));
}

int load_char_prefs() {
    // The character's options are read before Send_options(), so that they are in force when it
    // runs.
    read_named_prf(character_name, ".opt");
    keymap_init();
    show_level_exp();
    Send_options();
    int result = process_prf_file("global.prf");
    for_character_kinds(
        [&result](std::string_view name) { result = read_named_prf(name, ".prf"); });
    // Each read replaces the result of the one before, so a failure in global.prf or a race file
    // does not reach the caller.
    result = read_named_prf(character_name, ".prf");
    if (server_kind_arcade) result = process_prf_file(format_str("arcade-%s.prf", system_name));
    return result;
}

int load_auto_inscription_files() {
    // Without this a second login would add to the inscriptions of the first.
    clear_auto_inscriptions();
    load_auto_inscriptions("global.ins");
    for_character_kinds([](std::string_view name) {
        load_auto_inscriptions(plain_file_name(std::string(name) + ".ins"));
    });
    load_auto_inscriptions(plain_file_name(character_name + ".ins"));
    return 0;
}

bool dir_exists(std::string_view path) {
    return platform::is_directory(path);
}

namespace {

// Inside a line, \377 and a letter switch the colour. The closing \377o or \377y goes back to the
// line's own orange or yellow.
constexpr MenuLine big_map_question[] = {
    {3, TERM_ORANGE, "Do you want \377Gdouble window size\377o aka 'big_map' option?"},
    {5, TERM_YELLOW, "  It is recommended to do this on desktops and normal laptops"},
    {6, TERM_YELLOW, "  but it may not fit on small netbook screens. You can change"},
    {7, TERM_YELLOW, "  this later in-game, in the options menu by pressing \377o= b\377y ."},
    {9, TERM_ORANGE,
     "Press '\377Gy\377o' to double the screen size now, '\377Rn\377o' to not enable."},
};

constexpr MenuLine graphical_fonts_hint[] = {
    {4, TERM_YELLOW, "And one last thing:"},
    {6, TERM_YELLOW, "This game uses letters, numbers and symbols for 'graphics'."},
    {8, TERM_YELLOW, "But if you prefer a more graphical representation,"},
    {9, TERM_YELLOW, "in the game press  \377o=  f\377y  and then look through the fonts"},
    {10, TERM_YELLOW, "by pressing  \377o+\377y  repeatedly. Graphical fonts will come up!"},
};

void show_screen(std::span<const MenuLine> lines) {
    Term_clear();
    draw_menu_lines(lines, 8);
}

} // namespace

bool ask_first_start_options() {
    // Cleared before the first question is drawn, so the questions count as asked from here on.
    first_start_questions = false;
    show_screen(big_map_question);
    Key key = 0;
    while (key != 'y' && key != 'n') key = to_lower(read_key());
    // Only a no is stored here. A yes leaves big_screen alone and is passed to the caller as the
    // result.
    if (key == 'n') big_screen = false;

    show_screen(graphical_fonts_hint);
    // Waits for a key and drops it; `key` must keep the answer to the first question for the
    // return value.
    read_key();
    Term_clear();
    return key == 'y';
}
