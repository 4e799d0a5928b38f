/*
 * Plays a test's script against code that waits for keys. Typed keys and look-in steps share one
 * queue, and each wait event takes one entry from its front: a key step fills the terminal's key
 * queue, another runs the test's own code. The hook finds its object through the active terminal's
 * data pointer. Rows and colours are read straight from the cells.
 */
#include "support/test_terminal.h"

#include "platform/clock.h"

#include <stdexcept>

namespace {
/// Enough for a timed wait of a minute that polls every millisecond.
constexpr int MAX_FRUITLESS_WAITS = 60'000;
} // namespace

TestTerminal::TestTerminal(int w, int h, int window) : window_(window) {
    term_setup(term, w, h);
    term.data = this;
    term.drawn_cursor = true;
    term.clear_without_full_redraw = true;
    term.blank_attr = TERM_WHITE;
    term.action_hook = on_action;
    window_terms.at(window) = &term;

    // Term_clear() works on the active terminal, so a side window is active just long enough to be
    // cleared.
    term_type* const earlier = active_term;
    Term_activate(&term);
    Term_clear();
    if (window != 0) Term_activate(earlier);
}

TestTerminal::~TestTerminal() {
    window_terms.at(window_) = nullptr;
    term_destroy(term);
}

void TestTerminal::type(std::string_view keys) {
    for (const Key key : keys) type_at_once({&key, 1});
}

void TestTerminal::type_at_once(std::string_view keys) {
    // Copies the keys, because the step runs after the caller's view may have ended.
    then([this, keys = std::string(keys)] {
        term.key_queue.insert(term.key_queue.end(), keys.begin(), keys.end());
    });
}

void TestTerminal::then(std::function<void()> step) {
    script_.push_back(std::move(step));
}

std::string TestTerminal::row(int y) const {
    std::string text;
    for (int x = 0; x < term.w; ++x) {
        const char32_t ch = term.screen.at(x, y).ch;
        text += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string TestTerminal::text() const {
    std::string text;
    for (int y = 0; y < term.h; ++y) text += row(y) + '\n';
    return text;
}

std::string TestTerminal::colours(int x, int y, int n) const {
    std::string letters;
    for (int i = 0; i < n; ++i) letters += colour_attr_to_letter(term.screen.at(x + i, y).attr);
    return letters;
}

int TestTerminal::on_action(TermAction action, int value) {
    auto& self = *static_cast<TestTerminal*>(active_term->data);
    switch (action) {
    case TERM_ACTION_EVENT: self.on_wait(); return 0;
    case TERM_ACTION_BELL: ++self.bells; return 0;
    case TERM_ACTION_DELAY: platform::sleep_milliseconds(value); return 0;
    default: return 1;
    }
}

void TestTerminal::on_wait() {
    if (!term.screen.cursor_off && term.screen.cursor_visible) ++waits_with_cursor;
    if (script_.empty()) {
        if (++fruitless_waits_ > MAX_FRUITLESS_WAITS)
            throw std::runtime_error("The program waits for a key that no one types:\n" + text());
        return;
    }
    // The limit applies to waits in a row, so each step starts the count again.
    fruitless_waits_ = 0;
    const auto step = std::move(script_.front());
    // Taken off before it runs, so a step that itself waits gets the next one.
    script_.pop_front();
    step();
}
