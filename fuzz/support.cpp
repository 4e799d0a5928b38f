#include "support.h"

#include "client/main_loop.h"
#include "common/keys.h"
#include "common/report.h"
#include "common/term.h"
#include "handlers/receive.h"
#include "net/dispatch.h"
#include "net/sockbuf.h"
#include "platform/clock.h"
#include "state/windows.h"
#include "subjects.h"
#include "support/test_folders.h"
#include "wiring.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

namespace fuzz {
namespace {

/// Keys after the last scripted one that count as a hang: far more than any stack of menus and
/// prompts needs to close.
constexpr int MAX_ESCAPE_WAITS = 2000;
constexpr char ESCAPE = 0x1B;
constexpr int OTHER_KEY_EVERY = 32;

std::deque<char> keys;
int escape_waits = 0;
term_type main_term;

/// A single poll finds no key, as a player types none in that instant; a program that polls again
/// is waiting for one.
constexpr int POLLS_PER_KEY = 2;
/// The value of an event action that only polls, as the terminal passes it.
constexpr int EVENT_POLL = 0;
int polls = 0;

int on_action(TermAction action, int value) {
    if (action != TERM_ACTION_EVENT) return action == TERM_ACTION_BELL ? 0 : 1;
    if (!main_term.key_queue.empty()) return 0;
    if (value == EVENT_POLL && ++polls < POLLS_PER_KEY) return 0;
    polls = 0;
    if (!keys.empty()) {
        main_term.key_queue.push_back(keys.front());
        keys.pop_front();
        return 0;
    }
    if (++escape_waits > MAX_ESCAPE_WAITS) {
        std::fputs("A key wait that Escape, n and the end of a literal stretch do not end.\n",
                   stderr);
        std::abort();
    }
    // Now and then a key besides Escape, as a player would press: 'n' for a question that
    // insists on yes or no, and the key that closes a stretch of keys kept from macros.
    Key key = ESCAPE;
    if (escape_waits % OTHER_KEY_EVERY == 0)
        key = escape_waits % (2 * OTHER_KEY_EVERY) == 0 ? LITERAL_BRACKET_KEY : 'n';
    main_term.key_queue.push_back(key);
    return 0;
}

/// The connection's buffers with no socket behind them, and the handlers that read them.
void connect_buffers() {
    for (Sockbuf* buffer : {&rbuf, &wbuf, &qbuf})
        if (Sockbuf_init(*buffer, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE) != 0)
            std::abort();
    install_receive_handlers();
}

} // namespace

void start_program() {
    static bool started = false;
    if (started) return;
    started = true;
    // The program's clock stands still but for its own sleeps, which pass at once: a wait for a
    // key or for the server takes no real time, and a timeout still comes after as many polls.
    static const platform::ManualClock clock;
    wire_layers();
    quit_deferred = true;
    message_hook = [](std::string_view) {};
    static TestFolders folders;
    // No outside program starts: neither a browser nor the desktop's opener is found.
    setenv("PATH", (folders.root() + "/no-programs").c_str(), 1);

    term_setup(main_term, SCREEN_COLS, SCREEN_ROWS);
    main_term.drawn_cursor = true;
    main_term.clear_without_full_redraw = true;
    main_term.blank_attr = TERM_WHITE;
    main_term.action_hook = on_action;
    window_terms.at(0) = &main_term;
    Term_activate(&main_term);

    connect_buffers();
}

void script_keys(std::string_view more) {
    keys.assign(more.begin(), more.end());
    escape_waits = 0;
    polls = 0;
}

bool queue_next_key() {
    if (keys.empty()) return false;
    main_term.key_queue.push_back(keys.front());
    keys.pop_front();
    return true;
}

void begin_input() {
    // Each input plays a new character, as after a relogin, on a connection of its own.
    reset_for_relogin();
    connect_buffers();
    quit_requested = false;
    client_state = ClientState::playing;
    main_term.key_queue.clear();
    Term_activate(&main_term);
    Term_clear();
}

Split split_by_length_byte(std::span<const std::uint8_t> input) {
    if (input.empty()) return {};
    const std::string_view all = as_text(input.subspan(1));
    const std::size_t n = std::min<std::size_t>(input[0], all.size());
    return {all.substr(0, n), all.substr(n)};
}

std::string_view as_text(std::span<const std::uint8_t> input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

} // namespace fuzz
