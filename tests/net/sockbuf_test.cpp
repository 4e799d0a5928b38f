/*
 * Checks the socket buffer through its whole life: filling, dropping what was read, stepping back,
 * reading from and flushing to a socket, and locking. Tests of pure bookkeeping set len and ptr by
 * hand on a buffer with descriptor -1, while those that move bytes use a connected pair of
 * sockets. Misuse is expected to be logged and survived, so many tests compare the logged texts as
 * well as the state left behind.
 */
#include "net/sockbuf.h"
#include "support/net_support.h"

#include <gtest/gtest.h>

namespace {

std::string unread(const Sockbuf& b) {
    const auto rest = b.unread();
    return {rest.begin(), rest.end()};
}

// Dropping 2 of 6 bytes moves ptr from 4 to 2, so it still stands on the 'e'. The stream position
// stays 4, as it counts the 2 bytes already dropped plus ptr.
TEST(Sockbuf, AdvanceDropsTheFrontAndKeepsTheReadPositionOnItsByte) {
    Sockbuf b;
    Sockbuf_init(b, -1, 16, SOCKBUF_READ);
    std::memcpy(b.buf.get(), "abcdef", 6);
    b.len = 6;
    b.ptr = 4;
    Sockbuf_advance(b, 2);
    EXPECT_EQ(b.len, 4);
    EXPECT_EQ(b.ptr, 2);
    EXPECT_EQ(unread(b), "ef");
    EXPECT_EQ(b.stream_position(), 4);

    LoggedTexts log;
    // Only 4 bytes are left, so asking for 9 is logged and empties the buffer.
    Sockbuf_advance(b, 9);
    EXPECT_TRUE(log.contains("Sockbuf advancing too far"));
    EXPECT_EQ(b.len, 0);
    EXPECT_EQ(b.ptr, 0);
}

// The read position is held to len before len is held to the size, which gives the order of the
// messages and explains why ptr ends at 12 and len at 8.
TEST(Sockbuf, AdvanceRepairsADamagedRecord) {
    LoggedTexts log;
    Sockbuf b;
    Sockbuf_init(b, -1, 8, SOCKBUF_READ);
    b.len = 12;
    b.ptr = 20;
    Sockbuf_advance(b, 0);
    EXPECT_EQ(log.texts,
              (std::vector<std::string>{"Sockbuf pointer too far", "Sockbuf len too far"}));
    EXPECT_EQ(b.len, 8);
    EXPECT_EQ(b.ptr, 12);
}

// From 5, going back 2 gives 3; a negative count changes nothing, and 4 is more than the 3 left,
// so ptr stops at 0.
TEST(Sockbuf, RollbackIsBoundedByTheBytesRead) {
    LoggedTexts log;
    Sockbuf b;
    Sockbuf_init(b, -1, 8, SOCKBUF_READ);
    b.len = 6;
    b.ptr = 5;
    Sockbuf_rollback(b, 2);
    EXPECT_EQ(b.ptr, 3);
    Sockbuf_rollback(b, -1);
    EXPECT_EQ(b.ptr, 3);
    Sockbuf_rollback(b, 4);
    EXPECT_EQ(b.ptr, 0);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Sockbuf rollback negative (-1)",
                                                   "Sockbuf rollback too big"}));
}

// A locked buffer returns 0 and leaves the bytes in the socket, where the later reads still find
// them. A full one returns -1 each time but logs only the first.
TEST(Sockbuf, ReadRefusesALockedOrFullBufferAndSaysSoOnce) {
    SocketPair pair;
    Sockbuf b;
    Sockbuf_init(b, pair.ours, 4, SOCKBUF_READ | SOCKBUF_LOCK);
    pair.send_from_peer("abcdef");
    EXPECT_EQ(Sockbuf_read(b), 0);
    EXPECT_EQ(b.len, 0);

    b.state = SOCKBUF_READ;
    EXPECT_EQ(Sockbuf_read(b), 4);
    LoggedTexts log;
    EXPECT_EQ(Sockbuf_read(b), -1);
    EXPECT_EQ(Sockbuf_read(b), -1);
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Read socket buffer not big enough (4,4)"}));

    // Once all four bytes count as read, the next read can reuse their room and fetches the
    // remaining "ef".
    b.ptr = 4;
    EXPECT_EQ(Sockbuf_read(b), 2);
    EXPECT_EQ(unread(b), "ef");
}

TEST(Sockbuf, ReadTellsAClosedPeerFromNothingToRead) {
    SocketPair pair;
    Sockbuf b;
    Sockbuf_init(b, pair.ours, 16, SOCKBUF_READ);
    pair.close_peer();
    // The result 0 is the same as for a locked buffer, so the flag is what shows that the peer has
    // gone.
    EXPECT_EQ(Sockbuf_read(b), 0);
    EXPECT_TRUE(sockbuf_peer_closed);
}

TEST(Sockbuf, FlushSendsAndKeepsWhatASendLeft) {
    SocketPair pair;
    Sockbuf b;
    Sockbuf_init(b, pair.ours, 16, SOCKBUF_WRITE);
    EXPECT_EQ(Sockbuf_write(b, std::span(reinterpret_cast<const std::uint8_t*>("hello"), 5)), 5);
    EXPECT_EQ(Sockbuf_flush(b), 5);
    EXPECT_EQ(b.len, 0);
    EXPECT_EQ(pair.received_by_peer(), "hello");
    EXPECT_EQ(Sockbuf_flush(b), 0);
}

TEST(Sockbuf, FlushRefusesALockedOrReadOnlyBuffer) {
    LoggedTexts log;
    Sockbuf b;
    Sockbuf_init(b, -1, 16, SOCKBUF_WRITE | SOCKBUF_LOCK);
    EXPECT_EQ(Sockbuf_flush(b), -1);
    EXPECT_TRUE(log.contains("No flush on locked socket buffer (0x06)"));
    b.state = SOCKBUF_READ;
    EXPECT_EQ(Sockbuf_flush(b), -1);
    EXPECT_TRUE(log.contains("No flush on non-writable socket buffer"));
}

TEST(Sockbuf, WriteIntoALockedBufferWithoutRoomFails) {
    LoggedTexts log;
    Sockbuf b;
    Sockbuf_init(b, -1, 4, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK);
    const std::uint8_t five[5] = {};
    EXPECT_EQ(Sockbuf_write(b, five), -1);
    // The numbers are the state with all three flags set, the size, the bytes held and the bytes
    // asked for.
    EXPECT_TRUE(log.contains("No write to locked socket buffer (7,4,0,5)"));
}

TEST(Sockbuf, ALockedScopeRestoresTheStateItFound) {
    Sockbuf b;
    b.state = SOCKBUF_READ | SOCKBUF_LOCK;
    {
        // The second argument names flags to set and the third flags to clear, here none and the
        // lock.
        ScopedSockbufState unlocked(b, 0, SOCKBUF_LOCK);
        EXPECT_FALSE(b.locked());
    }
    EXPECT_TRUE(b.locked());
}

} // namespace
