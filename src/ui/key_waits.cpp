// The timed waits of playing macros, the input flush and the bells.

#include "audio/hooks.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "net/timing.h"
#include "platform/clock.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/prompts.h"

#include <string_view>

namespace {

constexpr int NO_SOCKET = -1;
// One millisecond, the same as the sleep without a connection, so a wait checks its end conditions
// again after short passes.
constexpr int SPINNER_POLL_MICROSECONDS = 1000;
constexpr std::string_view spinner_frames = "-\\|/";

term_type* main_term() {
    return window_terms[0] ? window_terms[0] : active_term;
}

Key poll_key() {
    return Term_read_key(KeyWait::poll, KeyUse::take);
}

constexpr int SPINNER_FRAME_MILLISECONDS = 100;

// The frame changes every 100 ms and wraps after four: at 250 ms the index is 2 ('|'), at 400 ms
// it is 0 again ('-').
void draw_spinner(std::int64_t elapsed) {
    const int x = active_term->w - 1;
    Term_putch(x, 0, TERM_WHITE,
               spinner_frames[(elapsed / SPINNER_FRAME_MILLISECONDS) % spinner_frames.size()]);
}

void erase_spinner() {
    Term_erase(active_term->w - 1, 0, 1);
}

// Three things end a wait: the time is up, wait_abort is set, or reply_code no longer holds
// AWAITING_REPLY. A length of 0 ends before the first pass.
bool wait_goes_on(std::int64_t start, int milliseconds) {
    return platform::milliseconds() - start < milliseconds && !wait_abort &&
           reply_code == AWAITING_REPLY;
}

void spinner_pass(int socket, std::int64_t start) {
    draw_spinner(platform::milliseconds() - start);
    animate_colours();
    if (socket == NO_SOCKET) {
        // serve_connection() does not run on this path, so the ticks and the screen are updated
        // here, and the sleep keeps the loop from spinning.
        update_ticks();
        Term_fresh();
        platform::sleep_milliseconds(1);
        return;
    }
    serve_connection(SPINNER_POLL_MICROSECONDS);
    // A connection that ended meanwhile (a death, say) has nothing left to wait for.
    if (Net_fd() == NO_SOCKET) wait_abort = true;
    else if (!quitting) upcalls.refresh_subwindows();
}

} // namespace

// Polls no keys itself. While wait_in_progress is set, a read_key() that returns during the wait
// sets wait_abort and so ends it. The flag is cleared only after the loop, so that an abort does
// not carry over into the next wait.
void wait_with_spinner(int milliseconds) {
    wait_in_progress = true;
    reply_code = AWAITING_REPLY;
    const std::int64_t start = platform::milliseconds();
    const int socket = Net_fd();
    while (wait_goes_on(start, milliseconds)) spinner_pass(socket, start);
    erase_spinner();
    wait_in_progress = false;
    wait_abort = false;
}

void wait_with_spinner_skippable(int milliseconds) {
    wait_in_progress = true;
    reply_code = AWAITING_REPLY;
    const std::int64_t start = platform::milliseconds();
    const int socket = Net_fd();
    // Held by reference, so that the queue emptied here is the one refilled at the end.
    term_type& term = *main_term();
    // The front end's keys arrive in a fresh queue, so that the macro's rest stays apart.
    KeyQueue set_aside = std::exchange(term.key_queue, {});
    bool by_key = false;

    while (wait_goes_on(start, milliseconds)) {
        const Key key = poll_key();
        if (key == ' ') {
            by_key = true;
            break;
        }
        if (key == ESCAPE) {
            by_key = true;
            // Both queues must go: this one holds the macro's rest and the keys typed before ESC,
            // the other those that came after it. The merge below then leaves nothing.
            set_aside.clear();
            term.key_queue.clear();
            break;
        }
        // Other keys line up behind the macro's rest: with "ab" set aside, a typed "x" comes out
        // after "b".
        if (key != 0) set_aside.push_back(key);
        spinner_pass(socket, start);
    }
    // Whatever arrived meanwhile follows the set-aside keys.
    set_aside.insert(set_aside.end(), term.key_queue.begin(), term.key_queue.end());
    term.key_queue = std::move(set_aside);

    erase_spinner();
    wait_in_progress = false;
    if (!by_key) wait_abort = false;
}

// ---- Flushing and bells

void show_held_prompt() {
    if (!keep_topline || topline_prompt.empty()) return;
    Term_erase(0, 0, REST_OF_ROW);
    Term_putstr_unmirrored(0, 0, WHOLE_TEXT, TERM_WHITE, topline_prompt);
    topline_in_use = false;
    // Emptied so that a second call, such as a flush after the macro's end key, draws nothing.
    topline_prompt.clear();
}

// Only marks the flush; the next read_key() carries it out before it reads.
void flush_later() {
    flush_pending = true;
}

namespace {

void end_macro_playback() {
    flush_pending = false;
    // Must be tested before macro_running is cleared below. Without a playing macro the held
    // prompt is dropped undrawn.
    if (macro_running) show_held_prompt();
    else topline_prompt.clear();
    key_after_macro_end = false;
    macro_running = false;
    key_literal = false;
    key_skip_sequence = false;
    key_discard = false;
}

} // namespace

void flush_now() {
    end_macro_playback();
    Term_flush_keys();
}

void flush_after_pass() {
    end_macro_playback();
    Term_flush_queued_keys();
}

void macro_state_reset() {
    key_after_macro_end = false;
    // With no first key marked, expand_macros() hands every key back unexpanded until the table is
    // filled again.
    macro_first_key.fill(0);
    macro_running = false;
    wait_in_progress = false;
    wait_abort = false;
    macro_skip_state = SKIP_NONE;
    key_skip_sequence = false;
    key_literal = false;
    key_discard = false;
    flush_pending = false;
}

namespace {

void ring_terminal_bell() {
    if (!quiet_os) Term_action(TERM_ACTION_BELL);
}

} // namespace

// Leaves the same marks as sound_bell(), but makes no sound.
void refresh_and_flush_later() {
    Term_fresh();
    flush_pending = true;
    if (macro_running) macro_bell_rung = true;
    if (topline_in_use) safe_macro_bell = true;
}

void sound_bell() {
    Term_fresh();
    // With ring_bell off nothing sounds, yet the flush and the marks below still happen. The
    // terminal bell is the fallback when no sound was played.
    if (ring_bell && !play_bell_sound()) ring_terminal_bell();
    flush_pending = true;
    if (macro_running) macro_bell_rung = true;
    if (topline_in_use) safe_macro_bell = true;
}

int sound_page() {
    // Turning audio_paging off selects the terminal bell, not silence.
    if (!audio_paging || !play_page_sound()) ring_terminal_bell();
    return 1;
}

int sound_warning() {
    if (!play_warning_sound()) ring_terminal_bell();
    return 1;
}

int sleep_usec(int microseconds) {
    // Whole milliseconds only: 1500 gives 1, and 999 gives 0.
    Term_action(TERM_ACTION_DELAY, microseconds / 1000);
    return 0;
}

void cursor_to(int row, int column) {
    // Term_gotoxy() takes x first, so the arguments swap.
    Term_gotoxy(column, row);
}
