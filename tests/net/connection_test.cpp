#include "net/connection.h"
#include "net/dispatch.h"
#include "net/packet.h"
#include "net/timing.h"
#include "state/server.h"
#include "state/session.h"
#include "support/net_support.h"

#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

std::vector<int> handled;

int two_bytes() {
    std::uint8_t type, value;
    if (int n = Packet_scan(rbuf, "%c%c", type, value); n <= 0) return n;
    handled.push_back(value);
    return 1;
}

constexpr ReceiveHandlerRow rows[] = {{10, two_bytes}};

class Connection : public testing::Test {
protected:
    void SetUp() override {
        handled.clear();
        receive_handler_rows = rows;
        ASSERT_EQ(Net_init(pair.ours), -1) << "a socket pair takes no TCP_NODELAY";
        install_receive_handlers();
        Sockbuf_init(rbuf, pair.ours, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
        Sockbuf_init(wbuf, pair.ours, NET_BUFFER_SIZE, SOCKBUF_WRITE);
        Sockbuf_init(qbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK);
        net_connected = true;
        client_state = ClientState::playing;
    }
    void TearDown() override {
        client_state = ClientState::logging_in;
        net_connected = false;
    }
    SocketPair pair;
};

TEST_F(Connection, ReplayedRequestsGoBeforeHalfAPacket) {
    Packet_pack(rbuf, "%c", 10);
    Packet_pack(qbuf, "%c%c%c%c", 10, 5, 10, 6);
    EXPECT_EQ(Net_process_queued(), 1);
    EXPECT_EQ(handled, (std::vector<int>{5, 6}));
    EXPECT_EQ(rbuf.unread().size(), 1u);
    EXPECT_EQ(qbuf.len, 0);
}

TEST_F(Connection, InputReadsAndDispatchesWhatIsReadable) {
    pair.send_from_peer(bytes({10, 1, 10}));
    EXPECT_EQ(Net_input(), 1);
    EXPECT_EQ(handled, (std::vector<int>{1}));
    pair.send_from_peer(bytes({2}));
    EXPECT_EQ(Net_input(), 1);
    EXPECT_EQ(handled, (std::vector<int>{1, 2}));
}

TEST_F(Connection, AServerThatClosesEndsInputEvenWhenTheQuitReturns) {
    const ScopedValue deferred(quit_deferred, true);
    pair.close_peer();
    EXPECT_LT(Net_input(), -1);
    EXPECT_TRUE(quit_requested);
    quit_requested = false;
}

TEST_F(Connection, FlushKeepsWhatItCouldNotSend) {
    Packet_pack(wbuf, "%c%c", 70, 2);
    ticks = 55;
    EXPECT_EQ(Net_flush(), 1);
    EXPECT_EQ(pair.received_by_peer(), bytes({70, 2}));
    EXPECT_EQ(last_send_tick, 55);
    EXPECT_EQ(Net_flush(), 0);
}

TEST_F(Connection, NotPlayingInputReadsNothing) {
    client_state = ClientState::logging_in;
    pair.send_from_peer(bytes({10, 1}));
    EXPECT_EQ(Net_input(), 1);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(Net_process_queued(), 0);
}

TEST_F(Connection, SetupTablesAreReadFromABlockThatArrivesInPieces) {
    server_version = {4, 9, 1};
    client_fps = 100;
    Sockbuf block;
    Sockbuf_init(block, -1, 4096, SOCKBUF_WRITE);
    const std::string motd = "Hello";
    Packet_pack(block, "%d%hd%c%c%c%d", motd.size(), 120, 1, 2, 0, 0);
    Packet_pack(block, "%c%c%c%c%c%c%s%d", 200, 50, 50, 50, 50, 48, "Human", 3);
    Packet_pack(block, "%c%c%c%c%c%c%s", 50, 50, 50, 50, 50, 50, "13Warrior");
    Packet_pack(block, "%c%c%c%c%c%c", 17, 0, 0, 250, 0, 0);
    Packet_pack(block, "%c%c%c%c%c%c%s", 50, 50, 50, 50, 50, 50, "Mage");
    Packet_pack(block, "%c%c%c%c%c%c", 0, 0, 0, 0, 0, 0);
    const std::string whole(reinterpret_cast<char*>(block.buf.get()), block.len);
    pair.send_from_peer(whole.substr(0, 7));
    std::thread rest([&] {
        usleep(20000);
        pair.send_from_peer(whole.substr(7) + motd);
    });
    EXPECT_EQ(Net_setup(), 0);
    rest.join();
    EXPECT_EQ(client_fps, 120);
    ASSERT_EQ(race_table.size(), 1u);
    EXPECT_EQ(race_table[0].stat_adjust[0], -106);
    EXPECT_EQ(race_table[0].stat_adjust[5], -2);
    ASSERT_EQ(class_table.size(), 2u);
    EXPECT_TRUE(class_table[0].has_colour);
    EXPECT_EQ(class_table[0].colour, 13);
    EXPECT_EQ(class_table[0].name, "Warrior");
    EXPECT_EQ(class_table[0].min_recommended[3], -6);
    EXPECT_FALSE(class_table[1].has_colour);
    ASSERT_EQ(trait_table.size(), 1u);
    EXPECT_EQ(trait_table[0].name, "N/A");
    EXPECT_STREQ(server_setup.motd[0].data(), "Hello");
}

TEST_F(Connection, EveryLineOfTheMessageOfTheDayEndsInsideItsField) {
    server_version = {4, 9, 1};
    Sockbuf block;
    Sockbuf_init(block, -1, 4096, SOCKBUF_WRITE);
    const std::string motd = std::string(MOTD_LINE_SIZE, 'x') + "Hi";
    Packet_pack(block, "%d%hd%c%c%c%d", motd.size(), 0, 0, 0, 0, 0);
    pair.send_from_peer(std::string(reinterpret_cast<char*>(block.buf.get()), block.len) + motd);
    EXPECT_EQ(Net_setup(), 0);
    EXPECT_EQ(std::string(server_setup.motd[0].data()), std::string(MOTD_LINE_SIZE - 1, 'x'));
    EXPECT_STREQ(server_setup.motd[1].data(), "Hi");
}

TEST(ConnectionClose, WithoutAConnectionOnlyFreesTheBuffers) {
    Sockbuf_init(rbuf, -1, 16, SOCKBUF_READ);
    wbuf.sock = -1;
    Net_close();
    EXPECT_FALSE(rbuf.buf);
    EXPECT_EQ(Net_fd(), -1);
}

} // namespace
