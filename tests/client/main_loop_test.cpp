#include "client/main_loop.h"

#include "common/report.h"
#include "common/term.h"
#include "net/connection.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "support/paint_recorder.h"
#include "support/test_terminal.h"
#include "ui/macros.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr char PKT_SEARCH = 84;

/// Both ends of a TCP connection over the loopback, as the game socket needs.
struct LoopbackPair {
    int ours = -1, theirs = -1;

    LoopbackPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        ours = platform::create_client_socket("127.0.0.1", ntohs(address.sin_port));
        theirs = accept(listener, nullptr, nullptr);
        close(listener);
    }
    ~LoopbackPair() {
        if (theirs >= 0) close(theirs);
    }
};

/// Plays the main loop against a server that reads what the client sends first (waiting at most
/// five seconds for it) and then leaves, which ends the loop. What the server read.
std::string first_bytes_sent(LoopbackPair& pair) {
    std::string first_read;
    std::thread server([&] {
        pollfd wait{pair.theirs, POLLIN, 0};
        if (poll(&wait, 1, 5000) == 1) {
            char bytes[64];
            const ssize_t n = read(pair.theirs, bytes, sizeof bytes);
            first_read.assign(bytes, n > 0 ? n : 0);
        }
        close(pair.theirs);
        pair.theirs = -1;
    });
    // The server's leaving ends the program, which the hook turns into something to catch.
    quit_hook = [](QuitText) { throw std::runtime_error("quit"); };
    EXPECT_THROW(run_main_loop(), std::runtime_error);
    quit_hook = nullptr;
    server.join();
    return first_read;
}

TEST(MainLoop, EveryWaitingCommandGoesOutInOnePass) {
    TestTerminal terminal;
    LoopbackPair pair;
    ASSERT_EQ(Net_init(pair.ours), 0);
    client_state = ClientState::playing;
    keymap_init();
    for (int i = 0; i < 10; ++i) Term_queue_key('s');

    EXPECT_EQ(first_bytes_sent(pair), std::string(10, PKT_SEARCH));
    EXPECT_TRUE(terminal.term.key_queue.empty());
    Net_close();
}

TEST(MainLoop, AKeyTypedJustAfterThePassReadItsLastIsTheNextPassCommand) {
    TestTerminal terminal;
    // The pass's last read finds no key, and the window system gets one right after: whatever
    // handles window events next, the end of this pass or the next pass's read, hands it over.
    enum class Typed { not_yet, waiting, handed_over };
    static Typed typed;
    typed = Typed::not_yet;
    terminal.term.action_hook = [](TermAction action, int) {
        const bool handles_events = action == TERM_ACTION_EVENT || action == TERM_ACTION_IDLE ||
                                    action == TERM_ACTION_FLUSH;
        if (typed == Typed::waiting && handles_events) {
            typed = Typed::handed_over;
            Term_queue_key('s');
        } else if (typed == Typed::not_yet && action == TERM_ACTION_EVENT) {
            typed = Typed::waiting;
        }
        return 0;
    };
    LoopbackPair pair;
    ASSERT_EQ(Net_init(pair.ours), 0);
    client_state = ClientState::playing;
    keymap_init();

    const std::string first_read = first_bytes_sent(pair);
    EXPECT_EQ(typed, Typed::handed_over);
    EXPECT_EQ(first_read, std::string(1, PKT_SEARCH)) << "the key typed at the pass's end was lost";
    Net_close();
}

TEST(MainLoop, WhatAPassDrewIsShownBeforeItsSocketWait) {
    // The clock moves only when something waits, so the paint's time tells whether it came
    // before the wait of its pass.
    platform::ManualClock clock;
    PaintRecorder screen;
    static std::int64_t painted_at;
    painted_at = -1;
    screen.term.text_hook = [](int, int, Attr, std::string_view) {
        if (painted_at < 0) painted_at = platform::milliseconds();
    };
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, "drawn by the last pass");
    LoopbackPair pair;
    ASSERT_EQ(Net_init(pair.ours), 0);
    client_state = ClientState::playing;
    keymap_init();
    Term_queue_key(ctrl('Q')); // read after the wait: the pass then leaves for a new login
    const std::int64_t start = platform::milliseconds();
    quit_hook = [](QuitText) {};
    run_main_loop();
    quit_hook = nullptr;
    EXPECT_EQ(painted_at, start);
    EXPECT_GT(platform::milliseconds(), start) << "the pass waited";
}

} // namespace
