/*
 * Checks both directions between colour letters and numbers: an unknown letter gives -1, but a
 * nameless number gives 'w', so 'w' alone does not prove the colour was white.
 */
#include "common/colours.h"

#include <gtest/gtest.h>

TEST(Colours, LettersAndNumbersNameEachOther) {
    EXPECT_EQ(colour_letter_to_attr('w'), TERM_WHITE);
    EXPECT_EQ(colour_letter_to_attr('4'), TERM_SELECTOR);
    EXPECT_EQ(colour_letter_to_attr('7'), TERM_SEL_BLUE);
    for (const char none : {'8', '-', '\0', '\377'}) EXPECT_EQ(colour_letter_to_attr(none), -1);

    EXPECT_EQ(colour_attr_to_letter(TERM_L_UMBER), 'U');
    for (const int nameless : {29, 63, -1}) EXPECT_EQ(colour_attr_to_letter(nameless), 'w');
}
