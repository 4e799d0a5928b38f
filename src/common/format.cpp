/*
 * Walks a format once from left to right, copying plain characters and rendering conversions with
 * snprintf or, for %v and %V, the current hook. format_v drives a Reader, which holds the place in
 * the format and the next unused argument; next_conversion parses flags and width, render fetches
 * the value, and append copies the result under the caller's limit. A conversion with a missing or
 * mismatched argument gives the empty text, dropping what was already rendered. A hook set by %r
 * is shared state and outlasts the call.
 */
#include "common/format.h"

#include "common/text.h"

#include <cstdio>
#include <optional>

namespace {

using Kind = FormatArgument::Kind;

/// A conversion's flags, width and precision may not grow beyond this before its letter.
constexpr std::size_t MAX_CONVERSION_HEAD = 100;
/// One conversion renders at most this many characters.
constexpr std::size_t MAX_CONVERSION = 1023;
/// What a hook may render for %v and %V.
constexpr std::size_t MAX_HOOK_TEXT = 999;

struct ParsedConversion {
    std::string text = "%"; ///< The flags, width and precision, without 'l' and the letter.
    int longs = 0;          ///< How many 'l' it had.
    char letter = 0;
    bool capitalise = false;
    bool escape = false;
};

/// Reads the conversion that starts after a '%'. Nothing when it is malformed.
class Reader {
public:
    Reader(std::string_view format, std::span<const FormatArgument> arguments)
        : format_(format), arguments_(arguments) {}

    bool at_end() const { return position_ >= format_.size(); }
    char next() { return format_[position_++]; }
    char peek() const { return char_at(format_, position_); }
    void skip() { ++position_; }

    // Hands out the arguments in order and steps on only when the kind matches. The result points
    // into the caller's span, so it lives no longer than that.
    const FormatArgument* take(Kind kind) {
        if (taken_ >= arguments_.size() || arguments_[taken_].kind != kind) return nullptr;
        return &arguments_[taken_++];
    }

    // For "%-*lld" with a width argument of 5, the text becomes "%-5", longs 2 and the letter 'd'.
    // '^' and '/' stay out of the text, because printf does not know them.
    std::optional<ParsedConversion> next_conversion() {
        ParsedConversion parsed;
        std::size_t length = 1;
        while (!at_end()) {
            const char c = next();
            if (c == '^') parsed.capitalise = true;
            else if (c == '/') parsed.escape = true;
            else if (c == '*') {
                const FormatArgument* width = take(Kind::integer);
                if (!width) return std::nullopt;
                // Writing the width out as digits leaves no '*' in the pattern, so snprintf needs
                // just the one value. The width is taken here, before render takes the value,
                // which is printf's argument order.
                const std::string digits =
                    std::to_string(static_cast<std::int32_t>(width->integer));
                parsed.text += digits;
                length += digits.size();
            } else if (c == 'l') {
                ++parsed.longs;
                ++length;
            } else if (is_alpha(c)) {
                parsed.letter = c;
                return parsed;
            } else {
                parsed.text += c;
                ++length;
            }
            if (length > MAX_CONVERSION_HEAD) return std::nullopt;
        }
        // The format ended before a letter, as in "abc%5".
        return std::nullopt;
    }

private:
    std::string_view format_;
    std::span<const FormatArgument> arguments_;
    std::size_t position_ = 0;
    std::size_t taken_ = 0;
};

template <class... Values>
std::string printed(const std::string& pattern, Values... values) {
    // The extra place is for the terminator. snprintf cuts longer output to fit, and the returned
    // string ends at the first null, so %c with the value 0 gives an empty text.
    std::array<char, MAX_CONVERSION + 1> scratch{};
    std::snprintf(scratch.data(), scratch.size(), pattern.c_str(), values...);
    return scratch.data();
}

std::optional<std::string> render(Reader& reader, const ParsedConversion& parsed) {
    const char letter = parsed.letter;
    // A single 'l' changes nothing: "%ld" is rendered as "%d".
    const bool wide = parsed.longs >= 2;
    const std::string c_pattern = parsed.text + (wide ? "ll" : "") + letter;

    switch (FormatArgument::kind_for(letter)) {
    case Kind::integer: {
        const FormatArgument* argument = reader.take(Kind::integer);
        if (!argument) return std::nullopt;
        const std::int64_t value = argument->integer;
        if (letter == 'c') return printed(parsed.text + 'c', static_cast<int>(value));
        if (letter == 'd' || letter == 'i') {
            if (wide) return printed(c_pattern, static_cast<long long>(value));
            // The cast keeps the low 32 bits: 4294967297 prints as 1 with %d and in full with
            // %lld.
            return printed(c_pattern, static_cast<int>(static_cast<std::int32_t>(value)));
        }
        if (wide) return printed(c_pattern, static_cast<unsigned long long>(value));
        return printed(c_pattern, static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    }
    case Kind::real: {
        const FormatArgument* argument = reader.take(Kind::real);
        if (!argument) return std::nullopt;
        return printed(parsed.text + letter, argument->real);
    }
    case Kind::text: {
        const FormatArgument* argument = reader.take(Kind::text);
        if (!argument) return std::nullopt;
        // A string_view need not end in a null, which %s relies on, hence the copy.
        const std::string text(argument->text);
        return printed(parsed.text + 's', text.c_str());
    }
    case Kind::pointer: {
        const FormatArgument* argument = reader.take(Kind::pointer);
        if (!argument) return std::nullopt;
        if (letter == 'p') return printed(parsed.text + 'p', argument->pointer);
        // The hook sees the flags and width but no 'l', for instance "%-5v".
        const std::string conversion = parsed.text + letter;
        return cut_to(format_user_hook(conversion, argument->pointer), MAX_HOOK_TEXT);
    }
    default: return std::nullopt; // 'h', 'L', 'n' and 'r' among them.
    }
}

// Changes only the first character that is not a space: "  a bat" becomes "  A bat".
void capitalise(std::string& text) {
    for (char& c : text) {
        if (is_space(c)) continue;
        c = to_upper(c);
        return;
    }
}

/// Appends while there is room. An escaped pair is never split.
void append(std::string& out, std::string_view text, bool escape, std::size_t max_length) {
    for (const char c : text) {
        if (out.size() >= max_length) return;
        if (escape && (c == '\\' || c == '"')) {
            // An escaped character needs two places. With 4 characters written and a limit of 5, a
            // quote is dropped and the text ends there.
            if (out.size() + 1 >= max_length) return;
            out += '\\';
        }
        out += c;
    }
}

} // namespace

std::string format_hook_default(std::string_view, const void* argument) {
    return printed("<<%p>>", argument);
}

std::string format_v(std::string_view format, std::span<const FormatArgument> arguments,
                     std::size_t max_length) {
    std::string out;
    Reader reader(format, arguments);
    while (!reader.at_end()) {
        const char c = reader.next();
        // "%%" yields one '%': the first is copied and the second skipped.
        if (c != '%' || reader.peek() == '%') {
            if (out.size() >= max_length) break;
            if (c == '%') reader.skip();
            out += c;
            continue;
        }
        if (reader.at_end()) return {};

        // %n and %r are recognised only directly after the '%'. With a flag or width between, they
        // reach render, which refuses them.
        if (reader.peek() == 'n') {
            reader.skip();
            const FormatArgument* counter = reader.take(Kind::counter);
            if (!counter) return {};
            // Counts what has been written to the result so far. A null counter still uses up its
            // argument.
            if (counter->counter) *counter->counter = static_cast<int>(out.size());
            continue;
        }
        if (reader.peek() == 'r') {
            reader.skip();
            const FormatArgument* hook = reader.take(Kind::hook);
            if (!hook) return {};
            // A null hook brings back the default. The change already holds for a later %v in the
            // same format.
            format_user_hook = hook->hook ? hook->hook : format_hook_default;
            continue;
        }

        const std::optional<ParsedConversion> parsed = reader.next_conversion();
        if (!parsed) return {};
        std::optional<std::string> text = render(reader, *parsed);
        if (!text) return {};
        if (text->size() > MAX_CONVERSION) text->resize(MAX_CONVERSION);
        if (parsed->capitalise) capitalise(*text);
        append(out, *text, parsed->escape, max_length);
    }
    return out;
}
