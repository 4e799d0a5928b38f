// The bytes each sender packs, on each side of the versions at which its packet changes.
#include "net/packet.h"
#include "net/send.h"
#include "net/timing.h"
#include "state/server.h"
#include "state/windows.h"
#include "support/net_support.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// One row of the table: the server version to pretend, the sender to call, and what it must return
// and pack. The return value and the bytes are checked apart because a sender may return 1 and
// still pack nothing, as the rows marked unknown do, while the graphics info row expects -1 with
// nothing packed.
struct SenderCase {
    const char* name;
    version_type version;
    std::function<int()> send;
    int result;
    std::string packed;
};

// The descriptor is -1, so no socket stands behind the buffer and whatever a sender packs stays in
// it to be compared. Starting it afresh also keeps the bytes of one case out of the next.
void empty_wbuf() {
    Sockbuf_init(wbuf, -1, 4096, SOCKBUF_WRITE);
}
// The length comes from wbuf.len and not from a terminator, because packed numbers are full of
// zero bytes that would otherwise cut the text short.
std::string packed() {
    return {reinterpret_cast<char*>(wbuf.buf.get()), std::size_t(wbuf.len)};
}

// Numbers wider than a byte are expected high byte first: 300 is 1 * 256 + 44 and ends the drop
// packet as 1, 44, and 70000 is 0x00011170 and goes out as 0, 1, 0x11, 0x70. Many rows come in
// pairs whose versions differ only in the last place, to pin the exact step at which a packet
// changes: look carries a word for 4.4.9.3.0.1 but a byte for 4.4.9.3.0.0.
TEST(Senders, PackTheirTypeAndValuesByServerVersion) {
    const version_type now{4, 9, 1, 0, 0, 0};
    const SenderCase cases[] = {
        {"walk", now, [] { return Send_walk(6); }, 1, bytes({70, 6})},
        {"run", now, [] { return Send_run(2); }, 1, bytes({71, 2})},
        {"tunnel", now, [] { return Send_tunnel(4); }, 1, bytes({72, 4})},
        {"aim", now, [] { return Send_aim(3, 8); }, 1, bytes({73, 0, 3, 8})},
        {"throw: direction first", now, [] { return Send_throw(5, 7); }, 1, bytes({87, 7, 0, 5})},
        {"drop", now, [] { return Send_drop(2, 300); }, 1, bytes({74, 0, 2, 1, 44})},
        {"stay", now, [] { return Send_stay(); }, 1, bytes({76})},
        {"look, a word",
         {4, 4, 9, 3, 0, 1},
         [] { return Send_look(-1); },
         1,
         bytes({78, 0xFF, 0xFF})},
        {"look, a byte", {4, 4, 9, 3, 0, 0}, [] { return Send_look(5); }, 1, bytes({78, 5})},
        {"close", now, [] { return Send_close(1); }, 1, bytes({103, 1})},
        {"house purchase", now, [] { return Send_purchase_house(9); }, 1, bytes({107, 0, 9, 0, 0})},
        {"drop gold", now, [] { return Send_drop_gold(70000); }, 1, bytes({110, 0, 1, 0x11, 0x70})},
        {"suicide, confirmed",
         {4, 4, 2, 3, 0, 1},
         [] { return Send_suicide(); },
         1,
         bytes({114, 1, 4})},
        {"suicide, bare", {4, 4, 2, 3, 0, 0}, [] { return Send_suicide(); }, 1, bytes({114})},
        {"clear actions",
         {4, 4, 5, 10, 0, 1},
         [] { return Send_clear_actions(); },
         1,
         bytes({125})},
        {"clear actions, unknown", {4, 4, 5, 10, 0, 0}, [] { return Send_clear_actions(); }, 1, ""},
        {"skill expand",
         {4, 4, 8, 2, 0, 1},
         [] { return Send_skill_expand(7, 257); },
         1,
         bytes({128, 0, 0, 0, 7, 1})},
        {"skill expand, unknown",
         {4, 4, 8, 2, 0, 0},
         [] { return Send_skill_expand(7, 1); },
         1,
         ""},
        {"autoinscribe",
         {4, 5, 5, 0, 0, 1},
         [] { return Send_autoinscribe(4); },
         1,
         bytes({135, 0, 4})},
        {"autoinscribe, unknown", {4, 5, 5, 0, 0, 0}, [] { return Send_autoinscribe(4); }, 1, ""},
        {"special line with text",
         {4, 7, 4, 5, 0, 1},
         [] { return Send_special_line(2, 3, "ab"); },
         1,
         bytes({64, 2, 0, 0, 0, 3, 'a', 'b', 0})},
        {"special line, long",
         {4, 7, 4, 5, 0, 0},
         [] { return Send_special_line(2, 3, "ab"); },
         1,
         bytes({64, 2, 0, 0, 0, 3})},
        {"special line, short",
         {4, 4, 7, 0, 0, 0},
         [] { return Send_special_line(2, 3, "ab"); },
         1,
         bytes({64, 2, 0, 3})},
        {"activate skill", now, [] { return Send_activate_skill(10, 1, 2, 3, 4, 5); }, 1,
         bytes({155, 10, 0, 1, 0, 2, 3, 0, 4, 0, 5})},
        {"raw key", now, [] { return Send_raw_key('x'); }, 1, bytes({156, 'x'})},
        {"store command", now, [] { return Send_store_command(1, 2, 0, 0, 500); }, 1,
         bytes({159, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 1, 0xF4})},
        {"pickup", {4, 7, 4, 4, 0, 0}, [] { return Send_pickup(); }, 1, bytes({202})},
        {"pickup, older", {4, 7, 4, 3, 0, 0}, [] { return Send_pickup(); }, 1, bytes({76})},
        {"stow", {4, 7, 4, 4, 0, 1}, [] { return Send_stow(3); }, 1, bytes({204, 0, 3})},
        {"unstow, unknown", {4, 7, 4, 4, 0, 0}, [] { return Send_unstow(203); }, 1, ""},
        {"account info",
         {4, 4, 2, 2, 0, 1},
         [] { return Send_account_info_request(); },
         1,
         bytes({179})},
        {"password change", now, [] { return Send_change_password("a", "b"); }, 1,
         bytes({180, 'a', 0, 'b', 0})},
        {"graphics info, unknown", {4, 8, 1, 1, 0, 0}, [] { return Send_graphics_info(); }, -1, ""},
        {"player list window",
         {4, 9, 0, 7, 0, 0},
         [] { return Send_playerlist_window(true); },
         1,
         bytes({210, 1})},
        {"player list window, unknown",
         {4, 9, 0, 6, 0, 0},
         [] { return Send_playerlist_window(true); },
         1,
         ""},
        {"value echo", now, [] { return Send_value_echo(-2); }, 1,
         bytes({178, 0xFF, 0xFF, 0xFF, 0xFE})},
        {"request key answer", now, [] { return Send_request_key_answer(9, 'y'); }, 1,
         bytes({184, 0, 0, 0, 9, 'y'})},
        {"screen dimensions", now, [] { return Send_screen_dimensions(); }, 1,
         bytes({131, 0, 0, 0, char(map_view_cols), 0, 0, 0, char(map_view_rows)})},
    };
    // The buffer and the server version are globals that the senders read when called, so both
    // must be set before c.send() runs in each round.
    for (const SenderCase& c : cases) {
        empty_wbuf();
        server_version = c.version;
        EXPECT_EQ(c.send(), c.result) << c.name;
        EXPECT_EQ(packed(), c.packed) << c.name;
    }
}

// The versions sit on both sides of two steps. The options grow from 96 to 128 bytes between
// 4.5.5.0.0.0 and 4.5.5.0.0.1, and from 128 to 154 between 4.5.8.1.0.1 and 4.5.8.1.0.2, so a
// version equal to the lower bound still gets the shorter form.
TEST(Senders, OptionBytesFollowTheServerVersionStrictly) {
    const struct {
        version_type version;
        int bytes;
    } cases[] = {{{4, 5, 8, 1, 0, 2}, 154},
                 {{4, 5, 8, 1, 0, 1}, 128},
                 {{4, 5, 5, 0, 0, 1}, 128},
                 {{4, 5, 5, 0, 0, 0}, 96}};
    for (const auto& c : cases) {
        empty_wbuf();
        server_version = c.version;
        EXPECT_EQ(Send_options(), 1);
        // The packet is one type byte and then the options, so the lengths are 155, 129, 129 and
        // 97.
        ASSERT_EQ(wbuf.len, 1 + c.bytes) << c.bytes;
        EXPECT_EQ(wbuf.buf[0], 116);
    }
}

// The senders do not agree on what they return when the server is too old: the account request
// gives 1, the password change and the audio info give -1. Code that calls them can't tell from a
// 1 that something was packed.
TEST(Senders, PackNothingForServersThatDoNotKnowThePacket) {
    Sockbuf_init(wbuf, -1, 64, SOCKBUF_WRITE);
    server_version = {4, 4, 2, 2, 0, 0};
    EXPECT_EQ(Send_account_info_request(), 1);
    EXPECT_EQ(Send_change_password("a", "b"), -1);
    server_version = {4, 7, 2, 0, 0, 0};
    EXPECT_EQ(Send_audio_info(), -1);
    // The buffer isn't cleared between the calls, so this one check covers all three senders
    // above.
    EXPECT_EQ(wbuf.len, 0);
    server_version = {4, 7, 3, 0, 0, 0};
    EXPECT_EQ(Send_audio_info(), 1);
    // The buffer was still empty before this call, so 5 is the length of the whole audio packet.
    EXPECT_EQ(wbuf.len, 5);
}

// The number 203 goes out as two words, 1 and 3, behind the type byte 0xCD.
TEST(Senders, UnstowSplitsTheItemNumberAndAFullBufferLeavesNothing) {
    Sockbuf_init(wbuf, -1, 64, SOCKBUF_WRITE);
    server_version = {4, 9, 1, 0, 0, 0};
    EXPECT_EQ(Send_unstow(203), 1);
    // Both strings are built with a length, since the packet holds zero bytes; from the bare
    // literal the text would end after its first byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(wbuf.buf.get()), wbuf.len),
              std::string("\xCD\x00\x01\x00\x03", 5));
    // Two bytes are left of the 64, too few for this packet. The length must come back to 62, or
    // the start of a broken packet would stay in the buffer and the server would read the next
    // packet out of step.
    wbuf.len = 62;
    EXPECT_LE(Send_take_off_amount(1, 2), 0);
    EXPECT_EQ(wbuf.len, 62);
    // The same with a long packet: four bytes are free, while the options for this version take
    // 155.
    wbuf.len = 60;
    EXPECT_EQ(Send_options(), -1);
    EXPECT_EQ(wbuf.len, 60);
}

// An entry of -1 is a ping without an answer and must not count: 100 and 50 give 150 / 2 = 75,
// where counting the -1 as well would give 149 / 3. With no answer at all the mean is -1, which no
// real time can be.
TEST(Senders, ClientInformationCarriesTheMeanOfAnsweredPings) {
    Sockbuf_init(wbuf, -1, 512, SOCKBUF_WRITE);
    ping_history = {100, 50, -1};
    EXPECT_EQ(average_of_answered_pings(), 75);
    ping_history = {-1};
    EXPECT_EQ(average_of_answered_pings(), -1);
}

} // namespace
