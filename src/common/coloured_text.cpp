/*
 * Matches patterns against text as the player sees it, passing over each colour code and the byte
 * after it, yet returns positions in the coloured text. The plain searches walk the text in place
 * through skip_codes() and Search::match_at(). The regex search strips the codes first and maps
 * the end of its match back.
 */
#include "common/coloured_text.h"

#include "common/colours.h"
#include "common/text.h"

#include <vector>

namespace {

/// The anchoring marker, and the shortest pattern that may carry it.
constexpr std::string_view AT_THE_END = "$$";
// "ab$$" is anchored, while "a$$" is too short and is searched for with its dollar signs.
constexpr std::size_t MIN_ANCHORED_PATTERN = 4;

/// The next character at or after `at` that is not part of a colour code.
std::size_t skip_codes(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == COLOUR_CODE) at += 2;
    // A code that is the last byte of the text makes the step of two overshoot the end.
    return std::min(at, text.size());
}

// One search with its mode broken down into flags. Colour codes are skipped in the text only; the
// pattern is compared byte for byte.
struct Search {
    std::string_view text, pattern;
    bool ignore_case;
    bool need_capital;
    bool anchored;

    enum class Result { mismatch, match, match_short_of_end, no_capital };

    Result match_at(std::size_t at) const {
        bool met_letter = false;
        for (const char wanted : pattern) {
            at = skip_codes(text, at);
            if (at == text.size()) return Result::mismatch;
            const char c = text[at++];
            // The test is on the text and on its first letter only, so digits or signs before that
            // letter do not matter.
            if (need_capital && !met_letter && is_alpha(c)) {
                met_letter = true;
                if (is_lower(c)) return Result::no_capital;
            }
            const bool same = ignore_case ? to_lower(c) == to_lower(wanted) : c == wanted;
            if (!same) return Result::mismatch;
        }
        if (anchored && skip_codes(text, at) != text.size()) return Result::match_short_of_end;
        return Result::match;
    }
};

std::size_t find_anywhere(const Search& search) {
    for (std::size_t at = skip_codes(search.text, 0); at < search.text.size();
         at = skip_codes(search.text, at + 1))
        if (search.match_at(at) == Search::Result::match) return at;
    return npos;
}

/// The match must begin at the start. Only a match that stops short of the end moves it on.
std::size_t find_at_start(const Search& search, bool pass_blanks) {
    std::size_t at = skip_codes(search.text, 0);
    while (pass_blanks && at < search.text.size() && search.text[at] == ' ')
        at = skip_codes(search.text, at + 1);

    // With "aa$$" in "aaa", the match at 0 stops short of the end, and the next try at 1 reaches
    // it, so 1 is returned.
    for (; at < search.text.size(); at = skip_codes(search.text, at + 1)) {
        const Search::Result result = search.match_at(at);
        if (result == Search::Result::match) return at;
        if (result != Search::Result::match_short_of_end) return npos;
    }
    return npos;
}

} // namespace

std::string strip_colour_codes(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The byte after a code goes whatever it is, even another 0xFF, just as skip_codes() steps
        // over it.
        if (text[i] == COLOUR_CODE) ++i;
        else plain += text[i];
    }
    return plain;
}

std::size_t find_text_skip_colours(std::string_view text, std::string_view pattern,
                                   TextSearch mode) {
    // Tested before the text, so an empty pattern is found at 0 even in an empty text.
    if (pattern.empty()) return 0;
    if (text.empty()) return npos;

    bool anchored = false;
    // The marker is removed in every mode, but it anchors nothing in a search `anywhere`.
    if (pattern.size() >= MIN_ANCHORED_PATTERN && pattern.ends_with(AT_THE_END)) {
        pattern.remove_suffix(AT_THE_END.size());
        anchored = mode != TextSearch::anywhere;
    }

    const bool exact =
        mode == TextSearch::first_word_exact || mode == TextSearch::first_column_exact;
    const Search search{text, pattern, !exact,
                        mode != TextSearch::anywhere && mode != TextSearch::first_word, anchored};
    if (mode == TextSearch::anywhere) return find_anywhere(search);
    return find_at_start(search, mode != TextSearch::first_column_exact);
}

std::optional<ColouredMatch> regex_match_skip_colours(std::string_view text, const Regex& regex) {
    std::string plain;
    // For each byte of `plain`, its position in `text`.
    std::vector<std::size_t> origin;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == COLOUR_CODE) {
            ++i;
            continue;
        }
        plain += text[i];
        origin.push_back(i);
    }

    const std::optional<Regex::Match> match = regex.search(plain);
    if (!match || match->length == 0) return std::nullopt;

    const std::size_t last = match->start + match->length;
    // With "a", a code, "bc" in the text, origin is 0, 3, 4, and a match of "ab" ends at 3 + 1 =
    // 4. A match that reaches the end also takes in any codes that trail it. The length is not 0
    // here, so last - 1 is a valid index.
    const std::size_t end = last >= plain.size() ? text.size() : origin[last - 1] + 1;
    return ColouredMatch{plain.substr(match->start, match->length), end};
}
