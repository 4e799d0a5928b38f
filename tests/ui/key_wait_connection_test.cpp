// A key wait keeps the game connection served.

#include "common/report.h"
#include "net/connection.h"
#include "platform/clock.h"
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
    TcpPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        ours = socket(AF_INET, SOCK_STREAM, 0);
        connect(ours, reinterpret_cast<sockaddr*>(&address), size);
        theirs = accept(listener, nullptr, nullptr);
        close(listener);
        fcntl(theirs, F_SETFL, O_NONBLOCK);
    }
    ~TcpPair() {
        close(ours);
        if (theirs >= 0) close(theirs);
    }
    void send_from_peer(std::string_view bytes) const {
        (void)!write(theirs, bytes.data(), bytes.size());
    }
    std::string received_by_peer() const {
        std::string received(4096, '\0');
        const ssize_t n = read(theirs, received.data(), received.size());
        received.resize(n > 0 ? n : 0);
        return received;
    }
    void close_peer() {
        close(theirs);
        theirs = -1;
    }

    int ours = -1, theirs = -1;
};

class KeyWaitConnectionTest : public ::testing::Test {
protected:
    KeyWaitConnectionTest() {
        EXPECT_EQ(Net_init(sockets.ours), 0);
        client_state = ClientState::playing;
    }
    ~KeyWaitConnectionTest() override { net_connected = false; }

    platform::ManualClock clock;
    TcpPair sockets;
    TestTerminal terminal;
};

TEST_F(KeyWaitConnectionTest, PacketsAreReadAndAnsweredWhileAKeyIsAwaited) {
    ASSERT_GE(Net_fd(), 0);
    constexpr int UNHANDLED_TYPE = 250;
    sockets.send_from_peer(bytes({UNHANDLED_TYPE}));
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("k");
    EXPECT_EQ(read_key(), 'k');
    // The client has told the server about the packet it did not know.
    const std::string answer = sockets.received_by_peer();
    EXPECT_NE(answer.find(static_cast<char>(211)), std::string::npos) << answer.size();
}

TEST_F(KeyWaitConnectionTest, ALostConnectionEndsTheWait) {
    LoggedTexts logged;
    quit_deferred = true;
    sockets.close_peer();
    for (int i = 0; i < 50; ++i) terminal.then([] {});
    terminal.type("k");
    read_key();
    EXPECT_TRUE(quit_requested);
}

} // namespace
