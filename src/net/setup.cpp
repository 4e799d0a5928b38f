/*
 * Receives the server's setup block and fills `server_setup` and the race, class and trait tables
 * from it. Net_setup gathers what arrives in `rbuf` into its own `cbuf`, and SetupReader parses
 * the header and tables from the beginning each time until they are whole. What follows is the
 * message of the day, copied piece by piece while `server_setup.motd_length` counts down to zero.
 * The entry functions look up the filled tables by index.
 */
#include "common/checked.h"
#include "common/report.h"
#include "net/connection.h"
#include "net/packet.h"
#include "state/server.h"
#include "state/session.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr version_type RECOMMENDED_STATS_AFTER{4, 4, 3, 1, 0, 0};

/// A stat byte of the setup tables: signed, and 50 means no change.
constexpr int STAT_BYTE_ZERO = 50;

std::int16_t stat_from_byte(std::uint8_t byte) {
    // The cast makes the byte signed before the subtraction: 53 gives 3, 47 gives -3, and 254
    // counts as -2 and gives -52.
    return static_cast<std::int16_t>(static_cast<std::int8_t>(byte) - STAT_BYTE_ZERO);
}

// ---- The setup block

struct SetupReader {
    Sockbuf& cbuf;
    bool header_read = false;
    int motd_written = 0;

    int read_header_and_tables();
    void copy_motd();
};

/// 0 while the header and the tables have not all arrived: TCP may split them anywhere.
int SetupReader::read_header_and_tables() {
    server_setup_type& s = server_setup;
    // The shorter header has no trait count, so a count left from an earlier setup must not
    // survive.
    s.trait_count = 0;
    const int header = server_newer_than(TRAITS_AFTER)
                           ? Packet_scan(cbuf, "%d%hd%c%c%c%d", s.motd_length, s.frames_per_second,
                                         s.race_count, s.class_count, s.trait_count, s.reserved)
                           : Packet_scan(cbuf, "%d%hd%c%c%d", s.motd_length, s.frames_per_second,
                                         s.race_count, s.class_count, s.reserved);
    if (header <= 0) return 0;

    race_table.assign(s.race_count, {});
    class_table.assign(s.class_count, {});
    trait_table.assign(std::max<int>(s.trait_count, 1), {});
    // Without traits the table still has one entry, so index 0 names something; `trait_count`
    // stays 0 and the loop below reads nothing for it.
    if (s.trait_count == 0) trait_table[0] = {"N/A", 0};

    bool whole = true;
    const auto scanned = [&](int n) { return whole = whole && n > 0; };
    std::array<std::uint8_t, SETUP_STATS> bytes{};
    for (race_info& race : race_table) {
        std::int32_t choice = 0;
        if (!scanned(Packet_scan(cbuf, "%c%c%c%c%c%c%s%d", bytes[0], bytes[1], bytes[2], bytes[3],
                                 bytes[4], bytes[5], race.name, choice)))
            break;
        race.class_choice = static_cast<std::uint32_t>(choice);
        std::ranges::transform(bytes, race.stat_adjust.begin(), stat_from_byte);
    }
    for (class_info& cls : class_table) {
        std::string name;
        if (!whole || !scanned(Packet_scan(cbuf, "%c%c%c%c%c%c%s", bytes[0], bytes[1], bytes[2],
                                           bytes[3], bytes[4], bytes[5], name)))
            break;
        std::ranges::transform(bytes, cls.stat_adjust.begin(), stat_from_byte);
        // A leading digit marks a colour in the first two characters: "12Mage" gives colour 12 and
        // the name "Mage". The cut is two characters even after a single digit, and a name of two
        // or fewer becomes empty.
        if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
            cls.has_colour = true;
            cls.colour = static_cast<std::uint8_t>(std::atoi(name.c_str()));
            cls.name = name.size() > 2 ? name.substr(2) : std::string();
        } else {
            cls.name = name;
        }
        if (server_newer_than(RECOMMENDED_STATS_AFTER)) {
            std::array<std::int8_t, SETUP_STATS> least{};
            if (!scanned(Packet_scan(cbuf, "%c%c%c%c%c%c", least[0], least[1], least[2], least[3],
                                     least[4], least[5])))
                break;
            std::ranges::copy(least, cls.min_recommended.begin());
        }
    }
    for (int i = 0; whole && i < s.trait_count; ++i) {
        std::int32_t choice = 0;
        if (!scanned(Packet_scan(cbuf, "%s%d", trait_table[i].name, choice))) break;
        trait_table[i].race_choice = static_cast<std::uint32_t>(choice);
    }
    if (!whole) {
        // The scans that succeeded have moved the read position, so it goes back to the header for
        // the next attempt.
        cbuf.ptr = 0;
        return 0;
    }
    client_fps = std::max<int>(client_fps, s.frames_per_second);
    header_read = true;
    return 1;
}

void SetupReader::copy_motd() {
    // Bytes beyond the field are counted but dropped.
    const auto held = cbuf.unread();
    auto* motd = server_setup.motd.front().data();
    constexpr int capacity = MOTD_LINES * MOTD_LINE_SIZE;
    // With room for 100 bytes and 300 held, 100 are copied and the length still falls by 300;
    // otherwise an oversized message would never count as finished.
    const int fits = std::clamp(capacity - motd_written, 0, static_cast<int>(held.size()));
    std::memcpy(motd + motd_written, held.data(), fits);
    motd_written += fits;
    // The length is the server's: one that was never positive is simply used up.
    const std::int64_t left = std::int64_t{server_setup.motd_length} - std::ssize(held);
    server_setup.motd_length = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
    Sockbuf_clear(cbuf);
}

/// Every line of the message of the day ends inside its field.
void terminate_motd_lines() {
    for (auto& line : server_setup.motd) line.back() = '\0';
}

} // namespace

const race_info* race_entry(int race) {
    return element_at(race_table, race);
}
const class_info* class_entry(int cls) {
    return element_at(class_table, cls);
}
const trait_info* trait_entry(int trait) {
    return element_at(trait_table, trait);
}

int Net_setup() {
    race_table.clear();
    class_table.clear();
    trait_table.clear();
    server_setup.motd = {};

    Sockbuf cbuf;
    // The buffer has no socket (-1) and is locked, so a scan sees the bytes copied in and does not
    // try to receive more.
    if (Sockbuf_init(cbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK) ==
        -1) {
        log_format("No memory for control buffer (%u)", NET_BUFFER_SIZE);
        return -1;
    }
    SetupReader reader{cbuf};
    for (;;) {
        // Drops what has been read. After an incomplete parse the position is 0, so nothing is
        // lost.
        Sockbuf_advance(cbuf, cbuf.ptr);
        if (cbuf.len > 0) {
            if (!reader.header_read && reader.read_header_and_tables())
                Sockbuf_advance(cbuf, cbuf.ptr);
            // A second test, not an else: the last piece of the tables may bring the start of the
            // message along, and an empty message must end the setup in this pass instead of
            // waiting for more bytes.
            if (reader.header_read) {
                reader.copy_motd();
                if (server_setup.motd_length <= 0) {
                    terminate_motd_lines();
                    return 0;
                }
            }
        }
        Sockbuf_advance(rbuf, rbuf.ptr);
        if (rbuf.len > 0) {
            if (Sockbuf_write(cbuf, std::span(rbuf.buf.get(), rbuf.len)) != rbuf.len) {
                log_message("Can't copy data to cbuf");
                return -1;
            }
            Sockbuf_clear(rbuf);
            // Parse before waiting again: the bytes just moved may be the last ones.
            continue;
        }
        if (!net_reply_arrived()) {
            quit_with_message(cbuf.len > 0 && !reader.header_read
                                  ? "Can't read setup info from reliable data buffer"
                                  : "No setup info received");
            return -1;
        }
        const int read = Sockbuf_read(rbuf);
        // A read of 0 bytes while the peer is still connected is no failure; the loop goes round
        // and waits again.
        if (read < 0 || (read == 0 && sockbuf_peer_closed)) {
            quit_with_message("Can't read all of setup data");
            return -1;
        }
    }
}
