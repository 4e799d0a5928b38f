/*
 * Paints the account page at fixed rows from the bits of the global account_flags and from
 * player_ptr. put_line() clears a row before writing it, so the page can be drawn over itself.
 * show_account_info() does not wait for the server: until account_flags_known is set it puts a
 * placeholder in row 3, and show_account_info_if_open() runs the same drawing again later.
 */
#include "screens/account_info.h"

#include "common/colours.h"
#include "common/term.h"
#include "state/account.h"
#include "state/party.h"
#include "state/player.h"

#include <optional>
#include <span>
#include <string_view>

namespace {

constexpr int TEXT_COLUMN = 2;

struct AccountLine {
    std::uint16_t flag;
    std::string_view text;
    Attr attr;
};

// Each row shows the first line whose flag the account has.
constexpr AccountLine rank_lines[] = {
    {ACCOUNT_ADMIN, "Your account is an administrator.", TERM_BLUE},
    {ACCOUNT_EXTRA_RESTRICTED, "Your account is extra-restricted.", TERM_ORANGE},
    {ACCOUNT_RESTRICTED, "Your account is restricted.", TERM_YELLOW},
    {ACCOUNT_EXTRA_PRIVILEGED, "Your account is extra-privileged.", TERM_L_BLUE},
    {ACCOUNT_PRIVILEGED, "Your account is privileged.", TERM_L_BLUE},
};
// The order is the priority: an account with both ACCOUNT_PVP_PENALTY and ACCOUNT_PVP gets the red
// line alone.
constexpr AccountLine pvp_lines[] = {
    {ACCOUNT_PVP_PENALTY, "Your account is not allowed under penalty to PvP.", TERM_RED},
    {ACCOUNT_NO_PVP, "Your account cannot participate in PvP.", TERM_WHITE},
    {ACCOUNT_PVP, "Your account may participate in PvP.", TERM_SLATE},
};
constexpr AccountLine silence_lines[] = {
    {ACCOUNT_SILENCED, "Your account is silenced.", TERM_ORANGE},
    {ACCOUNT_PARTIALLY_SILENCED, "Your account is partially silenced.", TERM_YELLOW},
};

// Erasing first keeps the tail of a longer text from showing behind a shorter one.
void put_line(int row, int column, Attr attr, std::string_view text) {
    Term_erase(column, row, REST_OF_ROW);
    Term_gotoxy(column, row);
    Term_addstr(WHOLE_TEXT, attr, text);
}

// An account with none of the flags gets no line, and the row is left untouched.
void put_first_that_applies(int row, std::span<const AccountLine> lines) {
    for (const AccountLine& line : lines) {
        if (!(account_flags & line.flag)) continue;
        put_line(row, TEXT_COLUMN, line.attr, line.text);
        return;
    }
}

} // namespace

void show_account_info() {
    if (!account_flags_known) {
        put_line(3, TEXT_COLUMN, TERM_SLATE, "Retrieving data...");
    } else {
        if (account_flags & ACCOUNT_NOT_VALIDATED)
            put_line(3, TEXT_COLUMN, TERM_YELLOW, "Your account hasn't been validated.");
        else put_line(3, TEXT_COLUMN, TERM_L_GREEN, "Your account is valid.");
        put_first_that_applies(4, rank_lines);
        put_first_that_applies(5, pvp_lines);
        put_first_that_applies(6, silence_lines);
    }
    // Drawn in both cases, as it needs player_ptr and not the account flags.
    put_line(10, 0, TERM_WHITE, "Account-based character information:");
    if (player_ptr->admin_dm)
        put_line(12, TEXT_COLUMN, TERM_BLUE, "Dungeon Master                 ");
    else if (player_ptr->admin_wiz)
        put_line(12, TEXT_COLUMN, TERM_BLUE, "Dungeon Wizard                 ");
    else put_line(12, TEXT_COLUMN, TERM_L_GREEN, "Player character               ");
    Term_park_cursor();
}

// Without this test a late packet would paint the page over another screen.
void show_account_info_if_open() {
    if (account_page_open) show_account_info();
}
