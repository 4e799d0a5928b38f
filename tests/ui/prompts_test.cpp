/*
 * Answers the program's questions with scripted keys and checks the result and the top row. A
 * question reads its keys before it returns, so keys and screen checks are queued ahead of the
 * call. Some tests let a macro supply the answer, and others give an answer's text straight to the
 * quantity parser.
 */
#include "ui/prompts.h"

#include "platform/clock.h"
#include "state/options.h"
#include "support/test_terminal.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace {

class PromptTest : public ::testing::Test {
protected:
    // Directions are looked up in the keymap, so it must be filled before a test asks for one.
    PromptTest() { keymap_init(); }

    platform::ManualClock clock;
    TestTerminal terminal;
};

TEST_F(PromptTest, YesNoQuestionsHonourTheirDefault) {
    // Escape and Return give the default of get_check2. In style 0 of get_check3, space and Return
    // answer nothing and the question waits for a letter, while an unrelated key means yes in
    // style 1 and no in style 2.
    const struct {
        int style; ///< -1 and -2 ask get_check2 with default yes and no.
        std::string_view keys;
        bool yes;
    } cases[] = {
        {-1, "\x1B", true}, {-1, "n", false},  {-2, "\r", false}, {-2, "Y", true},
        {0, " \ry", true},  {0, "\rN", false}, {1, "x", true},    {2, "x", false},
    };
    for (const auto& c : cases) {
        terminal.type(c.keys);
        const bool yes =
            c.style < 0 ? get_check2("Really?", c.style == -1) : get_check3("Really?", c.style);
        EXPECT_EQ(yes, c.yes) << c.style << " " << c.keys;
        // A question that ended too early would leave keys behind, which would then answer the
        // next case.
        EXPECT_TRUE(terminal.all_typed()) << c.keys;
    }
}

TEST_F(PromptTest, AQuestionIsCutAtSeventyCharacters) {
    // The cut applies to the question alone: the list of answers follows the 70 characters in
    // full.
    const std::string question(75, 'q');
    terminal.then([&] { EXPECT_EQ(terminal.row(0), std::string(70, 'q') + " [y/a/N]"); });
    terminal.type("z\x1B");
    EXPECT_EQ(get_check_all(question, true), CHECK_NO);
    EXPECT_EQ(terminal.row(0), "");

    terminal.type("A");
    EXPECT_EQ(get_check_all("All?", false), CHECK_ALL);
}

TEST_F(PromptTest, QuantitiesReadSuffixesAndAll) {
    // Digits after a suffix are a decimal fraction of it: 1k5 is 1.5 thousand, 1k05 is 1.05
    // thousand or 1050, and k5 is 500. A most of -1 sets no limit, and 'a' then gives 2000000000.
    // Results too large for an int stop at 2147483647, as 3g does, and a negative answer becomes
    // 0.
    const struct {
        std::string_view answer;
        int max, amount;
    } cases[] = {
        {"7", 5, 5},      {"a", 5, 5},       {"-3", 5, 0},           {"a", -1, 2000000000},
        {"3k", -1, 3000}, {"1k5", -1, 1500}, {"2m25", -1, 2250000},  {"1k05", -1, 1050},
        {"k5", -1, 500},  {"kx", 9, 9},      {"3g", -1, 2147483647}, {"99999999999", 20, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_quantity(c.answer, c.max), c.amount) << c.answer << " " << c.max;
}

TEST_F(PromptTest, QuantityPromptOffersOneAndTakesSpaceForAll) {
    terminal.then(
        [&] { EXPECT_EQ(terminal.row(0), "Quantity (1-12, 'a' or spacebar for all): 1"); });
    // The space replaces the offered 1 by the most, 12, and Return accepts it.
    terminal.type(" \r");
    EXPECT_EQ(prompt_quantity(std::nullopt, 12), 12);

    terminal.type("\x1B");
    EXPECT_EQ(prompt_quantity("How many? ", 12), 0);

    // A negative most is offered as the answer, the lowest of all as the highest.
    for (const auto& [max, offered] : {std::pair{-40, 40}, std::pair{INT32_MIN, INT32_MAX}}) {
        terminal.type("\r");
        EXPECT_EQ(prompt_quantity("How many? ", max), offered) << max;
    }
}

TEST_F(PromptTest, DirectionsComeFromTheKeymap) {
    // -1 is no direction, so the check for 5 proves that the prompt stored its answer.
    int direction = -1;
    terminal.type("5");
    EXPECT_TRUE(prompt_direction(direction));
    EXPECT_EQ(direction, 5);
    terminal.type("x");
    EXPECT_FALSE(prompt_direction(direction));
    terminal.type("+");
    EXPECT_TRUE(prompt_direction(direction));
    EXPECT_EQ(direction, DIRECTION_ACQUIRED_OR_MANUAL);
}

TEST_F(PromptTest, KeepTopLineLeavesTheMessageWhileAMacroAnswers) {
    keep_topline = true;
    c_msg_print("You feel lucky.");
    macro_set("z", "+2", false, false);
    terminal.type_at_once("z");
    // This takes the '+' of the macro's "+2" and leaves the 2 waiting. The prompt finds its answer
    // there and does not draw over the message.
    EXPECT_EQ(read_key(), '+');
    int direction = 0;
    EXPECT_TRUE(prompt_direction(direction));
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(terminal.row(0), "You feel lucky.");

    // A macro that ends before it answers shows the question after all.
    macro_set("y", "+", false, false);
    terminal.type_at_once("y");
    // Here the '+' was the whole macro, so nothing is waiting and the prompt has to draw its
    // question.
    EXPECT_EQ(read_key(), '+');
    terminal.then([&] { EXPECT_EQ(terminal.row(0).substr(0, 10), "Direction "); });
    terminal.type("4");
    EXPECT_TRUE(prompt_direction(direction));
    EXPECT_EQ(direction, 4);
}

TEST_F(PromptTest, EveryQuestionTakesColourCodes) {
    const struct {
        const char* kind;
        std::function<void()> ask;
        std::string_view row;
        // Counted on the screen, where a \377 and the letter or '-' after it take up no column:
        // the 2 in the first question stands in column 12.
        int yellow; ///< The column of the one character in yellow.
    } cases[] = {
        {"quantity",
         [] { prompt_quantity("Quantity (1-\377y2\377w, 'a' or spacebar for all): ", 2); },
         "Quantity (1-2, 'a' or spacebar for all): 1", 12},
        {"one", [] { prompt_quantity("Quantity (\377y1\377w): ", 1); }, "Quantity (1): 1", 10},
        {"key",
         [] {
             Key key = 0;
             prompt_key("Which \377yk\377-ey? ", key);
         },
         "Which key?", 6},
        {"line",
         [] {
             std::string answer = "ab";
             prompt_string("Name \377yi\377-t: ", answer, 10);
         },
         "Name it: ab", 5},
        {"yes or no", [] { get_check2("Really \377yg\377wo?", false); }, "Really go? [y/N]", 7},
        {"three ways", [] { get_check3("Really \377yg\377wo?", 1); }, "Really go? [Y/n]", 7},
        {"all", [] { get_check_all("Take \377ya\377wll?", true); }, "Take all? [y/a/N]", 5},
    };
    for (const auto& c : cases) {
        terminal.then([&] {
            EXPECT_EQ(terminal.row(0), c.row) << c.kind;
            // Looking one column to either side shows that the yellow starts and stops exactly at
            // its character.
            EXPECT_EQ(terminal.colours(c.yellow - 1, 0, 3), "wyw") << c.kind;
        });
        // Escape ends each of these prompts, and the answers themselves are ignored.
        terminal.type("\x1B");
        c.ask();
        EXPECT_TRUE(terminal.all_typed()) << c.kind;
    }
}

TEST_F(PromptTest, KeyPromptStoresEscapeButAnswersNo) {
    Key key = 0;
    terminal.type("\x1B");
    EXPECT_FALSE(prompt_key("Key: ", key));
    // The key is stored even though the answer is false, so a caller can tell that Escape was
    // pressed.
    EXPECT_EQ(key, ESCAPE);
}

} // namespace
