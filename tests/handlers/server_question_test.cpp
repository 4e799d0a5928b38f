/*
 * Nests questions until ask_server_question refuses one, then checks that the count of open
 * questions falls again.
 */
#include "handlers/server_question.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(ServerQuestions, OneAskedOverTheBoundIsLeftUnaskedAndTheCountEndsWithThem) {
    int asked = 0;
    bool refused = false;
    // Each accepted question asks the next from inside itself, so all stay open until one is
    // refused.
    const std::function<void()> ask_again = [&] {
        if (ask_server_question([&] {
                ++asked;
                ask_again();
            }))
            return;
        refused = true;
    };
    ask_again();
    EXPECT_EQ(asked, SERVER_QUESTIONS_OPEN_MAX);
    EXPECT_TRUE(refused);
    // Once they have closed, the next question is asked.
    EXPECT_TRUE(ask_server_question([] {}));
}

} // namespace
