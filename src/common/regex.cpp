#include "common/regex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <regex.h>

namespace {

/// The most that compiling an expression may build, counted as below: far above any expression
/// that a player writes, far below the memory and the time that repetitions stacked on
/// repetitions take, each '+' of which doubles what it repeats. A rule is compiled again for
/// every item that it is tried on.
constexpr std::uint64_t MAX_COMPILED_SIZE = 20000;
/// The most repetitions ('*', '+' or an interval) that may apply to one part of an expression,
/// counting those of the groups around it: eight still compile at once, a dozen can take
/// seconds.
constexpr int MAX_REPETITION_DEPTH = 8;
/// The most repetitions that may apply to a part that can match nothing ("a?", "a*", an anchor):
/// the compiler's closure over such loops grows many times with each one more, the more so after
/// an anchor ("x$1?+++" compiles at once, "x$1?+++++" takes minutes).
constexpr int MAX_EMPTY_LOOP_DEPTH = 3;

/// What compiling an extended expression costs: how much its compiled form grows to (a '+'
/// repeats its operand twice, an interval as often as its larger count, and nothing else
/// repeats), and how deep repetitions of repetitions go. Stops counting the size once past the
/// most.
class CompileCost {
public:
    explicit CompileCost(std::string_view expression) : e_(expression) {}

    bool too_high() {
        Cost cost = alternation();
        // A ')' without its '(' stands for itself.
        while (at_ < e_.size()) {
            ++at_;
            cost = cost.then(1).then(alternation());
        }
        return cost.size > MAX_COMPILED_SIZE || cost.depth > MAX_REPETITION_DEPTH ||
               cost.empty_loops > MAX_EMPTY_LOOP_DEPTH;
    }

private:
    struct Cost {
        std::uint64_t size = 0;
        int depth = 0;
        /// Whether it can match nothing at all.
        bool empty = true;
        /// How deep repetitions of what can match nothing go.
        int empty_loops = 0;
        /// This, then `next`.
        Cost then(Cost next) const {
            return {capped(size + next.size), std::max(depth, next.depth), empty && next.empty,
                    std::max(empty_loops, next.empty_loops)};
        }
        /// This, or else `other`.
        Cost or_else(Cost other) const {
            Cost both = then(other);
            both.empty = empty || other.empty;
            return both;
        }
        Cost then(std::uint64_t more) const {
            return {capped(size + more), depth, empty, empty_loops};
        }
        /// Repeated, its compiled form `size` long; `may_be_absent` for '*' or a least count of 0.
        Cost repeated(std::uint64_t repeated_size, bool may_be_absent) const {
            return {capped(repeated_size), depth + 1, empty || may_be_absent,
                    empty_loops + (empty ? 1 : 0)};
        }
    };

    static std::uint64_t capped(std::uint64_t size) {
        return std::min(size, MAX_COMPILED_SIZE + 1);
    }

    bool at(char c) const { return at_ < e_.size() && e_[at_] == c; }

    Cost alternation() {
        Cost cost = sequence();
        while (at('|')) {
            ++at_;
            cost = cost.then(1).or_else(sequence());
        }
        return cost;
    }

    Cost sequence() {
        Cost cost;
        while (at_ < e_.size() && !at('|') && !at(')')) cost = cost.then(repeated());
        return cost;
    }

    Cost repeated() {
        Cost cost = atom();
        for (;;) {
            if (at('?')) {
                ++at_;
                cost = cost.then(1);
                cost.empty = true;
            } else if (at('*')) {
                ++at_;
                cost = cost.repeated(cost.size + 1, true);
            } else if (at('+')) {
                ++at_;
                cost = cost.repeated(2 * cost.size + 1, false);
            } else if (const std::optional<Interval> times = interval()) {
                cost = cost.repeated(cost.size * std::max<std::uint64_t>(times->most, 1) + 1,
                                     times->least == 0);
            } else return cost;
        }
    }

    Cost atom() {
        const char c = e_[at_++];
        if (c == '\\' && at_ < e_.size()) {
            // The word and buffer anchors match no character.
            const char escaped = e_[at_++];
            return {1, 0, std::string_view("bB<>`'").find(escaped) != std::string_view::npos, 0};
        }
        if (c == '[') skip_bracket();
        else if (c == '(') {
            const Cost inner = alternation();
            if (at(')')) ++at_;
            return inner.then(1);
        }
        return {1, 0, c == '^' || c == '$', 0};
    }

    struct Interval {
        std::uint64_t least, most;
    };
    /// The counts of an interval "{m}", "{m,}" or "{m,n}" here, consumed; nothing, and nothing
    /// consumed, where no interval is.
    std::optional<Interval> interval() {
        if (!at('{')) return std::nullopt;
        std::size_t i = at_ + 1;
        const auto number = [&] {
            std::uint64_t n = 0;
            const std::size_t from = i;
            for (; i < e_.size() && e_[i] >= '0' && e_[i] <= '9'; ++i)
                n = capped(n * 10 + static_cast<std::uint64_t>(e_[i] - '0'));
            return i > from ? std::optional(n) : std::nullopt;
        };
        const std::optional<std::uint64_t> least = number();
        if (!least) return std::nullopt;
        std::uint64_t most = *least;
        if (i < e_.size() && e_[i] == ',') {
            ++i;
            most = number().value_or(*least + 1);
        }
        if (i >= e_.size() || e_[i] != '}') return std::nullopt;
        at_ = i + 1;
        return Interval{*least, std::max(*least, most)};
    }

    /// Past a bracket expression, whose first ']' and whose "[:", "[." and "[=" parts are its own.
    void skip_bracket() {
        if (at('^')) ++at_;
        if (at(']')) ++at_;
        while (at_ < e_.size() && !at(']')) {
            if (at('[') && at_ + 1 < e_.size() &&
                std::string_view(":.=").find(e_[at_ + 1]) != std::string_view::npos) {
                const char kind = e_[at_ + 1];
                const std::size_t end = e_.find(std::string{kind, ']'}, at_ + 2);
                at_ = end == std::string_view::npos ? at_ + 1 : end + 2;
            } else ++at_;
        }
        if (at(']')) ++at_;
    }

    std::string_view e_;
    std::size_t at_ = 0;
};

} // namespace

struct Regex::Compiled {
    explicit Compiled(const regex_t& compiled) : expression(compiled) {}
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
    ~Compiled() { regfree(&expression); }

    regex_t expression;
};

Regex::Regex(std::string_view expression, Case letter_case) {
    constexpr std::size_t MAX_ERROR_TEXT = 256;
    regex_t compiled{};
    const int flags = REG_EXTENDED | (letter_case == Case::ignored ? REG_ICASE : 0);
    // An expression that would take more memory than the machine has is refused as regcomp
    // refuses one that runs out of it.
    error_code_ = CompileCost(expression).too_high()
                      ? REG_ESPACE
                      : regcomp(&compiled, std::string(expression).c_str(), flags);
    if (error_code_ == 0) {
        compiled_ = std::make_shared<const Compiled>(compiled);
        return;
    }
    std::array<char, MAX_ERROR_TEXT> wording{};
    regerror(error_code_, &compiled, wording.data(), wording.size());
    error_text_ = wording.data();
}

std::optional<Regex::Match> Regex::search(std::string_view text) const {
    if (!compiled_) return std::nullopt;
    const std::string terminated(text);
    regmatch_t match{};
    if (regexec(&compiled_->expression, terminated.c_str(), 1, &match, 0) != 0 || match.rm_so < 0)
        return std::nullopt;
    return Match{static_cast<std::size_t>(match.rm_so),
                 static_cast<std::size_t>(match.rm_eo - match.rm_so)};
}
