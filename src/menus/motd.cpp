/*
 * Draws the server's lines from row 0 on the cleared window, sleeps for the delay and then waits
 * until a key reads as nonzero.
 */
#include "menus/motd.h"

#include <algorithm>
#include <string_view>

#include "common/term.h"
#include "net/connection.h"
#include "net/send.h"
#include "platform/clock.h"
#include "state/message_log.h"
#include "state/options.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

void show_motd(int delay) {
    const SavedScreen saved;
    Term_clear();
    for (int row = 0; row < MOTD_LINES; ++row) {
        const auto& line = server_setup.motd[row];
        // The text ends at the first NUL, or fills the whole line if there is none.
        const std::string_view text(line.data(), std::ranges::find(line, '\0') - line.begin());
        Term_putstr(0, row, WHOLE_TEXT, TERM_WHITE, text);
    }
    Term_fresh();
    platform::sleep_milliseconds(delay * 10);
    while (read_menu_key() == 0) {
    }
}
