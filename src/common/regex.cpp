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
        return cost.size > MAX_COMPILED_SIZE || cost.depth > MAX_REPETITION_DEPTH;
    }

private:
    struct Cost {
        std::uint64_t size = 0;
        int depth = 0;
        Cost then(Cost next) const {
            return {capped(size + next.size), std::max(depth, next.depth)};
        }
        Cost then(std::uint64_t more) const { return {capped(size + more), depth}; }
    };

    static std::uint64_t capped(std::uint64_t size) {
        return std::min(size, MAX_COMPILED_SIZE + 1);
    }

    bool at(char c) const { return at_ < e_.size() && e_[at_] == c; }

    Cost alternation() {
        Cost cost = sequence();
        while (at('|')) {
            ++at_;
            cost = cost.then(1).then(sequence());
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
            } else if (at('*')) {
                ++at_;
                cost = {capped(cost.size + 1), cost.depth + 1};
            } else if (at('+')) {
                ++at_;
                cost = {capped(2 * cost.size + 1), cost.depth + 1};
            } else if (const std::optional<std::uint64_t> times = interval()) {
                cost = {capped(cost.size * std::max<std::uint64_t>(*times, 1) + 1), cost.depth + 1};
            } else return cost;
        }
    }

    Cost atom() {
        const char c = e_[at_++];
        if (c == '\\' && at_ < e_.size()) ++at_;
        else if (c == '[') skip_bracket();
        else if (c == '(') {
            const Cost inner = alternation();
            if (at(')')) ++at_;
            return inner.then(1);
        }
        return {1, 0};
    }

    /// The larger count of an interval "{m}", "{m,}" or "{m,n}" here, consumed; nothing, and
    /// nothing consumed, where no interval is.
    std::optional<std::uint64_t> interval() {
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
        return std::max(*least, most);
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
