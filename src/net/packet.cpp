/*
 * Encodes values into a Sockbuf and decodes them again under a format string that parse_conversion
 * splits into conversions. `pack` appends at `len` and `scan` reads from `ptr`, integers most
 * significant byte first and text closed by a zero byte unless it fills its cap. Both work on a
 * local offset and move the buffer's position only after the last conversion, so a packet that
 * does not fit or has not fully arrived can be tried again from its start.
 */
#include "net/packet.h"

#include "common/report.h"

#include <cerrno>
#include <cstring>

namespace packet_codec {

namespace {

// Left in a text target when the bytes run out inside it; an integer target in the same place
// keeps its old value.
constexpr std::string_view TEXT_ON_FAILURE = "ErRoR";

void log_format_fault(Format<std::string_view> wording, std::string_view format) {
    errno = 0;
    log_format<std::string_view>(wording, format);
}

// Two bytes FF FE give 65534 unsigned; signed, bit 15 is set, so the bits above it are filled with
// ones and the result is -2. The width must stay below 8, as a shift by 64 bits is undefined.
std::int64_t read_integer(const std::uint8_t* bytes, std::size_t width, bool is_signed) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[i];
    if (is_signed && (value >> (width * 8 - 1)) & 1) value |= ~std::uint64_t{0} << (width * 8);
    return static_cast<std::int64_t>(value);
}

// The target's size, not the width on the wire, decides how much is written. Any size but 1 or 2
// gets four bytes, so the variable must have room for them.
void store_integer(const ScanTarget& target, std::int64_t value) {
    switch (target.size) {
    case 1:
        *static_cast<std::uint8_t*>(target.destination) = static_cast<std::uint8_t>(value);
        break;
    case 2: {
        const auto v = static_cast<std::uint16_t>(value);
        std::memcpy(target.destination, &v, 2);
        break;
    }
    default: {
        const auto v = static_cast<std::uint32_t>(value);
        std::memcpy(target.destination, &v, 4);
    }
    }
}

void store_text(const ScanTarget& target, std::string_view text) {
    if (target.kind == ScanTarget::Kind::string) {
        *static_cast<std::string*>(target.destination) = text;
    } else if (target.kind == ScanTarget::Kind::chars && target.size > 0) {
        // One place is kept for the zero: "hello" in an array of 4 becomes "hel".
        const std::size_t n = std::min(text.size(), target.size - 1);
        std::memcpy(target.destination, text.data(), n);
        static_cast<char*>(target.destination)[n] = '\0';
    }
}

/// Makes `needed` bytes from `offset` after the read position available, reading once if the
/// buffer may: 1 when they are there, 0 when they are not, -1 when the read failed.
int have_bytes(Sockbuf& buffer, std::int32_t offset, std::int32_t needed) {
    if (buffer.len - buffer.ptr - offset >= needed) return 1;
    if (buffer.state & (SOCKBUF_LOCK | SOCKBUF_DGRAM)) return 0;
    if (Sockbuf_read(buffer) == -1) return -1;
    // One read is all that is tried, so too few bytes after it mean "not yet", not a failure.
    return buffer.len - buffer.ptr - offset >= needed ? 1 : 0;
}

// Kept apart from -1 so that `pack` flushes and retries only for lack of room, never for a bad
// format.
constexpr int NO_ROOM = -2;

/// A buffer that only writes to its socket, which a flush may empty.
bool sends_to_make_room(const Sockbuf& buffer) {
    return buffer.buf && buffer.sock >= 0 && (buffer.state & SOCKBUF_WRITE) &&
           !(buffer.state & (SOCKBUF_READ | SOCKBUF_LOCK | SOCKBUF_DGRAM));
}

/// The bytes appended, -1 for a format error, NO_ROOM when they do not fit.
int pack_once(Sockbuf& buffer, std::string_view format, std::span<const PackValue> values) {
    std::int32_t at = buffer.len;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < format.size();) {
        const Parsed parsed = parse_conversion(format, i);
        if (parsed.conversion == Conversion::bad || taken >= values.size()) {
            log_format_fault("Error in format string (\"%s\")", format);
            return -1;
        }
        const PackValue& value = values[taken++];
        if (parsed.conversion == Conversion::text) {
            const std::size_t length = std::min(value.text.size(), parsed.cap);
            // With a cap of 4, "abc" takes 4 bytes with its zero, and "abcd" also takes 4 but has
            // none.
            const std::size_t bytes = length < parsed.cap ? length + 1 : parsed.cap;
            if (!buffer.buf || static_cast<std::size_t>(buffer.size - at) < bytes) return NO_ROOM;
            // An empty view may hold no pointer at all, which memcpy must not be given.
            if (length > 0) std::memcpy(buffer.buf.get() + at, value.text.data(), length);
            if (length < parsed.cap) buffer.buf[at + length] = 0;
            at += static_cast<std::int32_t>(bytes);
        } else {
            const auto width = static_cast<std::int32_t>(width_of(parsed.conversion));
            // Unlike text, an integer must leave at least one byte of the buffer free.
            if (!buffer.buf || buffer.size - at <= width) return NO_ROOM;
            for (std::int32_t b = 0; b < width; ++b)
                buffer.buf[at + b] =
                    static_cast<std::uint8_t>(value.integer >> (8 * (width - 1 - b)));
            at += width;
        }
        i = parsed.next;
    }
    const std::int32_t written = at - buffer.len;
    buffer.len = at;
    return written;
}

} // namespace

int pack(Sockbuf& buffer, std::string_view format, std::span<const PackValue> values) {
    int packed = pack_once(buffer, format, values);
    // A full write buffer is sent on to make room, as Sockbuf_write does: a packet that the
    // program must send is not lost because the server sends faster than it reads. Only a socket
    // that fails leaves it out.
    while (packed == NO_ROOM && sends_to_make_room(buffer) && Sockbuf_flush(buffer) > 0)
        packed = pack_once(buffer, format, values);
    return packed == NO_ROOM ? -1 : packed;
}

// Targets are filled as the scan goes, so after a result of 0 or -1 the earlier ones may already
// hold new values though `ptr` has not been moved past them.
int scan(Sockbuf& buffer, std::string_view format, std::span<const ScanTarget> targets) {
    std::int32_t offset = 0;
    int count = 0;
    std::size_t taken = 0;
    for (std::size_t i = 0; i < format.size();) {
        const Parsed parsed = parse_conversion(format, i);
        if (parsed.conversion == Conversion::bad || taken >= targets.size()) {
            log_format_fault("Error in format string (%s)", format);
            return -1;
        }
        const ScanTarget& target = targets[taken++];
        if (parsed.conversion == Conversion::text) {
            std::string text;
            for (;;) {
                // Text that reaches its cap has no zero to look for: with a cap of 4, all 4 bytes
                // of "abcd" are consumed but "abc" is stored.
                if (text.size() == parsed.cap) {
                    text.resize(parsed.cap - 1);
                    break;
                }
                if (const int there = have_bytes(buffer, offset, 1); there <= 0) {
                    store_text(target, TEXT_ON_FAILURE);
                    return there;
                }
                const std::uint8_t byte = buffer.buf[buffer.ptr + offset++];
                if (byte == 0) break;
                text.push_back(static_cast<char>(byte));
            }
            store_text(target, text);
        } else {
            const auto width = static_cast<std::int32_t>(width_of(parsed.conversion));
            if (const int there = have_bytes(buffer, offset, width); there <= 0) return there;
            // A target of another kind is left alone, but its bytes are still passed over.
            if (target.kind == ScanTarget::Kind::integer)
                store_integer(target, read_integer(buffer.buf.get() + buffer.ptr + offset, width,
                                                   target.is_signed));
            offset += width;
        }
        ++count;
        i = parsed.next;
    }
    if (buffer.ptr + offset > buffer.len) {
        log_format_fault("Input buffer exceeded (%s)", format);
        return -1;
    }
    buffer.ptr += offset;
    return count;
}

} // namespace packet_codec
