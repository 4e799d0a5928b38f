/*
 * Drives the time-dependent client code with a clock that the tests move by hand: ticks, frame
 * time, keepalives, pings, light fades and chat time stamps. The fixture routes the clock to a
 * variable and gives each test fresh buffers without a socket, so packets are put into rbuf
 * directly and answers are looked up in wbuf. Ticks, ping records and hooks are globals, so each
 * test sets the ones its result depends on.
 */
#include "common/upcalls.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/send.h"
#include "net/timing.h"
#include "state/server.h"
#include "state/session.h"

#include <gtest/gtest.h>

namespace {

std::int64_t now = 0;

// The read buffer is locked because the packets are packed into it by the tests and there is no
// socket to read more from. The clock hook is taken out again afterwards, or later tests would run
// on a clock that stands still.
class Timing : public testing::Test {
protected:
    void SetUp() override {
        clock_milliseconds = [] { return now; };
        Sockbuf_init(wbuf, -1, 4096, SOCKBUF_WRITE);
        Sockbuf_init(rbuf, -1, 4096, SOCKBUF_READ | SOCKBUF_LOCK);
    }
    void TearDown() override { clock_milliseconds = nullptr; }
};

// A tick is 100 ms, so each step of 350 ms is worth 3.5 ticks. The counts must run 3, 7, 10, 14,
// which works only if the odd half is carried over to the next update.
TEST_F(Timing, TicksFollowTheClockWhenCalledOftenAndLagAfterALongGap) {
    now = 100000;
    ticks = 0;
    update_ticks();
    const int start = ticks;
    for (int i = 1; i <= 10; ++i) {
        now += 350;
        update_ticks();
        EXPECT_EQ(ticks - start, i * 35 / 10) << i;
    }
    const int before = ticks;
    now += 2500;
    update_ticks();
    // The gap is worth 25 ticks, but one update may make up only part of it.
    EXPECT_LT(ticks - before, 25);
    EXPECT_GT(ticks, before);
}

// At 100 frames a second a frame lasts 10 ms, and the result is in microseconds: 5000 ms falls on
// a frame's start and leaves 10000, while 5009 ms leaves 1 ms, or 1000.
TEST_F(Timing, FrameTimeLeftSpansOneFramePeriod) {
    client_fps = 100;
    now = 5000;
    EXPECT_EQ(frame_time_left(), 10000);
    now = 5009;
    EXPECT_EQ(frame_time_left(), 1000);
}

// The limit is 20 ticks: 100 - 81 = 19 sends nothing, 100 - 80 = 20 does.
TEST_F(Timing, KeepaliveAfterTwoSecondsWithoutSending) {
    ticks = 100;
    last_send_tick = 81;
    Send_keepalive();
    EXPECT_EQ(wbuf.len, 0);
    last_send_tick = 80;
    Send_keepalive();
    Send_keepalive();
    EXPECT_EQ(wbuf.len, 2);
}

TEST_F(Timing, PingAnswersKeepHistoryAndAverage) {
    static std::vector<int> bars;
    net_hooks.show_lag_bar = [](int ms) { bars.push_back(ms); };
    ping_history = {};
    ping_sequence = 0;
    now = 1000;
    Send_ping();
    Send_ping();
    // The second ping goes out while the first has no answer, which the lag bar shows as 9999.
    EXPECT_EQ(bars, (std::vector<int>{9999}));
    EXPECT_EQ(ping_history[0], PING_UNANSWERED);
    EXPECT_EQ(ping_history[1], PING_UNANSWERED);

    // The server answers the newest ping 60 ms later.
    Sockbuf_clear(wbuf);
    // The fields after the type are the answer flag, the sequence number 2 of the newest ping, and
    // its sending time of 1 second, the 1000 ms at which it left.
    Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 1, 2, 1, 0, "");
    now = 1060;
    EXPECT_EQ(Receive_ping(), 1);
    EXPECT_EQ(ping_history[0], 60);
    EXPECT_EQ(bars.back(), -1);

    ping_average = 100;
    ping_average_count = 5;
    Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 1, 2, 1, 0, "");
    EXPECT_EQ(Receive_ping(), 1);
    // The quicker answer replaces the old average; blending it with five times 100 would give
    // about 93.
    EXPECT_EQ(ping_average, 60);
    EXPECT_EQ(ping_average_count, 2);

    // Answers 60 or more behind are dropped, and so are those with a time that no ping of ours
    // had: from the future, or so far back that the reckoning would overflow.
    ping_sequence = 70;
    // The ping is 70 - 10 = 60 behind, exactly at the limit.
    Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 1, 10, 1, 0, "");
    EXPECT_EQ(Receive_ping(), 1);
    EXPECT_EQ(ping_average_count, 2);
    for (const std::int32_t seconds : {2'000'000, -2'000'000'000}) {
        Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 1, 70, seconds, 0, "");
        EXPECT_EQ(Receive_ping(), 1);
        EXPECT_EQ(ping_average, 60) << seconds;
        EXPECT_EQ(ping_history[0], 60) << seconds;
    }
    // Subtracting this number from 70 does not fit in 32 bits, so the distance must not be
    // reckoned that way.
    Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 1, INT32_MIN, 1, 0, "");
    EXPECT_EQ(Receive_ping(), 1);
    EXPECT_EQ(ping_average_count, 2);
}

TEST_F(Timing, AServerPingIsEchoedWithTheFlagSet) {
    Packet_pack(rbuf, "%c%c%d%d%d%S", 166, 0, 7, 8, 9, "x");
    EXPECT_EQ(Receive_ping(), 1);
    std::uint8_t type, flag;
    std::int32_t a, b, c;
    std::string text;
    // The write buffer is made readable, and locked so that the scan makes do with the bytes it
    // holds.
    wbuf.state |= SOCKBUF_READ | SOCKBUF_LOCK;
    EXPECT_EQ(Packet_scan(wbuf, "%c%c%d%d%d%S", type, flag, a, b, c, text), 6);
    EXPECT_EQ(std::tie(type, flag, a, b, c, text),
              std::make_tuple(166, 1, 7, 8, 9, std::string("x")));
}

TEST_F(Timing, AFadeEndsExactlyAtItsTarget) {
    ambient_level = 100;
    ambient_level_target = 40;
    ambient_level_step = fade_step(100, 40);
    EXPECT_EQ(ambient_level_step, -2);
    // The 60 levels take 30 steps of 2, so the ten further ticks show that the fade stops at its
    // target.
    for (int i = 0; i < 40; ++i) {
        ++ticks;
        process_timed_events();
    }
    EXPECT_EQ(ambient_level, 40);
    // A gap too small for an even share still gets a step of 1; with 0 the fade would never end.
    EXPECT_EQ(fade_step(40, 41), 1);
}

std::vector<std::string> stamps;

TEST_F(Timing, ChatTimeStampsOnTheHourAndAtHalfPast) {
    upcalls.show_message = [](std::string_view text) { stamps.emplace_back(text); };
    const auto at = [](int hour, int minute) {
        chat_time_stamp({2026, 12, 29, hour, minute, 0, 2});
    };
    at(13, 59);
    EXPECT_TRUE(stamps.empty()) << "the first call only notes the time";
    at(14, 0);
    at(14, 10);
    at(14, 30);
    at(14, 31);
    // Coming back to a half hour already stamped must not stamp it again.
    at(14, 30);
    ASSERT_EQ(stamps.size(), 2u);
    EXPECT_EQ(stamps[0], "\374\376\377y[2026/12/29 - 14:00h]");
    EXPECT_EQ(stamps[1], "\374\376\377y[2026/12/29 - 14:30h]");
}

} // namespace
