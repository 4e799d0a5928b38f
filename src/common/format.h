// The text formatter: printf's conversions, checked against their arguments at compile time.
//
// Beyond printf, the flag '^' capitalises and the flag '/' escapes backslashes and double quotes;
// %v and %V are rendered by a hook, which %r replaces. There is no 'h' or 'L' modifier, and an
// integer has 32 bits unless the conversion says "ll". A malformed format gives the empty text.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// Renders %v and %V from the conversion's own text and its argument.
using FormatHook = std::string (*)(std::string_view conversion, const void* argument);
std::string format_hook_default(std::string_view conversion, const void* argument);
struct FormatState {
    FormatHook format_user_hook = format_hook_default;
};
inline FormatState format_state;

inline FormatHook& format_user_hook = format_state.format_user_hook;

struct FormatArgument {
    enum class Kind { integer, real, text, counter, hook, pointer, none };

    template <class T>
    static constexpr Kind kind_of() {
        if constexpr (std::integral<T> || std::is_enum_v<T>) return Kind::integer;
        else if constexpr (std::floating_point<T>) return Kind::real;
        else if constexpr (std::convertible_to<T, std::string_view>) return Kind::text;
        else if constexpr (std::same_as<T, int*>) return Kind::counter;
        else if constexpr (std::convertible_to<T, FormatHook>) return Kind::hook;
        else return Kind::pointer;
    }

    template <class T>
    FormatArgument(const T& value) : kind(kind_of<T>()) {
        constexpr Kind k = kind_of<T>();
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): a signed char prints as a signed number
        if constexpr (k == Kind::integer) integer = static_cast<std::int64_t>(value);
        else if constexpr (k == Kind::real) real = value;
        else if constexpr (k == Kind::text && std::is_pointer_v<T>) text = value ? value : "";
        else if constexpr (k == Kind::text) text = value;
        else if constexpr (k == Kind::counter) counter = value;
        else if constexpr (k == Kind::hook) hook = value;
        else pointer = value;
    }

    /// What a conversion letter takes.
    static constexpr Kind kind_for(char letter) {
        const auto among = [letter](std::string_view set) { return set.find(letter) != set.npos; };
        if (among("diouxXc")) return Kind::integer;
        if (among("eEfgG")) return Kind::real;
        if (among("pvV")) return Kind::pointer;
        if (letter == 's') return Kind::text;
        if (letter == 'n') return Kind::counter;
        return letter == 'r' ? Kind::hook : Kind::none;
    }

    Kind kind;
    std::string_view text;
    union {
        std::int64_t integer = 0;
        double real;
        int* counter;
        FormatHook hook;
        const void* pointer;
    };
};

constexpr bool is_conversion_letter(char c) {
    return c != 'l' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

constexpr bool format_takes(std::string_view format, std::span<const FormatArgument::Kind> kinds) {
    using Kind = FormatArgument::Kind;
    std::size_t taken = 0;
    const auto take = [&](Kind kind) {
        if (taken == kinds.size()) return false;
        return kinds[taken++] == kind;
    };

    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        for (; i < format.size() && !is_conversion_letter(format[i]); ++i)
            if (format[i] == '*' && !take(Kind::integer)) return false;
        if (i == format.size() || !take(FormatArgument::kind_for(format[i]))) return false;
    }
    return taken == kinds.size();
}

/// Marks a format that is picked at run time from the program's own tables. A text from outside
/// is never a format.
struct TableFormat {
    std::string_view text;
};

/// Never defined: the compiler names it when a format and its arguments disagree.
void format_does_not_match_its_arguments();

template <class... Args>
struct CheckedFormat {
    template <std::convertible_to<std::string_view> Text>
    consteval CheckedFormat(const Text& format) : text(format) {
        const std::array<FormatArgument::Kind, sizeof...(Args)> kinds{
            FormatArgument::kind_of<Args>()...};
        if (!format_takes(text, kinds)) format_does_not_match_its_arguments();
    }
    CheckedFormat(TableFormat format) : text(format.text) {}

    std::string_view text;
};

template <class... Args>
using Format = CheckedFormat<std::type_identity_t<Args>...>;

/// At most `max_length` characters. An argument of the wrong kind makes the format malformed.
std::string format_v(std::string_view format, std::span<const FormatArgument> arguments,
                     std::size_t max_length = std::string::npos);

/// The result is cut to `max_length` characters, never between a backslash and what it escapes.
template <class... Args>
std::string format_to(std::size_t max_length, Format<Args...> format, const Args&... args) {
    const std::array<FormatArgument, sizeof...(Args)> arguments{FormatArgument(args)...};
    return format_v(format.text, arguments, max_length);
}

template <class... Args>
std::string format_str(Format<Args...> format, const Args&... args) {
    return format_to<Args...>(std::string::npos, format, args...);
}

/// Everything above as at start-up.
inline void reset_format_state() {
    format_state = {};
}
