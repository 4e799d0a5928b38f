/*
 * Runs the client's connection code against the far end of a socket pair in the same process, with
 * a small handler table installed in place of the game's. A test writes bytes as the server, calls
 * Net_input or a login step, and reads the outcome from the shared `handled` list, from the return
 * value and from what the peer received. The fixture must set up the global buffers and the
 * playing state before a pass can dispatch anything. The later tests let Server take turns with
 * the client, to show how a pass is bounded and how unsent answers hold back reading.
 */
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/timing.h"
#include "state/server.h"
#include "state/session.h"
#include "support/net_support.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The handlers below append here once their packet has been scanned whole, so its size counts
// packets handled. It outlives a test, hence the clear in SetUp.
std::vector<int> handled;

int two_bytes() {
    std::uint8_t type, value;
    // A result of 0 means the packet is not whole yet. Handing it on unchanged, before anything is
    // recorded, lets the same packet be tried again when more bytes arrive.
    if (int n = Packet_scan(rbuf, "%c%c", type, value); n <= 0) return n;
    handled.push_back(value);
    return 1;
}

/// A packet whose end never comes.
int never_whole() {
    // The same answer an incomplete scan gives, so the bytes stay in rbuf and pile up there.
    return 0;
}

/// A question answered with twenty times its length, as a client-info request is.
constexpr std::string_view LONG_ANSWER = "a client of some length, with its name";
int answered_at_length() {
    std::uint8_t value;
    if (int n = Packet_scan(rbuf, "%c%c", skip, value); n <= 0) return n;
    handled.push_back(value);
    // Two bytes in, 41 out: the type, the value, 38 characters and their NUL.
    Packet_pack(wbuf, "%c%c%s", 20, value, LONG_ANSWER);
    return 1;
}
std::string long_answer(int value) {
    // Packet_pack ends a text with a NUL, so the expected bytes need one too.
    return bytes({20, value}) + std::string(LONG_ANSWER) + '\0';
}

/// A packet that takes a millisecond to handle.
int slow() {
    if (int n = Packet_scan(rbuf, "%c%c", skip, skip); n <= 0) return n;
    usleep(1000);
    handled.push_back(0);
    return 1;
}

/// A question whose prompt serves the connection while it waits, once; it notes how many
/// packets that wait handled.
std::size_t handled_in_the_wait = 0;
int question() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    const std::size_t before = handled.size();
    // Enters Net_input again from inside a handler that Net_input is running. The question adds
    // nothing to `handled`, so the difference counts just the packets of the inner pass.
    Net_input();
    handled_in_the_wait = handled.size() - before;
    return 1;
}

// Type byte, then handler. The ping row uses the real handler, so its echo is tested as the game
// sends it.
constexpr ReceiveHandlerRow rows[] = {{10, two_bytes}, {12, never_whole}, {20, answered_at_length},
                                      {21, slow},      {22, question},    {166, Receive_ping}};

/// The server's end of the connection: it sends what it has as the socket takes it, and gathers
/// what the client sent while it reads.
struct Server {
    // Only borrowed: the pair must outlive the Server.
    const SocketPair& pair;
    std::string to_send;
    // When false, the peer's incoming bytes are left in the socket, which fills until the client
    // can send no more.
    bool reads = true;
    std::string received;

    void pump() {
        while (!to_send.empty()) {
            const ssize_t n = write(pair.theirs, to_send.data(), to_send.size());
            if (n <= 0) break;
            // A write may take part of the text. Dropping exactly what was taken lets the next
            // pump go on from the right byte, even in the middle of a packet.
            to_send.erase(0, static_cast<std::size_t>(n));
        }
        if (reads) received += pair.received_by_peer();
    }
    /// Passes of the client, each after the server's turn, until `done` or a pass fails.
    template <class Done>
    int passes_until(Done done, int most = 5000) {
        for (int pass = 0; pass < most; ++pass) {
            pump();
            if (done()) return pass;
            if (Net_input() != 1 || Net_flush() == -1) return -1;
        }
        return most;
    }
};

class Connection : public testing::Test {
protected:
    // The rows are assigned before install_receive_handlers, so that these are the ones installed.
    // Net_init reports failure on this kind of socket, so the buffers and the connected, playing
    // state are set here by hand.
    void SetUp() override {
        handled.clear();
        receive_handler_rows = rows;
        ASSERT_EQ(Net_init(pair.ours), -1) << "a socket pair takes no TCP_NODELAY";
        install_receive_handlers();
        Sockbuf_init(rbuf, pair.ours, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
        Sockbuf_init(wbuf, pair.ours, NET_BUFFER_SIZE, SOCKBUF_WRITE);
        // The queue has no socket and is locked, so a scan that runs short in it reports an
        // incomplete packet instead of trying to receive.
        Sockbuf_init(qbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK);
        net_connected = true;
        client_state = ClientState::playing;
    }
    void TearDown() override {
        // These are globals, so the next test in the process would otherwise start out connected
        // and playing.
        client_state = ClientState::logging_in;
        net_connected = false;
    }
    SocketPair pair;
};

TEST_F(Connection, ReplayedRequestsGoBeforeHalfAPacket) {
    // A lone type byte waits in rbuf while two whole packets wait in qbuf. Were the queue simply
    // put behind it, the stream 10 10 5 10 6 would give a packet of value 10 and then an unknown
    // type 5. Handling 5 and 6 first leaves the single byte in place for its own value.
    Packet_pack(rbuf, "%c", 10);
    Packet_pack(qbuf, "%c%c%c%c", 10, 5, 10, 6);
    EXPECT_EQ(Net_process_queued(), 1);
    EXPECT_EQ(handled, (std::vector<int>{5, 6}));
    EXPECT_EQ(rbuf.unread().size(), 1u);
    EXPECT_EQ(qbuf.len, 0);
}

TEST_F(Connection, InputReadsAndDispatchesWhatIsReadable) {
    // One whole packet and the type byte of the next. The first pass handles value 1 and keeps the
    // 10, which the 2 sent later completes.
    pair.send_from_peer(bytes({10, 1, 10}));
    EXPECT_EQ(Net_input(), 1);
    EXPECT_EQ(handled, (std::vector<int>{1}));
    pair.send_from_peer(bytes({2}));
    EXPECT_EQ(Net_input(), 1);
    EXPECT_EQ(handled, (std::vector<int>{1, 2}));
}

TEST_F(Connection, AServerThatNeverStopsWritingLetsEachPassEnd) {
    // Two and a half passes' worth, already waiting.
    constexpr std::size_t PACKETS = NET_INPUT_PASS_BYTES * 5 / 4;
    std::string flood;
    for (std::size_t i = 0; i < PACKETS; ++i) flood += bytes({10, static_cast<int>(i % 100)});
    pair.send_from_peer(flood);
    EXPECT_EQ(Net_input(), 1);
    EXPECT_LT(handled.size(), PACKETS);
    EXPECT_GT(handled.size(), 0u);
    // A pass also ends after a frame of time, so a slow build takes more of them.
    for (int pass = 0; pass < 1000 && handled.size() < PACKETS; ++pass) EXPECT_EQ(Net_input(), 1);
    EXPECT_EQ(handled.size(), PACKETS);
}

TEST_F(Connection, APacketLongerThanTheReadBufferEndsTheGameWithTheReason) {
    // With the quit deferred, asking to quit sets quit_requested and returns, so the test can go
    // on to check the result.
    const ScopedValue deferred(quit_deferred, true);
    LoggedTexts logged;
    // The handler for type 12 never finishes, so nothing is consumed and the buffer fills with the
    // type still at its front, where the message finds it.
    pair.send_from_peer(bytes({12}) + std::string(NET_BUFFER_SIZE + 100, 'x'));
    int result = 1;
    // One pass need not fill the buffer, so up to four are made, stopping at the first that does
    // not return 1.
    for (int pass = 0; pass < 4 && result == 1; ++pass) result = Net_input();
    EXPECT_LT(result, 0);
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(
        logged.contains("The server sent a packet that does not fit the read buffer (type 12)"))
        << testing::PrintToString(logged.texts);
}

TEST_F(Connection, AServerThatClosesEndsInputEvenWhenTheQuitReturns) {
    const ScopedValue deferred(quit_deferred, true);
    pair.close_peer();
    // The result has to say that the connection is over, since with a deferred quit control comes
    // back to the caller.
    EXPECT_LT(Net_input(), -1);
    EXPECT_TRUE(quit_requested);
}

TEST_F(Connection, FlushKeepsWhatItCouldNotSend) {
    Packet_pack(wbuf, "%c%c", 70, 2);
    // An arbitrary tick, set by hand so that the stamp left by the flush can be recognised.
    ticks = 55;
    EXPECT_EQ(Net_flush(), 1);
    EXPECT_EQ(pair.received_by_peer(), bytes({70, 2}));
    EXPECT_EQ(last_send_tick, 55);
    // With the buffer already emptied there is nothing to send, which is 0 and not a failure.
    EXPECT_EQ(Net_flush(), 0);
}

TEST_F(Connection, NotPlayingInputReadsNothing) {
    client_state = ClientState::logging_in;
    pair.send_from_peer(bytes({10, 1}));
    // Outside play a pass still returns 1, so a caller does not take the login state for a lost
    // connection.
    EXPECT_EQ(Net_input(), 1);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(Net_process_queued(), 0);
}

TEST_F(Connection, SetupTablesAreReadFromABlockThatArrivesInPieces) {
    server_version = {4, 9, 1};
    // Differs from the 120 in the block, so the later check proves the value was taken from there.
    client_fps = 100;
    Sockbuf block;
    Sockbuf_init(block, -1, 4096, SOCKBUF_WRITE);
    const std::string motd = "Hello";
    // The message length, the frame rate, then the counts: one race, two classes, no traits.
    Packet_pack(block, "%d%hd%c%c%c%d", motd.size(), 120, 1, 2, 0, 0);
    // A race's adjustments are signed bytes from which 50 is taken: 200 reads as -56 and becomes
    // -106, and 48 becomes -2.
    Packet_pack(block, "%c%c%c%c%c%c%s%d", 200, 50, 50, 50, 50, 48, "Human", 3);
    // Digits before a class name are its colour, so this gives colour 13 and the name Warrior;
    // Mage, without digits, has none.
    Packet_pack(block, "%c%c%c%c%c%c%s", 50, 50, 50, 50, 50, 50, "13Warrior");
    // The recommended minimums are signed bytes without the offset, so 250 becomes -6.
    Packet_pack(block, "%c%c%c%c%c%c", 17, 0, 0, 250, 0, 0);
    Packet_pack(block, "%c%c%c%c%c%c%s", 50, 50, 50, 50, 50, 50, "Mage");
    Packet_pack(block, "%c%c%c%c%c%c", 0, 0, 0, 0, 0, 0);
    const std::string whole(reinterpret_cast<char*>(block.buf.get()), block.len);
    // Seven bytes end inside the 13-byte header, just after the count of races, so Net_setup must
    // wait before it knows even the counts.
    pair.send_from_peer(whole.substr(0, 7));
    // Net_setup waits on this thread for the rest, so the remainder has to come from another. The
    // lambda borrows locals, and a failed ASSERT leaves the test at once, so the join comes before
    // the first ASSERT.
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
    // A count of zero traits still yields one entry, named N/A.
    ASSERT_EQ(trait_table.size(), 1u);
    EXPECT_EQ(trait_table[0].name, "N/A");
    EXPECT_STREQ(server_setup.motd[0].data(), "Hello");
}

TEST_F(Connection, ASetupBlockWithANegativeMessageLengthHasNoMessage) {
    server_version = {4, 9, 1};
    Sockbuf block;
    Sockbuf_init(block, -1, 4096, SOCKBUF_WRITE);
    // The lowest length there is counts as 0, and the tables behind it are still read.
    Packet_pack(block, "%d%hd%c%c%c%d", INT32_MIN, 60, 1, 1, 0, 0);
    Packet_pack(block, "%c%c%c%c%c%c%s%d", 0, 0, 0, 0, 0, 0, "Human", 1);
    Packet_pack(block, "%c%c%c%c%c%c%s", 0, 0, 0, 0, 0, 0, "Warrior");
    Packet_pack(block, "%c%c%c%c%c%c", 0, 0, 0, 0, 0, 0);
    pair.send_from_peer(std::string(reinterpret_cast<char*>(block.buf.get()), block.len) + "x");
    EXPECT_EQ(Net_setup(), 0);
    EXPECT_EQ(server_setup.motd_length, 0);
    ASSERT_EQ(race_table.size(), 1u);
    EXPECT_EQ(race_table[0].name, "Human");
}

TEST_F(Connection, EveryLineOfTheMessageOfTheDayEndsInsideItsField) {
    server_version = {4, 9, 1};
    Sockbuf block;
    Sockbuf_init(block, -1, 4096, SOCKBUF_WRITE);
    // The message is a run of fixed fields. The first field's last character gives way to the NUL,
    // so it shows one x fewer, and Hi starts the second field.
    const std::string motd = std::string(MOTD_LINE_SIZE, 'x') + "Hi";
    Packet_pack(block, "%d%hd%c%c%c%d", motd.size(), 0, 0, 0, 0, 0);
    pair.send_from_peer(std::string(reinterpret_cast<char*>(block.buf.get()), block.len) + motd);
    EXPECT_EQ(Net_setup(), 0);
    EXPECT_EQ(std::string(server_setup.motd[0].data()), std::string(MOTD_LINE_SIZE - 1, 'x'));
    EXPECT_STREQ(server_setup.motd[1].data(), "Hi");
}

TEST_F(Connection, ThePlayPacketFollowsWhatTheLoginQueued) {
    server_version = {4, 9, 1};
    client_state = ClientState::logging_in;
    // The options and a window's contents, packed after the login by the start-up pref files.
    const std::string queued = bytes({116, 1, 0, 210, 1});
    Sockbuf_write(wbuf,
                  std::span(reinterpret_cast<const std::uint8_t*>(queued.data()), queued.size()));
    // The replies are put in the socket beforehand, as Net_start waits for them on this same
    // thread.
    pair.send_from_peer(bytes({2, 3, 122}));
    EXPECT_EQ(Net_start(0, 1, 2), 0);
    const std::string sent = pair.received_by_peer();
    // Compares the queued bytes and the first byte of the play packet, which is enough to show the
    // order.
    EXPECT_EQ(sent.substr(0, queued.size() + 1), queued + bytes({3}));
}

TEST_F(Connection, ALoneByteFourAnswersTheLoginAsItsStatus) {
    client_state = ClientState::logging_in;
    const ScopedValue overview(
        net_hooks.character_overview, +[] {
            Packet_scan(rbuf, "%c", skip);
            character_name = "Alf";
        });
    const ScopedValue deferred(quit_deferred, true);
    // The overview's byte, then the status, which a quit packet would follow with its reason.
    pair.send_from_peer(bytes({0, 4}));
    EXPECT_EQ(Net_login(), 4);
    EXPECT_FALSE(quit_requested);
}

/// The client's socket takes little before it must wait for the server to read.
void make_the_send_buffer_small(int sock) {
    const int small = 4096;
    setsockopt(sock, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
}

TEST_F(Connection, EveryAnswerGoesOutHoweverMuchLongerThanTheQuestions) {
    make_the_send_buffer_small(pair.ours);
    constexpr int QUESTIONS = 20000;
    Server server{pair};
    std::string answers;
    for (int i = 0; i < QUESTIONS; ++i) {
        server.to_send += bytes({20, i % 256});
        answers += long_answer(i % 256);
    }
    // Counts bytes received, not questions handled, because answers can still be waiting in wbuf
    // after the last question. 40,000 bytes of questions bring 820,000 of answers.
    EXPECT_LT(server.passes_until([&] { return server.received.size() >= answers.size(); }), 5000);
    EXPECT_EQ(handled.size(), std::size_t{QUESTIONS});
    // A plain truth test, so that a failure prints two sizes and not two huge strings.
    EXPECT_TRUE(server.received == answers)
        << server.received.size() << " bytes of " << answers.size();
}

TEST_F(Connection, AServerThatDoesNotReadIsNotReadEitherAndTheKeysStillGoOut) {
    make_the_send_buffer_small(pair.ours);
    make_the_send_buffer_small(pair.theirs);
    constexpr int QUESTIONS = 20000;
    Server server{pair};
    server.reads = false;
    for (int i = 0; i < QUESTIONS; ++i) server.to_send += bytes({20, i % 256});
    // The condition never holds, so this makes all 50 passes: long enough for the answers to fill
    // the sockets and wbuf and for reading to stop.
    server.passes_until([] { return false; }, 50);
    const std::size_t asked = handled.size();
    EXPECT_LT(asked, std::size_t{QUESTIONS});
    // Another 50 passes must handle nothing more, which shows that reading has stopped and not
    // merely slowed.
    server.passes_until([] { return false; }, 50);
    EXPECT_EQ(handled.size(), asked) << "the client went on reading";
    EXPECT_FALSE(server.to_send.empty()) << "the server was never slowed";
    // The player walks meanwhile.
    EXPECT_EQ(Packet_pack(wbuf, "%c%c", 70, 6), 2);

    server.reads = true;
    // Both conditions are needed: the last question may be handled while its answer still waits in
    // wbuf.
    server.passes_until([&] { return handled.size() == QUESTIONS && wbuf.len == 0; });
    server.pump();
    std::string expected;
    for (int i = 0; i < QUESTIONS; ++i) {
        // The step was packed after the answers to questions 0 to asked - 1, so it must come out
        // just before the answer numbered `asked`.
        if (i == static_cast<int>(asked)) expected += bytes({70, 6});
        expected += long_answer(i % 256);
    }
    EXPECT_TRUE(server.received == expected)
        << server.received.size() << " bytes of " << expected.size();
}

TEST_F(Connection, AFloodOfPingsIsEchoedWholeAndNeverEndsTheGame) {
    LoggedTexts logged;
    constexpr int PINGS = 20000;
    Server server{pair};
    Sockbuf pings;
    Sockbuf_init(pings, -1, NET_BUFFER_SIZE, SOCKBUF_WRITE);
    std::string echoes;
    for (int i = 0; i < PINGS; ++i) {
        Sockbuf_clear(pings);
        Packet_pack(pings, "%c%c%d%d%d%S", 166, 0, i, 7, 8, "");
        std::string ping(reinterpret_cast<char*>(pings.buf.get()), pings.len);
        server.to_send += ping;
        // The echo is the same 15 bytes with the second one changed from 0 to 1.
        ping[1] = 1;
        echoes += ping;
    }
    EXPECT_LT(server.passes_until([&] { return server.received.size() >= echoes.size(); }), 5000);
    EXPECT_TRUE(server.received == echoes)
        << server.received.size() << " bytes of " << echoes.size();
    EXPECT_TRUE(logged.texts.empty()) << testing::PrintToString(logged.texts);
}

TEST_F(Connection, APassThatStartsInAQuestionsWaitCountsWhatWasReadBeforeIt) {
    Server server{pair};
    // The question, with nearly a buffer of packets behind it, and as much again to come.
    server.to_send = bytes({22});
    // These two-byte packets come to 200 bytes less than the buffer, so the question and all of
    // them can be read together.
    for (int i = 0; i < NET_BUFFER_SIZE / 2 - 100; ++i) server.to_send += bytes({10, 1});
    const std::string more = server.to_send.substr(1);
    server.to_send += more;
    server.pump();
    EXPECT_EQ(Net_input(), 1);
    // Half as many packets as a pass has bytes, plus one for a packet that crosses the limit. An
    // inner pass that ignored what already lay in rbuf would handle more.
    EXPECT_LE(handled_in_the_wait, std::size_t{NET_INPUT_PASS_BYTES / 2 + 1});
    EXPECT_GT(handled_in_the_wait, 0u);
    // `more` holds half of the packets at two bytes each, so its length in bytes equals the number
    // of packets in both halves.
    server.passes_until([&] { return handled.size() == more.size(); });
    EXPECT_EQ(handled.size(), more.size());
}

TEST_F(Connection, APassEndsAfterAFrameWhateverThePacketsCost) {
    Server server{pair};
    // At a millisecond or more each, handling them all would take at least 300 ms, well over the
    // 100 ms allowed below.
    constexpr int PACKETS = 300;
    for (int i = 0; i < PACKETS; ++i) server.to_send += bytes({21, 0});
    server.pump();
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(Net_input(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(100));
    EXPECT_LT(handled.size(), std::size_t{PACKETS});
    EXPECT_GT(handled.size(), 0u);
    // Nothing more comes, but what the pass left is waited for no longer than that.
    EXPECT_EQ(net_wait(1000000), 1);
    server.passes_until([&] { return handled.size() == PACKETS; });
    EXPECT_EQ(handled.size(), std::size_t{PACKETS});
    // Once the leftovers are handled and the socket is empty, there is nothing to report.
    EXPECT_EQ(net_wait(0), 0);
}

TEST(ConnectionClose, WithoutAConnectionOnlyFreesTheBuffers) {
    Sockbuf_init(rbuf, -1, 16, SOCKBUF_READ);
    // The tests above leave the descriptor of a closed pair here, so it is reset to mean no
    // connection.
    wbuf.sock = -1;
    Net_close();
    EXPECT_FALSE(rbuf.buf);
    EXPECT_EQ(Net_fd(), -1);
}

} // namespace
