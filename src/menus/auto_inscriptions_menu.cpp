/*
 * Shows the auto-inscription table as pages of twenty rules and lets the player change it in
 * place; edits go straight into auto_inscription_table and reach a file only through the save
 * keys. interact_auto_inscriptions() draws the page and loops, handing each key to act(), which
 * changes the table or the cursor and then redraws either the full page or just the rows the
 * cursor left and entered. The cursor position is shared by all the functions here and outlives
 * the menu. Loading, editing and switching force on also run the rules over the inventory; moving
 * a rule or changing its pickup flags does not.
 */
#include "menus/auto_inscriptions_menu.h"

#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "menus/auto_inscription_files.h"
#include "net/connection.h"
#include "screens/chat_line.h"
#include "state/auto_inscriptions.h"
#include "state/items.h"
#include "state/session.h"
#include "ui/auto_pickup.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <string>
#include <utility>

namespace {

// Rules take screen rows 1 to 20, which leaves row 0 for the title and rows 21 to 23 for the key
// help.
constexpr int PAGES = 25, ROWS = 20;
constexpr int MATCH_COLUMN = 5, INSCRIPTION_COLUMN = 62, INVALID_MATCH_COLUMN = 11;
constexpr int FILE_NAME_INPUT_MAX = 70;

struct AutoInscriptionsMenuState {
    // Kept from one opening of the menu to the next.
    int page = 0, row = 0, drawn_row = 0;
};
AutoInscriptionsMenuState auto_inscriptions_menu_state;
// These are references into the one state object, so assigning a fresh state to it resets all
// three without rebinding anything.
auto& page = auto_inscriptions_menu_state.page;
auto& row = auto_inscriptions_menu_state.row;
// The row that shows the cursor mark on screen. It lags behind row until the next drawing and
// means something only while the same page is displayed.
auto& drawn_row = auto_inscriptions_menu_state.drawn_row;

// Table index from 0, while the screen and messages show it plus one: page 2, row 5 gives 45 and
// is shown as 46.
int rule_index() {
    return page * ROWS + row;
}

AutoInscription& current() {
    return auto_inscription_table[rule_index()];
}

// Builds one line with colour codes embedded, each a \377 byte and a letter. An invalid expression
// is shown in red, and destroy outranks pickup when both flags are set.
std::string rule_line(int index, bool cursor) {
    const AutoInscription& r = auto_inscription_table[index];
    const char c = cursor ? '4' : 's';
    std::string match = format_str("\377%c>\377w", c);
    if (r.invalid) match += "\377R";
    match += r.match;
    const char* flag = r.destroy ? "\377RA\377-" : r.pickup ? "\377Ga\377-" : " ";
    // The codes count towards the width of 59 but take no screen column. A valid match has 4 such
    // bytes, so it fills columns 4 to 58, and the inscription starts at column 62. An invalid one
    // has 6, and the two extra spaces make up for that. MATCH_COLUMN and INSCRIPTION_COLUMN must
    // follow any change to this format.
    return format_str("%3d %-59s %s%s\377%c>%s", index + 1, match, flag, r.invalid ? "  " : "", c,
                      "\377y" + r.inscription);
}

void draw_rule(int page_row) {
    const int index = page * ROWS + page_row;
    const AutoInscription& r = auto_inscription_table[index];
    Term_erase(0, page_row + 1);
    Term_putstr(0, page_row + 1, -1, r.force ? TERM_L_BLUE : TERM_WHITE,
                rule_line(index, page_row == row));
}

// Enough when the page stayed the same: the old row loses its mark and the new one gains it. It
// also shows a swap made by move_rule(), since the two swapped rules are just these two rows.
void draw_cursor_rows() {
    draw_rule(drawn_row);
    draw_rule(row);
    drawn_row = row;
}

void draw_all() {
    Term_clear();
    Term_putstr(15, 0, -1, TERM_L_UMBER,
                format_str("*** Current Auto-Inscriptions List, page %d/%d ***", page + 1, PAGES));
    for (int r = 0; r < ROWS; ++r) draw_rule(r);
    drawn_row = row;
    Term_putstr(2, 21, -1, TERM_L_UMBER,
                "(8/2) go up/down, (SPACE/BKSP or p) page down/up, (P) chat-paste, (ESC) exit");
    Term_putstr(2, 22, -1, TERM_L_UMBER,
                "(e,RET/?,h/f/d/c) Edit/Help/Force/Delete/CLEAR ALL, (a) Auto-pickup/destroy");
    Term_putstr(2, 23, -1, TERM_L_UMBER,
                "(w/x) move up/down, (l/s/S) Load/save from/to an '.ins' / 'global.ins' file");
}

// Goes over every slot, equipment as well as pack.
void apply_to_inventory() {
    for (int slot = 0; slot < INVEN_TOTAL; ++slot) apply_auto_inscription(slot, false);
}

// Wraps around the whole list: from page 0, row 0 it goes to page 24, row 19, which is rule 500.
void cursor_up() {
    if (row > 0) --row;
    else {
        row = ROWS - 1;
        page = page == 0 ? PAGES - 1 : page - 1;
    }
}

void cursor_down() {
    if (row < ROWS - 1) ++row;
    else {
        row = 0;
        page = page == PAGES - 1 ? 0 : page + 1;
    }
}

/// Leading and trailing '#' say nothing; "#" and "!#" alone mean every item.
std::string clean_match(std::string text) {
    if (text == "#" || text == "!#") return text;
    // Reached by text such as "##": with nothing but '#' left, the match becomes empty. Otherwise
    // "##Rod#Healing#" becomes "Rod#Healing", as the inner '#' is a wildcard and stays.
    const std::size_t first = text.find_first_not_of('#');
    if (first == std::string::npos) return {};
    text.erase(0, first);
    text.erase(text.find_last_not_of('#') + 1);
    return text;
}

// Edits the match and then the inscription, drawing over the rule's own line. Leaving at the first
// prompt changes nothing in the rule; leaving at the second keeps the new match with the old
// inscription. The prompts leave the line half drawn, so the caller has to redraw the page.
void edit_rule() {
    const int screen_row = row + 1;
    AutoInscription& rule = current();
    Term_putstr(4, screen_row, -1, TERM_L_GREEN, std::string(55, ' '));
    Term_gotoxy(MATCH_COLUMN, screen_row);
    std::string match = rule.match;
    if (!input_line(match, static_cast<int>(AUTO_MATCH_MAX), INPUT_PLAIN)) return;
    match = clean_match(match);
    Term_putstr(4, screen_row, -1, TERM_L_GREEN, std::string(55, ' '));
    Term_putstr(MATCH_COLUMN, screen_row, -1, TERM_WHITE, match);
    rule.match = match;
    if (!match.empty() && match.front() == '$') {
        // The mark is stored with the rule, and the expression is kept as typed so that the player
        // can correct it.
        rule.invalid = !auto_inscription_valid(match);
        if (rule.invalid) {
            c_msg_format("\377oInvalid regular expression in auto-inscription #%d.",
                         rule_index() + 1);
            Term_putstr(INVALID_MATCH_COLUMN, screen_row, -1, TERM_L_RED, match);
        }
    } else {
        // A plain match cannot be an invalid expression: an old mark would only mislead.
        rule.invalid = false;
    }
    Term_putstr(INSCRIPTION_COLUMN - 1, screen_row, -1, TERM_L_GREEN,
                std::string(AUTO_INSCRIPTION_MAX, ' '));
    Term_gotoxy(INSCRIPTION_COLUMN, screen_row);
    std::string inscription = rule.inscription;
    const bool entered =
        input_line(inscription, static_cast<int>(AUTO_INSCRIPTION_MAX), INPUT_PLAIN);
    if (entered) rule.inscription = inscription;
    // Runs even when the second prompt was left, because the new match is already in the table.
    apply_to_inventory();
    // Moves on only after a complete entry, so that rules can be typed one after another.
    if (entered) cursor_down();
}

// Steps through none, pickup, pickup with destroy, and back to none. A rule with destroy alone
// also goes to none.
void cycle_flags() {
    AutoInscription& r = current();
    if (!r.pickup && !r.destroy) r.pickup = true;
    else if (r.pickup && !r.destroy) r.destroy = true;
    else {
        r.pickup = false;
        r.destroy = false;
    }
}

// Swaps the rule with its neighbour and takes the cursor along, across a page edge if need be. A
// move past either end of the table is refused, so moving up from the first rule does not wrap.
void move_rule(int by) {
    const int from = rule_index(), to = from + by;
    if (to < 0 || to >= AUTO_INSCRIPTION_RULES) return;
    std::swap(auto_inscription_table[from], auto_inscription_table[to]);
    if (by < 0) cursor_up();
    else cursor_down();
}

void paste_rule() {
    const AutoInscription& r = current();
    const char* flag = r.destroy ? "\377RA\377s" : r.pickup ? "\377Ga\377s" : " ";
    send_chat_message(format_str("\377sAuto-inscription %3d: %s%s<%s\377s>", rule_index() + 1,
                                 "\377s<\377w" + r.match + "\377s>", flag,
                                 "\377y" + r.inscription));
}

enum class FileAction { load, save, save_global };

void file_dialog(FileAction action) {
    for (int y = 21; y < Term_get_size().h; ++y) Term_erase(0, y);
    // Indexed by FileAction, so the titles must stay in the order of its enumerators.
    static constexpr const char* TITLES[] = {
        "*** Load an .ins file ***", "*** Save an .ins file ('global.ins' for account-wide) ***",
        "*** Save to account-wide 'global.ins' file ***"};
    Term_putstr(0, 22, -1, TERM_L_GREEN, TITLES[static_cast<int>(action)]);
    Term_putstr(0, 23, -1, TERM_WHITE, "File: ");
    std::string name =
        action == FileAction::save_global ? "global.ins" : format_str("%s.ins", character_name);
    Term_gotoxy(6, 23);
    if (!input_line(name, FILE_NAME_INPUT_MAX, INPUT_PLAIN)) return;
    if (action == FileAction::load) {
        load_auto_inscriptions(name);
        // Loaded rules should show on the items at once, as after an edit.
        apply_to_inventory();
    } else save_auto_inscriptions(name);
}

// Takes over the whole screen until a key is pressed; act() then draws the list again.
void help_screen() {
    Term_clear();
    struct Line {
        int row;
        Attr attr;
        const char* text;
    };
    static constexpr Line LINES[] = {
        {0, TERM_WHITE,
         "Editing item name matches (left column) and applied inscription (right column):"},
        {2, TERM_YELLOW, "Editing item name matches:"},
        {3, TERM_WHITE, "The item name you enter is used as a partial match."},
        {4, TERM_WHITE, "You can use '#' as wildcards, eg \"Rod#Healing\"."},
        {5, TERM_WHITE, "If you prefix a line with '$' the string will be interpreted as regexp."},
        {6, TERM_WHITE, "In a regexp string, the '#' will no longer have a wildcard function."},
        {7, TERM_WHITE, "Regular expressions are parsed case-insensitively."},
        {9, TERM_YELLOW, "Editing item inscriptions to be applied:"},
        {10, TERM_WHITE, "No special rules here, it works the same as manual inscriptions."},
        {11, TERM_WHITE, "So you could even specify \"@@\" if you want a power-inscription."},
        {12, TERM_WHITE, "Press 'f' to toggle force-inscribing, which will overwrite an existing"},
        {13, TERM_WHITE, "Inscription always. Otherwise just trivial ones, eg discount tags."},
        {14, TERM_WHITE, "A light blue inscription index number indicates forced-mode."},
        {16, TERM_YELLOW, "Troubleshooting:"},
        {17, TERM_WHITE, "The auto-inscription menu tries to merge all applicable .ins files:"},
        {18, TERM_WHITE, "global.ins, <race>.ins, <trait>.ins, <class>.ins, <charname>.ins."},
        {19, TERM_WHITE, "So if you have 'ghost' inscriptions popping up, look for these files"},
        {20, TERM_WHITE, "and modify/delete them as you see fit. The 'cleanest' result will"},
        {21, TERM_WHITE, "occur if you delete all .ins files except for <charname>.ins."},
    };
    for (const Line& l : LINES) Term_putstr(0, l.row, -1, l.attr, l.text);
    Term_putstr(25, 23, -1, TERM_L_BLUE, "(Press any key to go back)");
    read_menu_key();
}

/// What a key does; false when the menu closes.
bool act(Key key) {
    const int before = page;
    // A full redraw is the default, since most keys change the page, the flags or the area below
    // the list. Cursor keys and moves need it only when the page changed, because drawn_row then
    // belongs to a page no longer shown.
    bool whole = true;
    switch (key) {
    case '8':
        cursor_up();
        whole = page != before;
        break;
    case '2':
        cursor_down();
        whole = page != before;
        break;
    case ' ':
    case '3':
    case 'n': page = page == PAGES - 1 ? 0 : page + 1; break;
    case KEY_BACKSPACE:
    case '9':
    case 'p': page = page == 0 ? PAGES - 1 : page - 1; break;
    case '7': page = 0, row = 0; break;
    case '1': page = PAGES - 1, row = 0; break;
    case 'e':
    case KEY_ENTER:
    case '\n':
    case '6': edit_rule(); break;
    case 'a': cycle_flags(); break;
    case 'f':
        current().force = !current().force;
        // Only switching force on can change an item that already has an inscription, so switching
        // it off applies nothing.
        if (current().force) apply_to_inventory();
        break;
    // Empties the rule in place; the rules after it keep their numbers.
    case 'd': current() = {}; break;
    case 'c':
        clear_auto_inscriptions();
        page = 0, row = 0;
        break;
    case 'w':
        move_rule(-1);
        whole = page != before;
        break;
    case 'x':
        move_rule(1);
        whole = page != before;
        break;
    case 'P':
        paste_rule();
        whole = false;
        break;
    case 'l': file_dialog(FileAction::load); break;
    case 's': file_dialog(FileAction::save); break;
    case 'S': file_dialog(FileAction::save_global); break;
    case '?':
    case 'h': help_screen(); break;
    case ':':
        cmd_message();
        // The list is still open after the chat prompt, so the flag is set again whatever the
        // prompt left in it.
        menu_active = true;
        break;
    case ctrl('T'):
        save_screenshot_xhtml("screenshot????", 2);
        whole = false;
        break;
    case ESCAPE: return false;
    default: sound_bell(); break;
    }
    if (whole) draw_all();
    else draw_cursor_rows();
    return true;
}

} // namespace

void interact_auto_inscriptions() {
    Term_save_screen();
    menu_active = true;
    // Runs on every way out of the function. The screen is restored before the queued network data
    // is handled, so that anything drawn by it is not overwritten by the restore, and menu_active
    // stays true until that is done.
    const OnScopeExit closing([] {
        Term_restore_screen();
        Net_process_queued();
        menu_active = false;
    });
    draw_all();
    for (;;) {
        Term_park_cursor();
        // Set before each key, so that what a prompt did to it does not carry over to the next
        // one.
        inkey_mode_bytes.command = true;
        if (!act(read_key())) return;
    }
}

void reset_auto_inscriptions_menu_state() {
    auto_inscriptions_menu_state = {};
}
