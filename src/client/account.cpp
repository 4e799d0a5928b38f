/*
 * Runs the account screen shown before connecting and, apart from that, makes up random character
 * names. get_account_login draws the screen and loops: the name is asked first, then the password.
 * Escape at the password goes back to the name, while Escape at the name ends the program. The
 * accepted answers are left in account_name and account_password, which also serve as the initial
 * text when a field is asked again. The function also returns when quitting was requested, so a
 * return alone does not mean that both answers were given.
 */
#include "client/creation.h"

#include "common/random.h"
#include "common/report.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/text.h"
#include "script/script_calls.h"
#include "state/audio.h"
#include "state/audio_settings.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <array>

namespace {

constexpr int NAME_ROW = 13, PASSWORD_ROW = 14, FIELD_COL = 15;
constexpr int MAX_FIELD_LENGTH = 15;

constexpr std::array<std::string_view, 6> BANNER{
    "   ____                                ",        "  / ___|__ ___   ___ __ _   _ _ __   ___ ",
    " | |   / _` \\ \\ / / '__| | | | '_ \\ / _ \\",  " | |__| (_| |\\ V /| |  | |_| | | | |  __/",
    "  \\____\\__,_| \\_/ |_|   \\__,_|_| |_|\\___|", "",
};

// Takes the row before the column, the reverse of Term_putstr; mixing up the two compiles without
// complaint.
void put(int row, int col, Attr attr, std::string_view text) {
    Term_putstr(col, row, WHOLE_TEXT, attr, text);
}

void clear_from(int row) {
    for (int y = row; y < Term_get_size().h; ++y) Term_erase(0, y);
}

void draw_account_screen() {
    put(NAME_ROW, 1, TERM_WHITE, "Name        :");
    put(PASSWORD_ROW, 1, TERM_WHITE, "Password    :");
    put(16, 2, TERM_WHITE,
        "Name and password are case-sensitive! Name always starts with upper-case.");
    put(NAME_ROW, FIELD_COL, TERM_L_BLUE, account_name);
    for (int i = 0; i < static_cast<int>(BANNER.size()); ++i)
        put(1 + i, 18, TERM_L_UMBER, BANNER[i]);
    put(9, 2, TERM_WHITE, "Welcome! In order to play, you need to create an account.");
    put(10, 2, TERM_WHITE,
        "If you don't have an account yet, just enter one of your choice. Remember");
    put(11, 2, TERM_WHITE,
        "your name and password. Players may only own one account each at a time.");
    put(18, 2, TERM_WHITE, "If you are new to Cavrune, this guide may prove useful:");
    put(19, 2, TERM_L_BLUE, settings::guide_url);
}

/// The quit hook takes the windows down; doing it here first would leave it without a terminal.
void end_program_from_account_screen() {
    quit_with_message();
}

void ask_name() {
    for (;;) {
        Term_gotoxy(FIELD_COL, NAME_ROW);
        // Editing a copy leaves account_name as it was if Escape is pressed.
        std::string name = account_name;
        if (!input_line(name, MAX_FIELD_LENGTH, INPUT_PLAIN)) {
            end_program_from_account_screen();
            return;
        }
        name = std::string(trim(name));
        // Tested after trimming, so an answer of blanks is asked for again too.
        if (name.empty()) continue;
        name[0] = to_upper(name[0]);
        account_name = name;
        std::string shown = name;
        // Blanks up to the full field width cover the rest of a longer earlier entry: " anna" is
        // stored as Anna and drawn with 11 blanks behind it.
        shown.resize(MAX_FIELD_LENGTH, ' ');
        put(NAME_ROW, FIELD_COL, TERM_L_BLUE, shown);
        clear_from(20);
        return;
    }
}

/// False when Escape asks for the name again.
bool ask_password() {
    for (;;) {
        Term_gotoxy(FIELD_COL, PASSWORD_ROW);
        std::string password = account_password;
        if (!input_line(password, MAX_FIELD_LENGTH, INPUT_MASKED)) return false;
        // No trimming here, unlike the name: blanks count as part of the password.
        if (password.empty()) continue;
        account_password = password;
        // The mask drawn next is only as long as the password, so the old contents have to go
        // first.
        Term_erase(FIELD_COL, PASSWORD_ROW);
        put(PASSWORD_ROW, FIELD_COL, TERM_L_BLUE, std::string(password.size(), 'x'));
        return true;
    }
}

void start_title_audio() {
    if (!audio_available) return;
    // The second track is looked up and tried only when the title track does not start.
    if (!audio_play_music(exec_lua("return get_music_index(\"title\")")))
        audio_play_music(exec_lua("return get_music_index(\"town_generic\")"));
    audio_play_ambient(exec_lua("return get_sound_index(\"ambient_fire\")"));
}

} // namespace

void get_account_login() {
    Term_clear();
    start_title_audio();
    for (;;) {
        draw_account_screen();
        if (password_only_prompt) {
            // Cleared at once, so the name is skipped on one pass only; Escape at the password
            // then leads to the name prompt as usual.
            password_only_prompt = false;
        } else {
            ask_name();
            if (quit_requested) return;
        }
        if (ask_password()) break;
    }
    clear_from(20);
    put(21, 1, TERM_WHITE, "Connecting to server....");
    Term_fresh();
    for (const std::string_view line : {" ", "  ", "====================", "  ", " "})
        message_add(line);
    // These are the rows that draw_account_screen gave the banner; a banner of another height
    // needs this bound changed as well.
    for (int row = 1; row <= 6; ++row) Term_erase(0, row);
}

std::string random_character_name() {
    static constexpr std::array<std::string_view, 65> first{
        "Ab",  "Ac", "Ad",   "Af",  "Agr", "Ast", "As",  "Al", "Adw", "Adr", "Ar",  "B",  "Br",
        "C",   "Cr", "Ch",   "Cad", "D",   "Dr",  "Dw",  "Ed", "Eth", "Et",  "Er",  "El", "Eow",
        "F",   "Fr", "G",    "Gr",  "Gw",  "Gal", "Gl",  "H",  "Ha",  "Ib",  "Jer", "K",  "Ka",
        "Ked", "L",  "Loth", "Lar", "Leg", "M",   "Mir", "N",  "Nyd", "Ol",  "Oc",  "On", "P",
        "Pr",  "R",  "Rh",   "S",   "Sev", "T",   "Tr",  "Th", "V",   "Y",   "Z",   "W",  "Wic"};
    static constexpr std::array<std::string_view, 34> middle{
        "a",   "ae",  "au",  "ao",  "are",  "ale",  "ali", "ay",  "ardo", "e",   "ei",  "ea",
        "eri", "era", "ela", "eli", "enda", "erra", "i",   "ia",  "ie",   "ire", "ira", "ila",
        "ili", "ira", "igo", "o",   "oa",   "oi",   "oe",  "ore", "u",    "y"};
    static constexpr std::array<std::string_view, 70> last{
        "a",     "and",  "b",    "bwyn", "baen",  "bard", "c",     "ctred", "cred", "ch",
        "can",   "d",    "dan",  "don",  "der",   "dric", "dfrid", "dus",   "f",    "g",
        "gord",  "gan",  "l",    "li",   "lgrin", "lin",  "lith",  "lath",  "loth", "ld",
        "ldric", "ldan", "m",    "mas",  "mos",   "mar",  "mond",  "n",     "nydd", "nidd",
        "nnon",  "nwan", "nyth", "nad",  "nn",    "nnor", "nd",    "p",     "r",    "ron",
        "rd",    "s",    "sh",   "seth", "sean",  "t",    "th",    "tha",   "tlan", "trem",
        "tram",  "v",    "vudd", "w",    "wan",   "win",  "wyn",   "wyr",   "wyr",  "wyth"};
    // One part from each list, such as Gal, a and dan for Galadan. An entry listed twice, like ira
    // or wyr, comes up twice as often.
    std::string name(first[rand_below(first.size())]);
    name += middle[rand_below(middle.size())];
    name += last[rand_below(last.size())];
    // The longest parts have 4, 4 and 5 letters, 13 together, so the limit takes effect only if
    // the lists gain much longer entries.
    return cut_to(name, 31);
}
