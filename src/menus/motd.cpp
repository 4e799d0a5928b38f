#include "menus/motd.h"

#include "common/term.h"
#include "platform/clock.h"
#include "state/pending.h"

void show_motd(int delay) {
    const SavedScreen saved;
    Term_clear();
    for (int row = 0; row < MOTD_LINES; ++row)
        Term_putstr(0, row, WHOLE_TEXT, TERM_WHITE, server_setup.motd[row]);
    Term_fresh();
    platform::sleep_milliseconds(delay * 10);
    while (read_key() == 0) {
    }
}
