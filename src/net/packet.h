// The packet codec: the wire encoding of the whole game protocol. A packet is described by a format
// of % conversions, and the compiler checks each format against the values or destinations given:
//
//     %c               1 byte          pack: any integer       scan: a 1-byte integer
//     %hd %hu          2 bytes         pack: any integer       scan: a 2-byte integer
//     %d %u %ld %lu    4 bytes         pack: any integer       scan: a 4-byte integer
//     %s %I %S         text, at most 80, 160 or 256 bytes
//                                      pack: a text            scan: std::string, or a char array
//                                                                    of at least that many bytes
//
// Integers go most significant byte first. A text shorter than its cap is sent with its NUL; a
// longer one as its first cap bytes without a NUL, which the reader keeps as cap - 1 characters.
// `skip` stands for a scanned value that is not wanted.
#pragma once

#include "net/sockbuf.h"

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// A scan destination that drops its value; it fits every conversion.
struct Skip {};
inline constexpr Skip skip{};

namespace packet_codec {

enum class Conversion { byte, half, word, text, bad };

struct Parsed {
    Conversion conversion = Conversion::bad;
    std::size_t cap = 0; ///< For a text.
    std::size_t next = 0;
};

/// The conversion that starts at `at`.
constexpr Parsed parse_conversion(std::string_view format, std::size_t at) {
    if (at >= format.size() || format[at] != '%' || at + 1 >= format.size()) return {};
    const char letter = format[at + 1];
    const auto integer = [&](std::size_t after) {
        return after < format.size() && (format[after] == 'd' || format[after] == 'u');
    };
    switch (letter) {
    case 'c': return {Conversion::byte, 0, at + 2};
    case 'd':
    case 'u': return {Conversion::word, 0, at + 2};
    case 'h': return integer(at + 2) ? Parsed{Conversion::half, 0, at + 3} : Parsed{};
    case 'l': return integer(at + 2) ? Parsed{Conversion::word, 0, at + 3} : Parsed{};
    case 's': return {Conversion::text, 80, at + 2};
    case 'I': return {Conversion::text, 160, at + 2};
    case 'S': return {Conversion::text, 256, at + 2};
    default: return {};
    }
}

constexpr std::size_t width_of(Conversion conversion) {
    return conversion == Conversion::byte ? 1 : conversion == Conversion::half ? 2 : 4;
}

template <class T>
constexpr bool packs_as(Conversion conversion) {
    if (conversion == Conversion::text) return std::convertible_to<const T&, std::string_view>;
    return std::integral<T> || std::is_enum_v<T>;
}

template <class T>
struct char_array_size : std::integral_constant<std::size_t, 0> {};
template <std::size_t N>
struct char_array_size<char[N]> : std::integral_constant<std::size_t, N> {};
template <std::size_t N>
struct char_array_size<std::array<char, N>> : std::integral_constant<std::size_t, N> {};

template <class T>
constexpr bool scans_as(Conversion conversion, std::size_t cap) {
    if constexpr (std::same_as<T, Skip>) return true;
    else if (conversion == Conversion::text)
        return std::same_as<T, std::string> || char_array_size<T>::value >= cap;
    else if constexpr ((std::integral<T> && !std::same_as<T, bool>) || std::is_enum_v<T>)
        return sizeof(T) == width_of(conversion);
    else return false;
}

/// Never defined: the compiler names it when a packet format and its arguments disagree.
void packet_format_does_not_match_its_arguments();

template <bool Packing, class... Args>
struct CheckedPacketFormat {
    template <std::convertible_to<std::string_view> Text>
    consteval CheckedPacketFormat(const Text& format) : text(format) {
        constexpr std::size_t count = sizeof...(Args);
        constexpr std::array<bool (*)(Conversion, std::size_t), count> accepts{
            [](Conversion c, std::size_t cap) {
                if constexpr (Packing) return (void)cap, packs_as<std::remove_cvref_t<Args>>(c);
                else return scans_as<std::remove_cvref_t<Args>>(c, cap);
            }...};
        std::size_t taken = 0;
        for (std::size_t at = 0; at < text.size();) {
            const Parsed parsed = parse_conversion(text, at);
            if (parsed.conversion == Conversion::bad || taken == count ||
                !accepts[taken](parsed.conversion, parsed.cap))
                packet_format_does_not_match_its_arguments();
            ++taken;
            at = parsed.next;
        }
        if (taken != count) packet_format_does_not_match_its_arguments();
    }

    std::string_view text;
};

/// One value to pack.
struct PackValue {
    std::int64_t integer = 0;
    std::string_view text;

    template <class T>
    PackValue(const T& value) {
        if constexpr (std::convertible_to<const T&, std::string_view>) text = value;
        else integer = static_cast<std::int64_t>(value);
    }
};

/// Where one scanned value goes.
struct ScanTarget {
    enum class Kind { skip, integer, string, chars };
    Kind kind = Kind::skip;
    void* destination = nullptr;
    std::size_t size = 0; ///< Of an integer or a char array.
    bool is_signed = false;

    template <class T>
    ScanTarget(T& value) {
        using V = std::remove_cv_t<T>;
        if constexpr (std::same_as<V, Skip>) kind = Kind::skip;
        else if constexpr (std::same_as<V, std::string>) kind = Kind::string, destination = &value;
        else if constexpr (char_array_size<V>::value > 0)
            kind = Kind::chars, destination = std::data(value), size = char_array_size<V>::value;
        else {
            kind = Kind::integer, destination = &value, size = sizeof(V);
            if constexpr (std::is_enum_v<V>)
                is_signed = std::is_signed_v<std::underlying_type_t<V>>;
            else is_signed = std::is_signed_v<V>;
        }
    }
};

/// The engines behind Packet_pack and Packet_scan, for formats already checked. A format fault
/// found here is logged and gives -1.
int pack(Sockbuf& buffer, std::string_view format, std::span<const PackValue> values);
int scan(Sockbuf& buffer, std::string_view format, std::span<const ScanTarget> targets);

} // namespace packet_codec

template <class... Args>
using PackFormat = packet_codec::CheckedPacketFormat<true, std::type_identity_t<Args>...>;
template <class... Args>
using ScanFormat = packet_codec::CheckedPacketFormat<false, std::type_identity_t<Args>...>;

/// Appends the values: the bytes appended, or -1 when they do not fit (the buffer then holds
/// nothing of the packet). A buffer that only writes to its socket, such as `wbuf`, is first
/// sent on to make room.
template <class... Args>
int Packet_pack(Sockbuf& buffer, PackFormat<Args...> format, const Args&... values) {
    const std::array<packet_codec::PackValue, sizeof...(Args)> packed{
        packet_codec::PackValue(values)...};
    return packet_codec::pack(buffer, format.text, packed);
}

/// Reads values at the read position: the number of conversions read; 0 when the packet is not
/// complete yet (the read position is then unmoved); -1 on failure. With 0 or -1 the destinations
/// hold no meaning. An unlocked buffer may receive from its socket once per missing value.
template <class... Args>
int Packet_scan(Sockbuf& buffer, ScanFormat<Args...> format, Args&... destinations) {
    const std::array<packet_codec::ScanTarget, sizeof...(Args)> targets{
        packet_codec::ScanTarget(destinations)...};
    return packet_codec::scan(buffer, format.text, targets);
}
