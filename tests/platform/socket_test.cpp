/*
 * Checks the socket layer against real loopback connections, socket pairs and pipes: connecting,
 * reading, closing and above all waiting. An ordinary wait returns early for the socket, a wake, a
 * watched descriptor or pending window events, while the wait for a reply heeds only the socket.
 * The timeout, the watched descriptor and the events hook are shared by all waits, so a test that
 * sets the last two puts them back before it ends.
 */
#include "platform/clock.h"
#include "platform/socket.h"
#include "support/net_support.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::socket_readable;

using Listener = LoopbackListener;

TEST(Socket, LocalhostAndDottedAddressesReachLoopback) {
    Listener server;
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1"}) {
        const int sock = platform::create_client_socket(host, server.port);
        ASSERT_GE(sock, 0) << host;
        EXPECT_GT(platform::get_local_port(sock), 0);
        close(server.accept_one());
        platform::close_socket(sock);
    }
    // Names under .invalid are reserved and never resolve, so this fails in the look-up, before
    // any connection is tried.
    EXPECT_EQ(platform::create_client_socket("no-such-host.invalid", server.port), -1);
}

// The listener lives just long enough to get a port that was free; when its scope ends nobody
// listens there, and the connection is refused.
TEST(Socket, ARefusedConnectionGivesNoSocket) {
    int port;
    {
        Listener gone;
        port = gone.port;
    }
    EXPECT_EQ(platform::create_client_socket("127.0.0.1", port), -1);
}

TEST(Socket, AClosedPeerIsReadableAndSendingToItRaisesNoSignal) {
    Listener server;
    const int sock = platform::create_client_socket("127.0.0.1", server.port);
    close(server.accept_one());
    platform::set_select_timeout(1, 0);
    // A closed peer makes the socket readable, and only the 0 from the following read tells the
    // end of the stream from data.
    EXPECT_EQ(socket_readable(sock), 1);
    std::uint8_t byte[1];
    EXPECT_EQ(platform::socket_recv(sock, byte), 0);
    // One send may still succeed, since the system can take the bytes before it learns that the
    // peer has gone. Repeating it makes sure that some send meets the broken connection.
    const std::uint8_t data[4096] = {};
    // The process would end here if sending to a closed peer raised a signal.
    for (int i = 0; i < 4; ++i) platform::socket_send(sock, data);
    platform::shutdown_and_close(sock);
}

// Far more is asked for than was sent, 80192 bytes against 300. The end of the stream must end the
// read with the count so far, neither an error nor an endless wait.
TEST(Socket, ReadExactReturnsWhatArrivedBeforeThePeerClosed) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const std::string sent(300, 'x');
    ASSERT_EQ(write(ends[1], sent.data(), sent.size()), 300);
    close(ends[1]);
    std::vector<std::uint8_t> into(80192);
    EXPECT_EQ(platform::read_exact(ends[0], into), 300);
    close(ends[0]);
}

TEST(Socket, AWaitEndsEarlyForAWakeAWatchedDescriptorOrPendingEvents) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    platform::set_select_timeout(0, 0);
    EXPECT_EQ(socket_readable(ends[0]), 0) << "a zero wait only polls";

    // The wait could last 10 seconds, so returning within 2 proves that something ended it early.
    // The result is still 0 in all three cases below, because the socket itself has nothing to
    // read.
    platform::set_select_timeout(10, 0);
    std::thread waker([] {
        usleep(20000);
        platform::wake_socket_waits();
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(socket_readable(ends[0]), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    waker.join();

    int window[2];
    ASSERT_EQ(pipe(window), 0);
    platform::watch_in_socket_waits(window[0]);
    ASSERT_EQ(write(window[1], "e", 1), 1);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(socket_readable(ends[0]), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The pipe is closed at the end of the test, so its descriptor must not stay watched.
    platform::watch_in_socket_waits(platform::NO_SOCKET);

    platform::window_events_pending = [] { return true; };
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(socket_readable(ends[0]), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    platform::window_events_pending = nullptr;

    for (int fd : {ends[0], ends[1], window[0], window[1]}) close(fd);
}

TEST(Socket, ASocketIsClosedEvenWhenItsShutdownFails) {
    // A socket never connected cannot be shut down; it must still be closed.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    EXPECT_EQ(platform::shutdown_and_close(sock), -1);
    // Asking for the flags of a closed descriptor fails with EBADF, which proves that it was
    // closed although the shutdown reported -1.
    EXPECT_EQ(fcntl(sock, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(Socket, TheHostNameIsCutToItsRoom) {
    std::string plain;
    const auto name = platform::get_local_host_name(3, &plain);
    EXPECT_LE(plain.size(), 3u);
    // The look-up may give no name, so its length is checked only when there is one.
    if (name) {
        EXPECT_LE(name->size(), 3u);
    }
}

} // namespace

// Everything that ends an ordinary wait is set before this one begins: a readable watched pipe,
// pending events and a wake. The socket's byte comes only after 100 ms, so a wait cut short by one
// of the others would return 0 instead of 1.
TEST(Socket, AReplyWaitIsEndedOnlyByTheSocket) {
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    int window[2];
    ASSERT_EQ(pipe(window), 0);
    // Keys typed while a login reply is on its way must not cut the wait for it short.
    platform::watch_in_socket_waits(window[0]);
    ASSERT_EQ(write(window[1], "e", 1), 1);
    platform::window_events_pending = [] { return true; };
    platform::wake_socket_waits();
    std::thread server([&] {
        usleep(100000);
        ASSERT_EQ(write(ends[1], "r", 1), 1);
    });
    platform::set_select_timeout(10, 0);
    EXPECT_EQ(platform::socket_readable_ignoring_events(ends[0]), 1);
    server.join();

    // The timeout is now 200000 microseconds, a fifth of a second. The byte is read first, or the
    // socket would still be readable and the wait would never run out.
    platform::set_select_timeout(0, 200000);
    std::uint8_t byte[1];
    ASSERT_EQ(platform::socket_recv(ends[0], byte), 1);
    EXPECT_EQ(platform::socket_readable_ignoring_events(ends[0]), 0) << "the wait still runs out";

    platform::window_events_pending = nullptr;
    platform::watch_in_socket_waits(platform::NO_SOCKET);
    platform::set_select_timeout(0, 0);
    socket_readable(ends[0]); // takes the wake that is still pending
    for (int fd : {ends[0], ends[1], window[0], window[1]}) close(fd);
}
