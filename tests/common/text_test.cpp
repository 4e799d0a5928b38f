/*
 * Pins the results of the string helpers by their edge cases, then those of the searches that look
 * through colour codes. A code is the byte \377 and the character after it. Matching ignores
 * codes, yet the offsets returned count the raw bytes, codes included. The tests share no state,
 * so their order does not matter.
 */
#include "common/text.h"

#include "common/coloured_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;

TEST(Text, RomanSuffixes) {
    // The list fixes what is accepted as a suffix, which is wider than usual notation: MMMM, IXX
    // and VIV pass.
    for (const std::string_view numeral : {"I", "III", "IV", "IX", "XIV", "XXXVIII", "XL", "XC",
                                           "CD", "CM", "MMXXIV", "MMMM", "IXX", "VIV"})
        EXPECT_NE(find_roman_suffix(std::string("Bob ") + std::string(numeral)), npos) << numeral;
    for (const std::string_view numeral :
         {"IIII", "VV", "IL", "IC", "VX", "XXXIX", "XLIX", "XCIX", "LXXXIX", "Mix", "ii"})
        EXPECT_EQ(find_roman_suffix(std::string("Bob ") + std::string(numeral)), npos) << numeral;

    EXPECT_EQ(find_roman_suffix("Bob III"), 4u);
    // A name that ends in a blank has an empty suffix, found at the text's length. Without a
    // blank, or with no name before it, nothing is found.
    EXPECT_EQ(find_roman_suffix("Bob "), 4u);
    EXPECT_EQ(find_roman_suffix("Bobby"), npos);
    EXPECT_EQ(find_roman_suffix(" I"), npos);
}

TEST(Text, LeadingNumbers) {
    EXPECT_EQ(leading_int("  -12 words"), -12);
    EXPECT_EQ(leading_int("+3"), 3);
    EXPECT_EQ(leading_int("x1"), 0);
    EXPECT_EQ(leading_int("99999999999"), INT32_MAX);
    EXPECT_EQ(leading_int("-99999999999"), INT32_MIN);
}

TEST(Text, LinesAcceptCarriageReturns) {
    EXPECT_THAT(split_lines("a\r\nb\n\nc"), ElementsAre("a", "b", "", "c"));
    EXPECT_THAT(split_lines("a\n"), ElementsAre("a"));
    // split keeps empty pieces at both ends, while split_lines adds no empty line after a final
    // line end.
    EXPECT_THAT(split(",a,", ','), ElementsAre("", "a", ""));
}

TEST(Text, CaseAndSearch) {
    EXPECT_EQ(str_find_nocase("Long Sword", "sWORD"), 5u);
    EXPECT_EQ(str_find_nocase("abc", ""), 0u);
    EXPECT_EQ(str_find_nocase("", "a"), npos);
    // The literals are broken up because a hex escape takes in every hex digit that follows it.
    // ASCII letters fold; the Latin-1 pair E9 and C9 below does not.
    EXPECT_TRUE(equals_nocase("\xE9"
                              "Ab",
                              "\xE9"
                              "aB"));
    EXPECT_FALSE(equals_nocase("\xE9", "\xC9"));
    EXPECT_EQ(replace_all("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(trim(" \t x y \r\n"), "x y");
}

TEST(ColouredText, SearchModes) {
    const std::string text = "  \377gSword of Might";
    // Two blanks and a two-byte code stand before the S, hence 4. The first-word modes step over
    // them; first_column_exact does not.
    EXPECT_EQ(find_text_skip_colours(text, "sword", TextSearch::first_word), 4u);
    EXPECT_EQ(find_text_skip_colours(text, "sword", TextSearch::first_word_exact), npos);
    EXPECT_EQ(find_text_skip_colours(text, "Sword", TextSearch::first_word_exact), 4u);
    EXPECT_EQ(find_text_skip_colours(text, "Sword", TextSearch::first_column_exact), npos);
    EXPECT_EQ(find_text_skip_colours(text, "MIGHT"), 13u);
    EXPECT_EQ(find_text_skip_colours(text, "of", TextSearch::first_word), npos);

    // A capital is required of the first letter that the match meets.
    EXPECT_EQ(find_text_skip_colours("a sword", "a s", TextSearch::first_word_capital), npos);
    EXPECT_EQ(find_text_skip_colours("A sword", "a s", TextSearch::first_word_capital), 0u);

    // Codes inside a word do not break it.
    EXPECT_EQ(find_text_skip_colours("Sw\377rord", "sword"), 0u);

    // Patterns and texts of any length.
    const std::string long_name = std::string(500, 'a') + "\377rb";
    EXPECT_EQ(
        find_text_skip_colours(long_name, std::string(400, 'A') + "$$", TextSearch::first_word),
        npos);
    // The b has to follow the 400 letters, so the match starts at 500 - 400 = 100 and runs across
    // the code.
    EXPECT_EQ(find_text_skip_colours(long_name, std::string(400, 'a') + 'b'), 100u);

    EXPECT_EQ(find_text_skip_colours("", "a"), npos);
    EXPECT_EQ(find_text_skip_colours("abc", ""), 0u);
}

TEST(ColouredText, AnchoredPatterns) {
    EXPECT_EQ(find_text_skip_colours("Long sword", "long sword$$", TextSearch::first_word), 0u);
    EXPECT_EQ(find_text_skip_colours("Long sword (+1)", "long sword$$", TextSearch::first_word),
              npos);
    // Searching anywhere, the marker only goes.
    EXPECT_EQ(find_text_skip_colours("Long sword (+1)", "sword$$"), 5u);
    // Too short to carry the marker: it is part of the pattern.
    EXPECT_EQ(find_text_skip_colours("a$$", "a$$", TextSearch::first_word), 0u);
}

TEST(ColouredText, RegexMatchesWithoutCodes) {
    const Regex url("ht+p://[a-z.]+", Regex::Case::exact);
    ASSERT_TRUE(url);
    const std::string text = "see \377yhttp://\377wcav.example now";
    const auto match = regex_match_skip_colours(text, url);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->text, "http://cav.example");
    // The end is an offset into the raw text, so the remainder can be cut off directly.
    EXPECT_EQ(text.substr(match->end), " now");

    const std::string long_text = std::string(300, 'x') + "\377rhttp://a";
    EXPECT_EQ(regex_match_skip_colours(long_text, url)->end, long_text.size());

    EXPECT_FALSE(regex_match_skip_colours("nothing", url));
    // x* matches an empty string at the start, and an empty match counts as none.
    EXPECT_FALSE(regex_match_skip_colours("abc", Regex("x*", Regex::Case::exact)));
    // Codes are taken from the left: \377\377 goes as one pair, which leaves the b, and the lone
    // last byte goes too.
    EXPECT_EQ(strip_colour_codes("\377ra\377\377b\377"), "ab");
}

TEST(ColouredText, BadExpressionsMatchNothing) {
    const Regex bad("(", Regex::Case::ignored);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error_code(), 0);
    EXPECT_FALSE(bad.error_text().empty());
    EXPECT_FALSE(bad.search("("));
    EXPECT_TRUE(Regex("SWORD", Regex::Case::ignored).search("long sword"));
}
