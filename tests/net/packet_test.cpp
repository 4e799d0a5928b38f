/*
 * Checks the packet format strings in both directions on buffers that mostly have no socket:
 * packing turns values into big-endian bytes and NUL-ended texts, and scanning turns them back.
 * Either call takes effect as a whole or leaves the buffer's position where it was, which is what
 * lets a handler retry a packet that has not fully arrived.
 */
#include "net/packet.h"
#include "support/net_support.h"

#include <gtest/gtest.h>

namespace {

// Everything from the start up to `len`, whatever has been scanned.
std::string held(const Sockbuf& buffer) {
    return {reinterpret_cast<const char*>(buffer.buf.get()), static_cast<std::size_t>(buffer.len)};
}

// Locked by default, so a scan that runs short returns 0 and does not look for a socket.
struct Buffer : Sockbuf {
    explicit Buffer(int size = 1024, int state = SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK) {
        Sockbuf_init(*this, -1, size, state);
    }
    void fill(std::string_view data) {
        std::memcpy(buf.get() + len, data.data(), data.size());
        len += static_cast<std::int32_t>(data.size());
    }
};

TEST(PacketPack, WritesBigEndianIntegersOfEachWidth) {
    Buffer b;
    // Widths 1, 2 and 4 make 7 bytes; -2 is written as FF FE and 258 as 00 00 01 02.
    EXPECT_EQ(Packet_pack(b, "%c%hd%d", 7, -2, 258), 7);
    EXPECT_EQ(held(b), bytes({0x07, 0xFF, 0xFE, 0x00, 0x00, 0x01, 0x02}));
    // The long conversions also take four bytes each, whatever the platform's long: 2 + 4 + 4 + 4
    // = 14.
    EXPECT_EQ(Packet_pack(b, "%hu%u%ld%lu", 0xABCD, 0x01020304u, -1, 5), 14);
    EXPECT_EQ(held(b).substr(7, 6), bytes({0xAB, 0xCD, 0x01, 0x02, 0x03, 0x04}));
}

TEST(PacketPack, TextsUpToTheirCapCarryTheirNul) {
    struct Case {
        std::size_t length;
        std::size_t written;
    };
    // The cap of 80 counts the NUL, so 79 characters go whole and 80 lose their last.
    for (const Case c : {Case{0, 1}, Case{79, 80}, Case{80, 80}, Case{100, 80}}) {
        Buffer b;
        const std::string text(c.length, 'x');
        EXPECT_EQ(Packet_pack(b, "%s", text), static_cast<int>(c.written)) << c.length;
        std::string back;
        EXPECT_EQ(Packet_scan(b, "%s", back), 1);
        EXPECT_EQ(back, text.substr(0, 79)) << c.length;
        EXPECT_EQ(b.ptr, static_cast<int>(c.written));
    }
    Buffer b;
    EXPECT_EQ(Packet_pack(b, "%I%S", std::string(200, 'a'), std::string(300, 'b')), 160 + 256);
    char shorter[160];
    std::string longer;
    EXPECT_EQ(Packet_scan(b, "%I%S", shorter, longer), 2);
    EXPECT_EQ(std::string(shorter), std::string(159, 'a'));
    EXPECT_EQ(longer, std::string(255, 'b'));
}

TEST(PacketPack, AnEmptyTextWithoutStorageIsOnlyItsNul) {
    Buffer b;
    EXPECT_EQ(Packet_pack(b, "%c%s", 1, std::string_view()), 2);
    EXPECT_EQ(held(b), bytes({1, 0}));
}

TEST(PacketPack, AFixedValueNeedsMoreRoomThanItsSizeAndATextOnlyItsSize) {
    Buffer b(10);
    b.len = 6;
    // A fixed value must end short of the size: 6 + 4 reaches 10 and is refused, while 6 + 2 = 8
    // fits. A text may fill it: from 8, "abc" needs 4 and fails, but "a" needs 2 and ends exactly
    // at 10.
    EXPECT_EQ(Packet_pack(b, "%d", 1), -1);
    EXPECT_EQ(Packet_pack(b, "%hd", 1), 2);
    EXPECT_EQ(Packet_pack(b, "%s", "abc"), -1);
    EXPECT_EQ(Packet_pack(b, "%s", "a"), 2);
}

TEST(PacketPack, APacketThatDoesNotFitLeavesNothingBehind) {
    Buffer b(8);
    // The first two values fit in 5 bytes and the third would need 9, so `len` goes back to 0.
    EXPECT_EQ(Packet_pack(b, "%c%d%d", 1, 2, 3), -1);
    EXPECT_EQ(b.len, 0);
}

TEST(PacketCodec, AFormatFaultFoundAtRunTimeIsLoggedAndChangesNothing) {
    LoggedTexts log;
    Buffer b;
    // Calls the codec directly, because Packet_pack would reject this format at compile time.
    const packet_codec::PackValue values[] = {1, 2};
    EXPECT_EQ(packet_codec::pack(b, "%c %d", values), -1);
    EXPECT_EQ(b.len, 0);
    EXPECT_TRUE(log.contains("Error in format string (\"%c %d\")"));

    b.fill(bytes({1, 2}));
    std::uint8_t x;
    const packet_codec::ScanTarget targets[] = {x};
    EXPECT_EQ(packet_codec::scan(b, "%hx", targets), -1);
    EXPECT_TRUE(log.contains("Error in format string (%hx)"));
    EXPECT_EQ(b.ptr, 0);
}

TEST(PacketScan, ReadsSignedAndUnsignedAsItsDestinationsAre) {
    Buffer b;
    b.fill(bytes({0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD, 0x80, 0x00}));
    std::int8_t c;
    std::int16_t h;
    std::int32_t d;
    std::uint16_t u;
    EXPECT_EQ(Packet_scan(b, "%c%hd%d%hu", c, h, d, u), 4);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(h, -2);
    EXPECT_EQ(d, -3);
    EXPECT_EQ(u, 0x8000);
}

TEST(PacketScan, AnIncompletePacketInALockedBufferLeavesTheReadPosition) {
    Buffer b;
    b.fill(bytes({5, 0, 0}));
    std::uint8_t type = 0;
    std::int32_t value;
    EXPECT_EQ(Packet_scan(b, "%c%d", type, value), 0);
    EXPECT_EQ(b.ptr, 0);
    // Values scanned before the shortage are already stored, so a destination means nothing unless
    // the scan succeeds.
    EXPECT_EQ(type, 5);

    Buffer t;
    t.fill("abc");
    std::string text;
    EXPECT_EQ(Packet_scan(t, "%s", text), 0);
    EXPECT_EQ(text, "ErRoR");
    EXPECT_EQ(t.ptr, 0);
}

TEST(PacketScan, AnUnlockedBufferReceivesOnceForWhatIsMissing) {
    SocketPair pair;
    Sockbuf b;
    Sockbuf_init(b, pair.ours, 64, SOCKBUF_READ | SOCKBUF_WRITE);
    // One byte is held and four are missing; the single receive brings them, and the value is 258.
    b.buf[0] = 9;
    b.len = 1;
    pair.send_from_peer(bytes({0, 0, 1, 2}));
    std::uint8_t type;
    std::int32_t value;
    EXPECT_EQ(Packet_scan(b, "%c%d", type, value), 2);
    EXPECT_EQ(value, 258);
}

TEST(PacketScan, SkipDropsValuesOfAnyConversion) {
    Buffer b;
    b.fill(bytes({1, 0, 2, 'h', 'i', 0, 7}));
    std::uint8_t last;
    EXPECT_EQ(Packet_scan(b, "%c%hd%s%c", skip, skip, skip, last), 4);
    EXPECT_EQ(last, 7);
}

} // namespace
