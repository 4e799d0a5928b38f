// Searching in texts that carry colour codes.
#pragma once

#include "common/regex.h"

#include <optional>
#include <string>
#include <string_view>

/// The text without each 0xFF and the byte after it.
std::string strip_colour_codes(std::string_view text);

enum class TextSearch {
    anywhere,           ///< Ignoring case.
    first_word,         ///< At the first character that is not a blank, ignoring case.
    first_word_capital, ///< Likewise, and the first letter of the match is a capital.
    first_word_exact,   ///< Likewise, in exact case.
    first_column_exact, ///< Likewise, but blanks are not passed over.
};

/// Where the match begins in the text, or npos. A pattern that ends with "$$" must match up to the
/// text's end, except in a search `anywhere`.
std::size_t find_text_skip_colours(std::string_view text, std::string_view pattern,
                                   TextSearch mode = TextSearch::anywhere);

struct ColouredMatch {
    std::string text; ///< Without colour codes.
    std::size_t end;  ///< Where the character after the match stands in the searched text.
};

/// The first match, unless it is empty.
std::optional<ColouredMatch> regex_match_skip_colours(std::string_view text, const Regex& regex);
