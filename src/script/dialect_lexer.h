// The tokens of the script dialect.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

enum Tok : int {
    // Below 256: the character itself.
    tok_eof = 256,
    tok_name,
    tok_number,
    tok_string,
    tok_and,
    tok_break,
    tok_do,
    tok_else,
    tok_elseif,
    tok_end,
    tok_for,
    tok_function,
    tok_if,
    tok_local,
    tok_nil,
    tok_not,
    tok_or,
    tok_repeat,
    tok_return,
    tok_then,
    tok_until,
    tok_while,
    tok_concat,
    tok_dots,
    tok_eq,
    tok_ge,
    tok_le,
    tok_ne,
};

struct Token {
    int kind = tok_eof;
    int line = 1;
    std::string text;        ///< A name, or a string already written as target source.
    std::int32_t number = 0; ///< A numeral's value.
    std::string_view source; ///< What the token was made of.
    /// How error texts show a string: its delimiters around its bytes, escapes read.
    std::string shown_string;
};

/// Thrown inside the translator; translate_chunk() turns it into its error text.
struct DialectError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Lexer {
public:
    Lexer(std::string_view source, std::string_view source_name);

    /// Reads the next token into `current`, keeping the one after it when it was looked at.
    void next();
    const Token& peek();

    [[noreturn]] void error(std::string_view message) const;
    /// The spelling of a token kind in error texts.
    static std::string spelling(int kind);

    Token current;

private:
    Token read();
    void read_long_string(Token& token);
    void read_string(Token& token, char delimiter);
    void read_numeral_token(Token& token);
    [[noreturn]] void error_at(std::string_view message, std::size_t start) const;
    [[noreturn]] void error_showing(std::string_view message, std::string_view shown,
                                    int line) const;

    std::string_view source_;
    std::string_view source_name_;
    std::size_t pos_ = 0;
    int line_ = 1;
    bool has_ahead_ = false;
    Token ahead_;
};
