#include "common/format.h"

#include "common/text.h"

#include <cstdio>
#include <optional>

namespace {

using Kind = FormatArgument::Kind;

/// A conversion's specification may not grow beyond this before its letter.
constexpr std::size_t MAX_SPECIFICATION = 100;
/// One conversion renders at most this many characters.
constexpr std::size_t MAX_CONVERSION = 1023;
/// What a hook may render for %v and %V.
constexpr std::size_t MAX_HOOK_TEXT = 999;

struct Specification {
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

    const FormatArgument* take(Kind kind) {
        if (taken_ >= arguments_.size() || arguments_[taken_].kind != kind) return nullptr;
        return &arguments_[taken_++];
    }

    std::optional<Specification> specification() {
        Specification spec;
        std::size_t length = 1;
        while (!at_end()) {
            const char c = next();
            if (c == '^') spec.capitalise = true;
            else if (c == '/') spec.escape = true;
            else if (c == '*') {
                const FormatArgument* width = take(Kind::integer);
                if (!width) return std::nullopt;
                const std::string digits =
                    std::to_string(static_cast<std::int32_t>(width->integer));
                spec.text += digits;
                length += digits.size();
            } else if (c == 'l') {
                ++spec.longs;
                ++length;
            } else if (is_alpha(c)) {
                spec.letter = c;
                return spec;
            } else {
                spec.text += c;
                ++length;
            }
            if (length > MAX_SPECIFICATION) return std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::string_view format_;
    std::span<const FormatArgument> arguments_;
    std::size_t position_ = 0;
    std::size_t taken_ = 0;
};

template <class... Values>
std::string printed(const std::string& specification, Values... values) {
    std::array<char, MAX_CONVERSION + 1> scratch{};
    std::snprintf(scratch.data(), scratch.size(), specification.c_str(), values...);
    return scratch.data();
}

std::optional<std::string> render(Reader& reader, const Specification& spec) {
    const char letter = spec.letter;
    const bool wide = spec.longs >= 2;
    const std::string c_spec = spec.text + (wide ? "ll" : "") + letter;

    switch (FormatArgument::kind_for(letter)) {
    case Kind::integer: {
        const FormatArgument* argument = reader.take(Kind::integer);
        if (!argument) return std::nullopt;
        const std::int64_t value = argument->integer;
        if (letter == 'c') return printed(spec.text + 'c', static_cast<int>(value));
        if (letter == 'd' || letter == 'i') {
            if (wide) return printed(c_spec, static_cast<long long>(value));
            return printed(c_spec, static_cast<int>(static_cast<std::int32_t>(value)));
        }
        if (wide) return printed(c_spec, static_cast<unsigned long long>(value));
        return printed(c_spec, static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    }
    case Kind::real: {
        const FormatArgument* argument = reader.take(Kind::real);
        if (!argument) return std::nullopt;
        return printed(spec.text + letter, argument->real);
    }
    case Kind::text: {
        const FormatArgument* argument = reader.take(Kind::text);
        if (!argument) return std::nullopt;
        const std::string text(argument->text);
        return printed(spec.text + 's', text.c_str());
    }
    case Kind::pointer: {
        const FormatArgument* argument = reader.take(Kind::pointer);
        if (!argument) return std::nullopt;
        if (letter == 'p') return printed(spec.text + 'p', argument->pointer);
        const std::string conversion = spec.text + letter;
        return cut_to(format_user_hook(conversion, argument->pointer), MAX_HOOK_TEXT);
    }
    default: return std::nullopt; // 'h', 'L', 'n' and 'r' among them.
    }
}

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
        if (c != '%' || reader.peek() == '%') {
            if (out.size() >= max_length) break;
            if (c == '%') reader.skip();
            out += c;
            continue;
        }
        if (reader.at_end()) return {};

        if (reader.peek() == 'n') {
            reader.skip();
            const FormatArgument* counter = reader.take(Kind::counter);
            if (!counter) return {};
            if (counter->counter) *counter->counter = static_cast<int>(out.size());
            continue;
        }
        if (reader.peek() == 'r') {
            reader.skip();
            const FormatArgument* hook = reader.take(Kind::hook);
            if (!hook) return {};
            format_user_hook = hook->hook ? hook->hook : format_hook_default;
            continue;
        }

        const std::optional<Specification> spec = reader.specification();
        if (!spec) return {};
        std::optional<std::string> text = render(reader, *spec);
        if (!text) return {};
        if (text->size() > MAX_CONVERSION) text->resize(MAX_CONVERSION);
        if (spec->capitalise) capitalise(*text);
        append(out, *text, spec->escape, max_length);
    }
    return out;
}
