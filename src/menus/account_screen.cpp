// The account page of the options menu and its password change.

#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "menus/options_menu.h"
#include "net/scramble.h"
#include "net/send.h"
#include "screens/account_info.h"
#include "state/account.h"
#include "state/party.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <optional>
#include <string>

namespace {

constexpr int PASSWORD_MIN = 6, PASSWORD_MAX = 15;
constexpr int PASSWORD_COLUMN = 16;
constexpr int OLD_ROW = 6, NEW_ROW = 8, CONFIRM_ROW = 10;
/// Where a refusal stays readable once the account page is drawn again.
constexpr int NOTICE_ROW = 17;

void erase_below_title() {
    for (int row = 1; row < Term_get_size().h; ++row) Term_erase(0, row, REST_OF_ROW);
}

/// One password as the player types it, masked; nothing on ESC.
std::optional<std::string> read_password(int row, int column) {
    std::string password;
    Term_gotoxy(column, row);
    if (!input_line(password, PASSWORD_MAX, INPUT_MASKED)) return std::nullopt;
    return password;
}

/// Forgets a password so that no copy of it lingers in memory.
void wipe(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

void draw_password_page() {
    erase_below_title();
    Term_putstr(0, 1, WHOLE_TEXT, TERM_WHITE, "Change password");
    Term_putstr(2, 3, WHOLE_TEXT, TERM_WHITE,
                format_str<int, int>("Length must be from %d to %d characters", PASSWORD_MIN,
                                     PASSWORD_MAX));
    Term_putstr(2, OLD_ROW, WHOLE_TEXT, TERM_L_WHITE, "Old password:");
    Term_putstr(2, NEW_ROW, WHOLE_TEXT, TERM_L_WHITE, "New password:");
    Term_putstr(2, CONFIRM_ROW, WHOLE_TEXT, TERM_L_WHITE, "Confirm:");
    Term_putstr(3, CONFIRM_ROW + 1, WHOLE_TEXT, TERM_WHITE,
                "(by typing the new password once more)");
}

/// A refusal to show on the account page, or nothing.
std::optional<std::string> change_password() {
    // Account flags that arrive meanwhile wait for the account page: drawn now, they would land
    // on the password fields.
    const ScopedValue<bool> page_hidden(account_page_open, false);
    draw_password_page();
    std::optional<std::string> old_password = read_password(OLD_ROW, PASSWORD_COLUMN);
    if (!old_password) return std::nullopt;
    if (old_password->empty()) {
        c_prt(TERM_YELLOW, "Password must not be empty", NEW_ROW, 2);
        return std::string("Password must not be empty");
    }
    OnScopeExit forget_old([&] { wipe(*old_password); });
    scramble_buffer(*old_password);

    int new_column = PASSWORD_COLUMN;
    for (;;) {
        std::optional<std::string> password = read_password(NEW_ROW, new_column);
        if (!password) return std::nullopt;
        OnScopeExit forget_new([&] { wipe(*password); });
        std::optional<std::string> confirmation = read_password(CONFIRM_ROW, PASSWORD_COLUMN);
        if (!confirmation) return std::nullopt;
        OnScopeExit forget_confirmation([&] { wipe(*confirmation); });
        scramble_buffer(*password);
        scramble_buffer(*confirmation);

        if (*password != *confirmation) {
            // The fields are entered again after the message, which stays whole.
            constexpr std::string_view mismatch = "Passwords don't match!";
            c_prt(TERM_YELLOW, mismatch, NEW_ROW, 2);
            Term_erase(PASSWORD_COLUMN, CONFIRM_ROW, PASSWORD_MAX);
            new_column = 2 + static_cast<int>(mismatch.size()) + 1;
            continue;
        }
        // A server too old for the request never hears of the change: the login keeps the old
        // password then.
        if (Send_change_password(*old_password, *password) == 1) account_password = *password;
        else c_msg_print("\377yFailed to send password change request.");
        return std::nullopt;
    }
}

void draw_account_page(const std::optional<std::string>& notice) {
    erase_below_title();
    Term_putstr(0, 1, WHOLE_TEXT, TERM_WHITE, "Account information");
    if (account_page_open) show_account_info();
    Term_putstr(2, 19, WHOLE_TEXT, TERM_WHITE, "(\377yC\377w) Change account password");
    if (notice) Term_putstr(2, NOTICE_ROW, WHOLE_TEXT, TERM_YELLOW, *notice);
}

} // namespace

void account_screen() {
    const ScopedValue<bool> open(account_page_open, true);
    const ScopedValue<bool> menu(menu_active, true);
    account_flags_known = false;
    Send_account_info_request();
    Term_clear();
    std::optional<std::string> notice;
    for (;;) {
        draw_account_page(notice);
        notice.reset();
        const Key key = read_menu_key();
        if (key == ESCAPE) break;
        if (key == 'C') notice = change_password();
    }
}
