#include "script/patterns.h"

#include "common/text.h"

namespace {

constexpr char escape = '%';
constexpr std::ptrdiff_t unfinished = -1;

// Every pattern item that repeats, and every capture, nests one match inside another: real
// patterns nest a handful deep, a hostile one would overflow the stack.
constexpr int most_depth = 200;

constexpr bool is_control(unsigned char c) {
    return c < ' ' || c == 127;
}
constexpr bool is_punctuation(unsigned char c) {
    return is_printable(c) && c != ' ' && !is_alnum(c);
}
constexpr bool is_hex_digit(unsigned char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Whether `c` is in the class that '%' and `letter` name. A letter that names no class, or
/// any other character, stands for itself.
bool class_matches(unsigned char c, unsigned char letter) {
    bool in = false;
    switch (to_lower(static_cast<char>(letter))) {
    case 'a': in = is_alpha(c); break;
    case 'c': in = is_control(c); break;
    case 'd': in = is_digit(c); break;
    case 'l': in = is_lower(c); break;
    case 'p': in = is_punctuation(c); break;
    case 's': in = is_space(c); break;
    case 'u': in = is_upper(c); break;
    case 'w': in = is_alnum(c); break;
    case 'x': in = is_hex_digit(c); break;
    case 'z': in = c == '\0'; break;
    default: return c == letter;
    }
    return is_upper(letter) ? !in : in;
}

} // namespace

class PatternMatcher::Depth {
public:
    explicit Depth(PatternMatcher& m) : m_(m) {
        if (++m_.depth_ > most_depth) {
            --m_.depth_;
            throw PatternError("pattern too complex");
        }
    }
    ~Depth() { --m_.depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    PatternMatcher& m_;
};

PatternMatcher::PatternMatcher(std::string_view subject, std::string_view pattern,
                               std::uint64_t step_limit)
    : subject_(subject), pattern_(pattern.substr(0, pattern.find('\0'))), step_limit_(step_limit) {
    if (!pattern_.empty() && pattern_.front() == '^') {
        anchored_ = true;
        pattern_.remove_prefix(1);
    }
}

std::size_t PatternMatcher::match_at(std::size_t start) {
    level_ = 0;
    return match(start, 0);
}

std::string_view PatternMatcher::capture(int index) const {
    const Capture& c = captures_[static_cast<std::size_t>(index)];
    if (c.length == unfinished) throw PatternError("unfinished capture");
    return subject_.substr(c.start, static_cast<std::size_t>(c.length));
}

int PatternMatcher::capture_index(char digit) const {
    const int index = digit - '1';
    if (index < 0 || index >= level_ ||
        captures_[static_cast<std::size_t>(index)].length == unfinished)
        throw PatternError("invalid capture index");
    return index;
}

void PatternMatcher::count_step() {
    if (++steps_ > step_limit_) throw PatternError("pattern too complex");
}

/// Matches the pattern from `p` on against the subject from `s` on: the end of the match, or
/// no_match. Plain items advance in the loop; only what may backtrack nests.
std::size_t PatternMatcher::match(std::size_t s, std::size_t p) {
    const Depth depth(*this);
    for (;;) {
        count_step();
        if (p == pattern_.size()) return s;
        switch (pattern_[p]) {
        case '(': return open_capture(s, p + 1);
        case ')': return close_capture(s, p + 1);
        case '$':
            if (p + 1 == pattern_.size()) return s == subject_.size() ? s : no_match;
            break;
        case escape:
            if (at(p + 1) == 'b') {
                s = balanced(s, p + 2);
                if (s == no_match) return no_match;
                p += 4;
                continue;
            }
            if (is_digit(at(p + 1))) {
                s = back_reference(s, at(p + 1));
                if (s == no_match) return no_match;
                p += 2;
                continue;
            }
            break;
        default: break;
        }
        const std::size_t end = item_end(p);
        const bool here = s < subject_.size() && item_matches(subject_[s], p, end);
        switch (at(end)) {
        case '?':
            if (here) {
                if (const std::size_t r = match(s + 1, end + 1); r != no_match) return r;
            }
            p = end + 1;
            continue;
        case '*': return longest(s, p, end);
        case '+': return here ? longest(s + 1, p, end) : no_match;
        case '-': return shortest(s, p, end);
        default:
            if (!here) return no_match;
            ++s;
            p = end;
        }
    }
}

/// Where the single-character item at `p` ends.
std::size_t PatternMatcher::item_end(std::size_t p) const {
    const char c = pattern_[p++];
    if (c == escape) {
        if (p == pattern_.size()) throw PatternError("malformed pattern (ends with `%')");
        return p + 1;
    }
    if (c != '[') return p;
    if (at(p) == '^') ++p;
    // The first character of a set is a member even when it is ']'.
    do {
        if (p == pattern_.size()) throw PatternError("malformed pattern (missing `]')");
        const char member = pattern_[p++];
        if (member == escape && p < pattern_.size()) ++p;
    } while (at(p) != ']');
    return p + 1;
}

bool PatternMatcher::item_matches(unsigned char c, std::size_t p, std::size_t end) const {
    switch (pattern_[p]) {
    case '.': return true;
    case escape: return class_matches(c, pattern_[p + 1]);
    case '[': return set_matches(c, p, end - 1);
    default: return static_cast<unsigned char>(pattern_[p]) == c;
    }
}

/// A set from the '[' at `p` to the ']' at `close`: characters, ranges and classes, or their
/// complement after '^'.
bool PatternMatcher::set_matches(unsigned char c, std::size_t p, std::size_t close) const {
    bool member = true;
    if (pattern_[p + 1] == '^') {
        member = false;
        ++p;
    }
    while (++p < close) {
        const auto here = static_cast<unsigned char>(pattern_[p]);
        if (here == escape) {
            ++p;
            if (class_matches(c, pattern_[p])) return member;
        } else if (pattern_[p + 1] == '-' && p + 2 < close) {
            p += 2;
            if (here <= c && c <= static_cast<unsigned char>(pattern_[p])) return member;
        } else if (here == c) {
            return member;
        }
    }
    return !member;
}

/// An item with '*' (or, one character on, '+'): as many as match, then fewer until the rest
/// of the pattern matches.
std::size_t PatternMatcher::longest(std::size_t s, std::size_t p, std::size_t end) {
    std::size_t n = 0;
    while (s + n < subject_.size() && item_matches(subject_[s + n], p, end)) {
        count_step();
        ++n;
    }
    for (;;) {
        if (const std::size_t r = match(s + n, end + 1); r != no_match) return r;
        if (n == 0) return no_match;
        --n;
    }
}

/// An item with '-': as few as let the rest of the pattern match.
std::size_t PatternMatcher::shortest(std::size_t s, std::size_t p, std::size_t end) {
    for (;;) {
        if (const std::size_t r = match(s, end + 1); r != no_match) return r;
        if (s >= subject_.size() || !item_matches(subject_[s], p, end)) return no_match;
        ++s;
    }
}

std::size_t PatternMatcher::open_capture(std::size_t s, std::size_t p) {
    if (level_ >= most_captures) throw PatternError("too many captures");
    captures_[static_cast<std::size_t>(level_++)] = {s, unfinished};
    const std::size_t r = match(s, p);
    if (r == no_match) --level_;
    return r;
}

std::size_t PatternMatcher::close_capture(std::size_t s, std::size_t p) {
    int open = level_ - 1;
    while (open >= 0 && captures_[static_cast<std::size_t>(open)].length != unfinished) --open;
    if (open < 0) throw PatternError("invalid pattern capture");
    Capture& c = captures_[static_cast<std::size_t>(open)];
    c.length = static_cast<std::ptrdiff_t>(s - c.start);
    const std::size_t r = match(s, p);
    if (r == no_match) c.length = unfinished;
    return r;
}

/// '%b' and the two characters at `p`: from an opening character at `s` to the closing one
/// that balances it.
std::size_t PatternMatcher::balanced(std::size_t s, std::size_t p) const {
    if (p + 1 >= pattern_.size()) throw PatternError("unbalanced pattern");
    const char open = pattern_[p];
    const char close = pattern_[p + 1];
    if (s >= subject_.size() || subject_[s] != open) return no_match;
    int depth = 1;
    while (++s < subject_.size()) {
        if (subject_[s] == close) {
            if (--depth == 0) return s + 1;
        } else if (subject_[s] == open) {
            ++depth;
        }
    }
    return no_match;
}

std::size_t PatternMatcher::back_reference(std::size_t s, char digit) const {
    const std::string_view earlier = capture(capture_index(digit));
    if (subject_.substr(s).starts_with(earlier)) return s + earlier.size();
    return no_match;
}
