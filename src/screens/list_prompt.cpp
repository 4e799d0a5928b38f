/*
 * Asks for keys beside a list that can be put over the saved screen and taken away again, with
 * shown_ keeping each save paired with one restore.
 */
#include "screens/list_prompt.h"

#include "common/term.h"
#include "net/connection.h"
#include "state/options.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"

#include <string>

ListPrompt::ListPrompt(void (*draw)(), bool replay_on_hide) : draw_(draw), replay_(replay_on_hide) {
    if (always_show_lists) show();
}

ListPrompt::~ListPrompt() {
    hide();
    save_mirror_row = save_mirror_col = NO_MIRROR;
}

void ListPrompt::show() {
    if (shown_) return;
    Term_save_screen();
    draw_();
    shown_ = true;
}

void ListPrompt::hide() {
    if (!shown_) return;
    // The screen is back, shown_ cleared and the mirror off before queued network data is
    // processed, so its handlers find the list already gone.
    Term_restore_screen();
    shown_ = false;
    save_mirror_row = save_mirror_col = NO_MIRROR;
    if (replay_) Net_process_queued();
}

void ListPrompt::redraw() {
    if (shown_) draw_();
}

Key ListPrompt::ask(std::string_view question) {
    const std::string text(question.substr(0, LIST_QUESTION_MAX));
    for (;;) {
        Key key = 0;
        prompt_key(text, key);
        if (key != ' ' && key != '*' && key != '?') return key;
        if (shown_) hide();
        else show();
    }
}

bool safe_macros_stop() {
    return topline_in_use && safe_macros;
}

bool bell_and_maybe_stop() {
    sound_bell();
    if (!safe_macros_stop()) return false;
    flush_now();
    return true;
}
