// POSIX extended regular expressions over bytes. The program never leaves the "C" locale.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Regex {
public:
    enum class Case { exact, ignored };

    struct Match {
        std::size_t start, length;
    };

    /// An invalid expression makes an object that is false and matches nothing.
    Regex(std::string_view expression, Case letter_case);

    explicit operator bool() const { return error_code_ == 0; }
    /// regcomp's number and wording for what is wrong with the expression.
    int error_code() const { return error_code_; }
    const std::string& error_text() const { return error_text_; }

    std::optional<Match> search(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled_;
    int error_code_ = 0;
    std::string error_text_;
};
