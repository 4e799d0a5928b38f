// The dialect's patterns, matched by backtracking over one subject text. A pattern is read up to
// its first zero byte. Items are single characters, '.', the classes %a %c %d %l %p %s %u %w %x
// and %z, the zero byte (a capital letter for the complement; '%' before anything else stands
// for that character) and sets in brackets; an item may be followed by '*', '+', '-' or '?'.
// '(' and ')' make a capture, '%1' to '%9' match a capture again, '%bxy' a text balanced in x and
// y. A leading '^' anchors the match at its start; a trailing '$' at the subject's end. Elsewhere
// both are plain.
//
// The patterns come from the server, so matching is bounded: a pattern that nests too deep or
// needs too much work fails with "pattern too complex" rather than exhausting the stack or the
// player's patience.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

/// A pattern that cannot be matched; what() is the script's error message.
struct PatternError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PatternMatcher {
public:
    static constexpr int most_captures = 32;
    static constexpr std::size_t no_match = std::string_view::npos;
    /// A backtracking match may take time exponential in the pattern's length: a matcher that
    /// has taken this many steps, some tenths of a second, refuses to go on.
    static constexpr std::uint64_t most_steps = 50'000'000;

    PatternMatcher(std::string_view subject, std::string_view pattern,
                   std::uint64_t step_limit = most_steps);

    /// Whether the pattern began with '^': a match is only tried at the first place.
    bool anchored() const { return anchored_; }

    /// Tries one match that begins at `start`: its end, or no_match. Afterwards the captures
    /// are those of this attempt.
    std::size_t match_at(std::size_t start);

    int capture_count() const { return level_; }
    /// The text of a capture; "unfinished capture" for one whose ')' the match never reached.
    std::string_view capture(int index) const;
    /// The capture that a digit '1' to '9' names, in a replacement or a back-reference.
    int capture_index(char digit) const;

private:
    struct Capture {
        std::size_t start;
        std::ptrdiff_t length;
    };
    class Depth;

    char at(std::size_t p) const { return p < pattern_.size() ? pattern_[p] : '\0'; }
    std::size_t match(std::size_t s, std::size_t p);
    std::size_t item_end(std::size_t p) const;
    bool item_matches(unsigned char c, std::size_t p, std::size_t end) const;
    bool set_matches(unsigned char c, std::size_t p, std::size_t close) const;
    std::size_t longest(std::size_t s, std::size_t p, std::size_t end);
    std::size_t shortest(std::size_t s, std::size_t p, std::size_t end);
    std::size_t open_capture(std::size_t s, std::size_t p);
    std::size_t close_capture(std::size_t s, std::size_t p);
    std::size_t balanced(std::size_t s, std::size_t p) const;
    std::size_t back_reference(std::size_t s, char digit) const;
    void count_step();

    std::string_view subject_;
    std::string_view pattern_;
    bool anchored_ = false;
    int level_ = 0;
    int depth_ = 0;
    std::uint64_t steps_ = 0;
    std::uint64_t step_limit_;
    std::array<Capture, most_captures> captures_{};
};
