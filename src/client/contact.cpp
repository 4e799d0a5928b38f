/*
 * Builds the first packet a client sends, reads the server's answer byte by byte and turns its
 * status into text. The packet draws on the login names and the known server protocol, so these
 * must be set before it is built. The answer is 10 bytes long, or 34 when a flag in the first 10
 * announces a version block, and the shared contact flags and server version change only once the
 * whole answer has arrived.
 */
#include "client/contact.h"

#include "common/format.h"
#include "common/settings.h"
#include "net/connection.h"
#include "net/packet.h"
#include "platform/socket.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace {

// Stands where older servers expect a version word, and tells newer ones that six version numbers
// follow.
constexpr std::uint16_t CONTACT_VERSION_WORD = 0xFFFF;
constexpr std::uint16_t OLD_PROTOCOL_VERSION_WORD = 0x4910;
constexpr std::uint8_t CONTACT_MARKER = 255;
constexpr version_type CONTACT_CLIENT_VERSION{4, 9, 1, 0, 0, 1000001};
/// Without a version block, the server is taken to be this one.
constexpr version_type UNANNOUNCED_SERVER{4, 9, 1, 0, 0, 0};

constexpr std::size_t MAX_HOST_NAME = 80;

constexpr int REPLY_WAITS = 10;
constexpr std::int64_t REPLY_WAIT_MICROSECONDS = 1000000;
// Two single bytes and two four-byte numbers, 10 in all. The status is byte 1 and the flags start
// at byte 6.
constexpr std::size_t REPLY_HEAD = 1 + 1 + 4 + 4;
constexpr std::size_t VERSION_BLOCK = 6 * 4;

// Reads four bytes with the highest first: 00 00 01 02 gives 258. Each is widened to unsigned
// before the shift, so a top byte of 0x80 or more is well defined. The caller must ensure that
// `at` + 3 lies within the span.
std::int32_t word_at(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int32_t>(std::uint32_t{bytes[at]} << 24 |
                                     std::uint32_t{bytes[at + 1]} << 16 |
                                     std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3]);
}

struct StatusText {
    int status;
    std::string_view text;
    bool with_download_address;
};

constexpr std::array STATUS_TEXTS{
    StatusText{1, "Your client is outdated. Please get the latest one from ", true},
    StatusText{2, "Sorry, the game is full.  Try again later.", false},
    StatusText{4, "There is already another character from this user/machine on the server.",
               false},
    StatusText{6, "You are already logging in from another instance of the game.", false},
    StatusText{8, "Login not possible because you are still logged in from another IP address.",
               false},
    StatusText{10, "The server didn't like your nickname, realname, or hostname.", false},
    StatusText{11, "Sorry, the server is for members only.  Please retry with name 'guest'.",
               false},
    StatusText{12, "You are temporarily banned from connecting to this server!", false},
    StatusText{
        13,
        "Server responds 'Unknown client version'. Server might be outdated or client is invalid. "
        "Latest client is at ",
        true},
    StatusText{15,
               "You are still logged in by another PC user. Please wait 30 seconds and try again.",
               false},
    StatusText{16, "Server is closed for pending shutdown, please try again after it restarted.",
               false},
};

} // namespace

std::string contact_host_name() {
    std::string plain;
    std::optional<std::string> canonical = platform::get_local_host_name(MAX_HOST_NAME, &plain);
    return canonical ? std::move(*canonical) : plain;
}

std::string contact_packet(int local_port, std::string_view host_name) {
    Sockbuf buffer;
    // The buffer has no socket; it is used only to pack bytes. An empty string tells the caller
    // that packing failed.
    if (Sockbuf_init(buffer, platform::NO_SOCKET, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE) <
        0)
        return {};
    // For a protocol below 2 the last word is the old version word, and the block of six numbers
    // is left out.
    const bool old_protocol = server_protocol < 2;
    bool packed = Packet_pack(buffer, "%u%s%hu%c%s%s%hu", CONTACT_MAGIC, real_name, local_port,
                              CONTACT_MARKER, account_name, host_name,
                              old_protocol ? OLD_PROTOCOL_VERSION_WORD : CONTACT_VERSION_WORD) > 0;
    const version_type& v = CONTACT_CLIENT_VERSION;
    if (packed && !old_protocol)
        packed = Packet_pack(buffer, "%d%d%d%d%d%d", v.major, v.minor, v.patch, v.extra, v.branch,
                             v.build) > 0;
    // Copied by length, so zero bytes inside the packet survive, and copied before the cleanup
    // gives up the buffer.
    std::string bytes =
        packed ? std::string(buffer.buf.get(), buffer.buf.get() + buffer.len) : std::string();
    Sockbuf_cleanup(buffer);
    return bytes;
}

ContactReply await_contact_reply(int socket) {
    std::vector<std::uint8_t> reply(REPLY_HEAD);
    std::size_t have = 0;
    bool version_read = false;
    // A wait that brings bytes does not count: a reply may arrive a byte at a time.
    for (int waits = 0; waits < REPLY_WAITS && have < reply.size();) {
        const int readable = net_wait_for_reply(socket, REPLY_WAIT_MICROSECONDS);
        // An error ends the waiting, and what has arrived decides the result: nothing is silent, a
        // part is invalid.
        if (readable == -1) break;
        if (readable != 1) {
            ++waits;
            continue;
        }
        // Only what the reply still lacks: what follows it belongs to the connection.
        const std::ptrdiff_t got = platform::socket_recv(socket, std::span(reply).subspan(have));
        // Zero means that the other end closed the connection, and a negative count that the read
        // failed.
        if (got <= 0) return {have == 0 ? ContactReply::Kind::silent : ContactReply::Kind::invalid};
        have += static_cast<std::size_t>(got);
        // Reads are limited to the missing bytes, so `have` stops at exactly 10. Growing the
        // buffer to 34 makes the loop condition true again, and the loop goes on for the block.
        if (have == REPLY_HEAD && !version_read && (word_at(reply, 6) & CONTACT_HAS_VERSION)) {
            reply.resize(REPLY_HEAD + VERSION_BLOCK);
            version_read = true;
        }
    }
    if (have == 0) return {ContactReply::Kind::silent};
    if (have < reply.size()) return {ContactReply::Kind::invalid};

    // Reached only with a complete reply, so a failed attempt leaves the earlier flags and version
    // as they were.
    contact_flags = word_at(reply, 6);
    server_version = UNANNOUNCED_SERVER;
    if (version_read) {
        server_version = {word_at(reply, 10), word_at(reply, 14), word_at(reply, 18),
                          word_at(reply, 22), word_at(reply, 26), word_at(reply, 30)};
        // The bit only describes the layout of the reply, so it is removed before others look at
        // the flags.
        contact_flags &= ~CONTACT_HAS_VERSION;
    }
    return {ContactReply::Kind::answered, reply[1]};
}

std::string contact_status_text(int status) {
    if (status == 0 || status == 3) return {};
    for (const StatusText& entry : STATUS_TEXTS)
        if (entry.status == status)
            return std::string(entry.text) +
                   (entry.with_download_address ? std::string(settings::download_url) : "");
    // A status without an entry still gets a text: 5 gives "Connection failed with status 5."
    return format_str("Connection failed with status %d.", status);
}
