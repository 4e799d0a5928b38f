/*
 * Puts bytes straight into rbuf, with no socket behind it, and checks how Net_dispatch_packets
 * walks them by type: whole packets go to their handlers, a partial one stays, and an unknown type
 * or a failing handler empties the buffer. Results show in `handled`, in the answer packed into
 * wbuf, and in the shown or logged text.
 */
#include "common/upcalls.h"
#include "net/dispatch.h"
#include "net/packet.h"
#include "support/net_support.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> handled;

int two_bytes() {
    std::uint8_t type, value;
    if (int n = Packet_scan(rbuf, "%c%c", type, value); n <= 0) return n;
    handled.push_back(value);
    return 1;
}

// Takes its type byte and then fails, so the failure is not mistaken for an incomplete packet.
int fails() {
    return Packet_scan(rbuf, "%c", skip) > 0 ? -1 : 0;
}

/// Reads its packet, then waits for a key as a prompt would: the wait reads and dispatches again,
/// which compacts the buffer under this handler.
int opens_a_prompt() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    // Lifts the lock until this handler returns, so the inner dispatch and the advance work as in
    // a real wait.
    ScopedSockbufState unlocked(rbuf, 0, SOCKBUF_LOCK);
    Net_dispatch_packets();
    // Moves the unread bytes to the front. The outer dispatch must then go on from rbuf.ptr, as an
    // offset kept from before would be stale.
    Sockbuf_advance(rbuf, rbuf.ptr);
    return 1;
}

constexpr ReceiveHandlerRow rows[] = {
    {10, two_bytes}, {4, fails}, {20, fails}, {30, opens_a_prompt}};

class Dispatch : public testing::Test {
protected:
    void SetUp() override {
        handled.clear();
        receive_handler_rows = rows;
        install_receive_handlers();
        Sockbuf_init(rbuf, -1, 256, SOCKBUF_READ | SOCKBUF_WRITE);
        Sockbuf_init(wbuf, -1, 256, SOCKBUF_WRITE);
        upcalls.show_message = [](std::string_view text) { shown = text; };
    }
    // Appends without a check, so a test's data must fit the 256 bytes.
    void arrive(std::string_view data) {
        std::memcpy(rbuf.buf.get() + rbuf.len, data.data(), data.size());
        rbuf.len += static_cast<std::int32_t>(data.size());
    }
    static inline std::string shown;
};

TEST_F(Dispatch, KeepsAPacketSplitAcrossReadsUntilItIsWhole) {
    arrive(bytes({10, 1, 10, 2, 10}));
    EXPECT_EQ(Net_dispatch_packets(), 0);
    EXPECT_EQ(handled, (std::vector<int>{1, 2}));
    EXPECT_EQ(rbuf.peek(), 10);
    // Drops the four handled bytes, leaving the lone 10 to be completed by the 3.
    Sockbuf_advance(rbuf, rbuf.ptr);
    arrive(bytes({3}));
    EXPECT_EQ(Net_dispatch_packets(), 0);
    EXPECT_EQ(handled, (std::vector<int>{1, 2, 3}));
}

TEST_F(Dispatch, ReportsATypeWithoutAHandlerAndDropsTheRest) {
    struct Case {
        std::string data;
        int previous;
    };
    for (const Case& c :
         {Case{bytes({10, 1, 10, 2, 99, 10, 3}), 10}, Case{bytes({99, 10, 3}), 0}}) {
        // Gives each case empty buffers.
        SetUp();
        arrive(c.data);
        EXPECT_EQ(Net_dispatch_packets(), 0);
        EXPECT_EQ(rbuf.len, 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(wbuf.buf.get()), wbuf.len),
                  bytes({211, 0, 0, 0, 99, 0, 0, 0, c.previous, 111, 0}));
        EXPECT_EQ(shown,
                  format_str("\377RReceived unknown packet type (99, %d), dropping", c.previous));
    }
}

TEST_F(Dispatch, AFailingHandlerIsLoggedExceptForTheQuitPacket) {
    LoggedTexts log;
    arrive(bytes({10, 1, 20, 10, 2}));
    EXPECT_EQ(Net_dispatch_packets(), -1);
    // The pair is the failing type and the one before it.
    EXPECT_EQ(log.texts, (std::vector<std::string>{"Processing packet type (20, 10) failed"}));
    EXPECT_EQ(rbuf.len, 0);
    arrive(bytes({4}));
    EXPECT_EQ(Net_dispatch_packets(), -1);
    EXPECT_EQ(log.texts.size(), 1u);
}

TEST_F(Dispatch, AHandlerWhoseWaitDispatchesAgainLeavesTheStreamInStep) {
    arrive(bytes({10, 1, 30, 10, 2, 10, 3, 10}));
    EXPECT_EQ(Net_dispatch_packets(), 0);
    // The inner dispatch handles 2 and 3, and the last 10 stays unread.
    EXPECT_EQ(handled, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rbuf.unread().size(), 1u);
    EXPECT_TRUE(rbuf.state & SOCKBUF_READ);
    EXPECT_FALSE(rbuf.locked());
}

} // namespace
