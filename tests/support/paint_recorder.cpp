/*
 * Turns the calls of a terminal's hooks into text lines, kept in the order in which they come. The
 * hooks are lambdas without captures, so they find their list through the active terminal's data
 * pointer, which the constructor aims at the recorder's own vector. The constructor takes over as
 * active terminal and the destructor hands that role back.
 */
#include "support/paint_recorder.h"

#include <utility>

namespace {

std::vector<std::string>& calls_of_active() {
    return *static_cast<std::vector<std::string>*>(active_term->data);
}

std::string at(int x, int y) {
    return std::to_string(x) + ',' + std::to_string(y);
}

} // namespace

PaintRecorder::PaintRecorder(int w, int h) : earlier_(active_term) {
    term_setup(term, w, h);
    term.data = &calls;
    term.action_hook = [](TermAction action, int value) {
        calls_of_active().push_back("action " + std::to_string(action) + ' ' +
                                    std::to_string(value));
        return 0;
    };
    term.cursor_hook = [](int x, int y) { calls_of_active().push_back("cursor " + at(x, y)); };
    term.wipe_hook = [](int x, int y, int n) {
        calls_of_active().push_back("wipe " + at(x, y) + ' ' + std::to_string(n));
    };
    term.tile_hook = [](int x, int y, Attr attr, char32_t ch) {
        calls_of_active().push_back("tile " + at(x, y) + ' ' + colour_attr_to_letter(attr) + ' ' +
                                    std::to_string(ch));
    };
    term.text_hook = [](int x, int y, Attr attr, std::string_view text) {
        calls_of_active().push_back("text " + at(x, y) + ' ' + colour_attr_to_letter(attr) + ' ' +
                                    std::string(text));
    };
    Term_activate(&term);
    // Drops whatever activation itself made the hooks record.
    calls.clear();
}

PaintRecorder::~PaintRecorder() {
    // Comes before term_destroy(), so that active_term does not point at a destroyed terminal.
    Term_activate(earlier_);
    term_destroy(term);
}

std::vector<std::string> PaintRecorder::take() {
    return std::exchange(calls, {});
}
