// A key wait keeps the game connection served.

#include "common/report.h"
#include "common/scope.h"
#include "handlers/receive.h"
#include "menus/server_pager.h"
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/packet_types.h"
#include "platform/clock.h"
#include "state/map_view.h"
#include "state/server.h"
#include "state/session.h"
#include "state/text_pages.h"
#include "support/net_support.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// A TCP connection over the loopback, which the connection's set-up insists on.
class TcpPair : Pinned {
public:
    // Builds both ends in one thread. The port stays 0, so the system picks a free one, and
    // getsockname reads it back for the connect call.
    TcpPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener, 1), 0);
        EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        ours = socket(AF_INET, SOCK_STREAM, 0);
        // Succeeds before accept is called, because the listen backlog completes the connection.
        EXPECT_EQ(connect(ours, reinterpret_cast<sockaddr*>(&address), size), 0);
        theirs = accept(listener, nullptr, nullptr);
        close(listener);
        // Without this, received_by_peer would hang the test whenever the client has sent nothing.
        fcntl(theirs, F_SETFL, O_NONBLOCK);
    }
    ~TcpPair() {
        close(ours);
        // close_peer sets the descriptor to -1, so it is not closed twice; by then its number
        // could belong to another file.
        if (theirs >= 0) close(theirs);
    }
    void send_from_peer(std::string_view bytes) const {
        (void)!write(theirs, bytes.data(), bytes.size());
    }
    std::string received_by_peer() const {
        std::string received(4096, '\0');
        const ssize_t n = read(theirs, received.data(), received.size());
        // Nothing to read gives -1 and a closed connection gives 0. Both become an empty string.
        received.resize(n > 0 ? n : 0);
        return received;
    }
    void close_peer() {
        close(theirs);
        theirs = -1;
    }

    int ours = -1, theirs = -1;
};

// Puts the client in a live game over the socket pair. The members are built before the
// constructor body runs, so Net_init gets a connected socket.
class KeyWaitConnectionTest : public ::testing::Test {
protected:
    KeyWaitConnectionTest() {
        receive_handler_rows = receive_handler_table();
        EXPECT_EQ(Net_init(sockets.ours), 0);
        client_state = ClientState::playing;
    }
    ~KeyWaitConnectionTest() override {
        // The destructor body runs before the members go, so the connection is marked as down
        // before TcpPair closes its descriptor. These globals would otherwise carry over into the
        // next test.
        net_connected = false;
        client_state = ClientState::logging_in;
        quit_deferred = false;
        quit_requested = false;
    }

    platform::ManualClock clock;
    TcpPair sockets;
    TestTerminal terminal;
};

TEST_F(KeyWaitConnectionTest, PacketsAreReadAndAnsweredWhileAKeyIsAwaited) {
    ASSERT_GE(Net_fd(), 0);
    constexpr int UNHANDLED_TYPE = 250;
    sockets.send_from_peer(bytes({UNHANDLED_TYPE}));
    // The idle steps give the wait loop turns in which to poll the socket before the key arrives
    // and ends the wait.
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("k");
    EXPECT_EQ(read_key(), 'k');
    // The client has told the server about the packet it did not know.
    const std::string answer = sockets.received_by_peer();
    // Looks anywhere in the received bytes, since other data may stand before the answer.
    EXPECT_NE(answer.find(static_cast<char>(211)), std::string::npos) << answer.size();
}

TEST_F(KeyWaitConnectionTest, ALostConnectionEndsTheWait) {
    LoggedTexts logged;
    // With quitting deferred, the loss is recorded in quit_requested, which can be checked after
    // the wait has returned.
    quit_deferred = true;
    sockets.close_peer();
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("k");
    // Which key comes back does not matter here, just that the call returns and the quit was
    // requested.
    read_key();
    EXPECT_TRUE(quit_requested);
}

TEST_F(KeyWaitConnectionTest, ADeathDuringTheWaitEndsItForTheNextLogin) {
    LoggedTexts logged;
    const std::string reason = "Killed by a cave spider";
    // The terminating zero is added by hand, because joining std::string values does not put one
    // into the packet.
    sockets.send_from_peer(bytes({PKT_QUIT}) + reason + '\0');
    // Only the death record's keys are typed: the wait must end by itself.
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("0\x1b");
    // Both typed keys go to the death record, so this ESCAPE is the answer of the ended wait and
    // not a typed key.
    EXPECT_EQ(read_key(), ESCAPE);
    EXPECT_EQ(client_state, ClientState::leaving_after_death);
    EXPECT_TRUE(quit_requested);
    // The server's goodbye must not be reported as a failed read as well.
    EXPECT_FALSE(logged.contains("Net_input failed."));
}

TEST_F(KeyWaitConnectionTest, ADeathEndsASpinnerWait) {
    sockets.send_from_peer(bytes({PKT_QUIT}) + "Killed by a cave spider" + '\0');
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("0\x1b");
    const std::int64_t start = platform::milliseconds();
    // Asked to wait a minute, the spinner has to return within a second of clock time, and without
    // wait_abort being set.
    wait_with_spinner(60000);
    EXPECT_LT(platform::milliseconds() - start, 1000);
    EXPECT_EQ(client_state, ClientState::leaving_after_death);
    EXPECT_FALSE(wait_abort);
}

TEST_F(KeyWaitConnectionTest, TheWorldMapMarkersBlinkWhileAKeyIsAwaited) {
    const SavedScreen world_map;
    map_view_active = true;
    minimap_marker = {20, 5, 0, TERM_GREEN, U'a'};
    minimap_cursor_marker = {30, 6, TERM_BLUE, U'b'};
    // The tick values are the edges of two phases. At 0 and 2 the cells show the map's own marks,
    // at 3 and 5 the characters and colours of the two markers set above.
    const struct {
        int tick;
        std::string_view marks, colours;
    } cases[] = {{0, "@X", "wo"}, {2, "@X", "wo"}, {3, "ab", "gb"}, {5, "ab", "gb"}};
    for (const auto& c : cases) {
        ticks = c.tick;
        terminal.type("k");
        ASSERT_EQ(read_key(), 'k');
        // Starting from an empty string makes the two characters join as text; adding two chars
        // alone would give a number.
        EXPECT_EQ(std::string() + terminal.row(5)[20] + terminal.row(6)[30], c.marks) << c.tick;
        EXPECT_EQ(terminal.colours(20, 5, 1) + terminal.colours(30, 6, 1), c.colours) << c.tick;
    }

    // Once the world map is closed, another screen keeps its cells.
    map_view_active = false;
    Term_putch(20, 5, TERM_WHITE, 'm');
    // Tick 0 is in the phase that drew '@' at this very cell, so a marker still being drawn would
    // overwrite the 'm'.
    ticks = 0;
    terminal.type("k");
    ASSERT_EQ(read_key(), 'k');
    EXPECT_EQ(terminal.row(5)[20], 'm');
}

TEST_F(KeyWaitConnectionTest, APageWithoutLinesIsAskedForOnceMoreAndThenWaitsForAKey) {
    const ScopedValue version(server_version, version_type{4, 9, 1, 0, 0, 0});
    // The server answers every request for the page with its title alone: it has no lines.
    const std::string request = bytes({PKT_SPECIAL_LINE, 2, 0, 0, 0, 0, 0});
    const std::string title_only =
        bytes({PKT_SPECIAL_LINE, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, TERM_L_BLUE}) +
        "Nothing here" + '\0';
    std::string received;
    int requests = 0;
    // Runs as an idle step during the wait. Bytes are gathered across calls because a request may
    // arrive in pieces or among other packets. Each match is erased up to its end, so it is
    // counted and answered once.
    const auto answer_requests = [&] {
        received += sockets.received_by_peer();
        for (std::size_t at = received.find(request); at != std::string::npos;
             at = received.find(request)) {
            received.erase(0, at + request.size());
            ++requests;
            sockets.send_from_peer(title_only);
        }
    };
    // Far more turns than two requests need, so a page that kept asking would push the count above
    // 2.
    for (int i = 0; i < 200; ++i) terminal.then(answer_requests);
    // Comes after all the idle steps, and closes the page that is by then waiting for a key.
    terminal.type("\033");
    special_file_number = 2;
    special_line_count = 0;
    browse_special_file();
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(terminal.all_typed());
}

} // namespace
