/*
 * Cuts a script into tokens on demand and writes each string token as target source straight away.
 * next() and peek() share one token of look-ahead, and both get their tokens from read(), which
 * skips blanks and comments and hands numerals and strings to readers of their own. Those readers
 * move pos_ and line_ on together, so line_ tells how far reading has got, while a token keeps the
 * line it began on. Syntax errors leave through error_showing(), which throws DialectError.
 */
#include "script/dialect_lexer.h"

#include "common/text.h"
#include "script/dialect.h"

#include <cstdio>
#include <string>

namespace {

// Both tables below have this form and are searched both ways: by word in read(), by kind in
// spelling().
struct Keyword {
    std::string_view word;
    int kind;
};

constexpr Keyword keywords[] = {
    {"and", tok_and},     {"break", tok_break},       {"do", tok_do},
    {"else", tok_else},   {"elseif", tok_elseif},     {"end", tok_end},
    {"for", tok_for},     {"function", tok_function}, {"if", tok_if},
    {"local", tok_local}, {"nil", tok_nil},           {"not", tok_not},
    {"or", tok_or},       {"repeat", tok_repeat},     {"return", tok_return},
    {"then", tok_then},   {"until", tok_until},       {"while", tok_while},
};

// "..." has to stand after "..": read() tries every entry and keeps the last match, so with the
// two swapped, three dots would come out as ".." and ".".
constexpr Keyword symbols[] = {
    {"..", tok_concat}, {"...", tok_dots}, {"==", tok_eq},
    {">=", tok_ge},     {"<=", tok_le},    {"~=", tok_ne},
};

constexpr int max_escape_digits = 3;
constexpr int max_byte = 255;
constexpr std::size_t error_token_length = 30;

bool starts_name(int c) {
    return is_alpha(c) || c == '_';
}
bool continues_name(int c) {
    return is_alnum(c) || c == '_';
}
/// Bytes that no token begins with; the blanks among them were skipped before.
bool is_control(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < ' ' || byte == 127;
}

/// One byte of a string as target source. Everything outside plain printable text is written as
/// a three-digit escape, so that nothing of the script can change what the target source means.
void put_byte(std::string& out, unsigned char c) {
    if (c == '"' || c == '\\') {
        out += '\\';
        out += static_cast<char>(c);
    } else if (is_printable(c)) {
        out += static_cast<char>(c);
    } else {
        // Three digits even for small values, because a target escape takes up to three: byte 1
        // before the character 2 becomes \0012, while \12 would read as byte 12.
        out += '\\';
        out += static_cast<char>('0' + c / 100);
        out += static_cast<char>('0' + c / 10 % 10);
        out += static_cast<char>('0' + c % 10);
    }
}

/// A line break inside a string keeps its place in the target source.
void put_line_break(std::string& out) {
    // A backslash before a real line break, which the target reads as a newline. The script's
    // escape \n goes through put_byte() instead and becomes \010, which adds no line.
    out += "\\\n";
}

} // namespace

std::optional<std::int32_t> read_numeral(std::string_view text) {
    // As strtol reads a long of 64 bits in base 10, saturating, and then as a cast to int keeps
    // its low 32 bits.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    constexpr std::uint64_t most = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (!is_digit(c)) return std::nullopt;
        constexpr std::uint64_t ten = 10;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The test comes before the multiplication, so the magnitude never passes 2^63 and cannot
        // wrap. Once there it stays, but the remaining characters must still be digits.
        magnitude = magnitude > (most - digit) / ten ? most : magnitude * ten + digit;
    }
    // The positive side ends one lower than the negative: 9223372036854775808 is held at 2^63 - 1
    // and gives -1, with a minus sign it stays -2^63 and gives 0. 4294967297 simply gives 1.
    const std::uint64_t value =
        negative ? 0 - magnitude : (magnitude >= most ? most - 1 : magnitude);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

Lexer::Lexer(std::string_view source, std::string_view source_name)
    : source_(source), source_name_(source_name) {}

// A token that peek() has read must be used up first, since pos_ is already behind it.
void Lexer::next() {
    if (has_ahead_) {
        current = std::move(ahead_);
        has_ahead_ = false;
    } else {
        current = read();
    }
}

// Leaves `current` alone, and repeated calls give the same token. A syntax error in the token
// ahead is thrown from here, before next() reaches it.
const Token& Lexer::peek() {
    if (!has_ahead_) {
        ahead_ = read();
        has_ahead_ = true;
    }
    return ahead_;
}

std::string Lexer::spelling(int kind) {
    if (kind < tok_eof) return std::string(1, static_cast<char>(kind));
    for (const auto& k : keywords)
        if (k.kind == kind) return std::string(k.word);
    for (const auto& s : symbols)
        if (s.kind == kind) return std::string(s.word);
    switch (kind) {
    case tok_name: return "<name>";
    case tok_number: return "<number>";
    case tok_string: return "<string>";
    default: return "<eof>";
    }
}

// Uses the line of `current`, since after peek() line_ may be further on. A quoted string has at
// least its delimiter in shown_string; a long string leaves that empty and is shown by its source.
void Lexer::error(std::string_view message) const {
    if (current.kind == tok_eof) error_showing(message, "<eof>", current.line);
    if (current.kind == tok_string && !current.shown_string.empty())
        error_showing(message, current.shown_string, current.line);
    error_showing(message, current.source, current.line);
}

// For use while a token is being read: pos_ must already be past the text that the message is to
// show.
void Lexer::error_at(std::string_view message, std::size_t start) const {
    error_showing(message, source_.substr(start, pos_ - start), line_);
}

void Lexer::error_showing(std::string_view message, std::string_view shown, int line) const {
    // The token is shown as a text of the host language, which ends at a zero byte.
    shown = shown.substr(0, std::min(shown.find('\0'), error_token_length));
    throw DialectError(std::string(message) + ";\n  last token read: `" + std::string(shown) +
                       "' at line " + std::to_string(line) + " in " + std::string(source_name_));
}

Token Lexer::read() {
    for (;;) {
        if (pos_ >= source_.size()) {
            Token t;
            t.line = line_;
            return t;
        }
        const char c = source_[pos_];
        // Tested before the other blanks so that the line is counted. A comment stops short of its
        // line break, which then comes through here too.
        if (c == '\n') {
            ++line_;
            ++pos_;
        } else if (is_space(c)) {
            ++pos_;
        } else if (c == '-' && source_.substr(pos_, 2) == "--") {
            while (pos_ < source_.size() && source_[pos_] != '\n') ++pos_;
        } else {
            break;
        }
    }
    Token t;
    // Taken before the token is read, so a string over several lines reports the line on which it
    // opens.
    t.line = line_;
    const std::size_t start = pos_;
    const char c = source_[pos_];
    if (starts_name(c)) {
        while (pos_ < source_.size() && continues_name(source_[pos_])) ++pos_;
        t.text = source_.substr(start, pos_ - start);
        t.kind = tok_name;
        for (const auto& k : keywords)
            if (k.word == t.text) t.kind = k.kind;
    } else if (is_digit(c) ||
               (c == '.' && pos_ + 1 < source_.size() && is_digit(source_[pos_ + 1]))) {
        read_numeral_token(t);
    } else if (c == '"' || c == '\'') {
        read_string(t, c);
    } else if (c == '[' && source_.substr(pos_, 2) == "[[") {
        read_long_string(t);
    } else if (is_control(c)) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
        error_showing("invalid control char", code, line_);
    } else if (c == '$') {
        error_showing("unexpected `$' (pragmas are no longer supported)", "$", line_);
    } else {
        // The cast keeps a byte above 127 positive where char is signed.
        t.kind = static_cast<unsigned char>(c);
        for (const auto& s : symbols)
            if (source_.substr(pos_, s.word.size()) == s.word) t.kind = s.kind;
        // A kind from tok_eof up can only be a symbol here, and those have two bytes except for
        // "...".
        pos_ += t.kind == tok_dots ? 3 : t.kind >= tok_eof ? 2 : 1;
    }
    t.source = source_.substr(start, pos_ - start);
    return t;
}

// Takes digits, fraction and exponent as one piece before judging them, so 1.5 is refused whole
// instead of falling apart into several tokens. A sign in front is a separate token.
void Lexer::read_numeral_token(Token& t) {
    const std::size_t start = pos_;
    const auto skip_digits = [&] {
        while (pos_ < source_.size() && is_digit(source_[pos_])) ++pos_;
    };
    skip_digits();
    if (pos_ < source_.size() && source_[pos_] == '.') {
        if (source_.substr(pos_, 2) == "..") {
            // Steps over both dots so that the message shows them: 1..2 is reported as 1.. here.
            pos_ += 2;
            error_at("ambiguous syntax (decimal point x string concatenation)", start);
        }
        ++pos_;
        skip_digits();
    }
    if (pos_ < source_.size() && (source_[pos_] == 'e' || source_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < source_.size() && (source_[pos_] == '+' || source_[pos_] == '-')) ++pos_;
        skip_digits();
    }
    const auto value = read_numeral(source_.substr(start, pos_ - start));
    if (!value) error_at("malformed number", start);
    t.kind = tok_number;
    t.number = *value;
}

// Builds two texts side by side: t.text, escaped for the target, and shown_string, with the plain
// bytes for error messages.
void Lexer::read_string(Token& t, char delimiter) {
    ++pos_;
    t.kind = tok_string;
    t.text = "\"";
    // What error texts show: the delimiter and the bytes read so far.
    std::string& shown = t.shown_string;
    shown = delimiter;
    const auto put_string_byte = [&](unsigned char byte) {
        put_byte(t.text, byte);
        shown += static_cast<char>(byte);
    };
    for (;;) {
        if (pos_ >= source_.size() || source_[pos_] == '\n')
            error_showing("unfinished string", shown, line_);
        const char c = source_[pos_++];
        if (c == delimiter) break;
        if (c != '\\') {
            put_string_byte(static_cast<unsigned char>(c));
            continue;
        }
        if (pos_ >= source_.size()) error_showing("unfinished string", shown, line_);
        const char e = source_[pos_++];
        switch (e) {
        case 'a': put_string_byte('\a'); break;
        case 'b': put_string_byte('\b'); break;
        case 'f': put_string_byte('\f'); break;
        case 'n': put_string_byte('\n'); break;
        case 'r': put_string_byte('\r'); break;
        case 't': put_string_byte('\t'); break;
        case 'v': put_string_byte('\v'); break;
        case '\n':
            // read() does not see this line break, so it is counted here; otherwise later tokens
            // would carry too low a line.
            ++line_;
            put_line_break(t.text);
            shown += '\n';
            break;
        default:
            if (!is_digit(e)) {
                // An unknown escape stands for its character.
                put_string_byte(static_cast<unsigned char>(e));
                break;
            }
            // Takes at most three digits: \0651 is byte 65 followed by the character 1, and \300
            // is refused as above 255.
            int value = e - '0';
            for (int n = 1;
                 n < max_escape_digits && pos_ < source_.size() && is_digit(source_[pos_]); ++n)
                value = value * 10 + (source_[pos_++] - '0');
            if (value > max_byte) error_showing("escape sequence too large", shown, line_);
            put_string_byte(static_cast<unsigned char>(value));
        }
    }
    t.text += '"';
    shown += delimiter;
}

// Brackets nest: [[a [[b]] c]] gives a [[b]] c, as the first ]] only brings the depth from 2 back
// to 1. The outermost pair is left out of the text.
void Lexer::read_long_string(Token& t) {
    const std::size_t start = pos_;
    pos_ += 2;
    t.kind = tok_string;
    t.text = "\"";
    int depth = 1;
    for (;;) {
        if (pos_ >= source_.size()) error_at("unfinished long string", start);
        const char c = source_[pos_];
        if (c == '[' && source_.substr(pos_, 2) == "[[") {
            ++depth;
            t.text += "[[";
            pos_ += 2;
        } else if (c == ']' && source_.substr(pos_, 2) == "]]") {
            pos_ += 2;
            if (--depth == 0) break;
            t.text += "]]";
        } else if (c == '\n') {
            ++line_;
            ++pos_;
            put_line_break(t.text);
        } else {
            // Escapes have no meaning in a long string: put_byte() doubles a backslash, so [[\n]]
            // stays two characters.
            put_byte(t.text, static_cast<unsigned char>(c));
            ++pos_;
        }
    }
    t.text += '"';
}
