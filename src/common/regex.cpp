#include "common/regex.h"

#include <array>
#include <regex.h>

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
    error_code_ = regcomp(&compiled, std::string(expression).c_str(), flags);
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
