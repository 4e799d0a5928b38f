/*
 * Checks how messages, quits and fatal errors are reported and with what status the process ends.
 * Tests install `message_hook`, `quit_hook` or `core_hook`, which record into the two vectors
 * below. Where the process really exits, the check runs in a death test's child, whose vectors the
 * parent cannot see, so the record is printed to standard error at exit. Where `quit_deferred` is
 * set, the call returns and `quit_requested` is checked instead.
 */
#include "common/report.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> shown;
std::vector<std::string> hook_saw;

void show(std::string_view text) {
    shown.emplace_back(text);
}

void tidy_up(QuitText text) {
    hook_saw.push_back(text ? std::string(*text) : "<none>");
}

/// Ends the process with the messages shown, so that a death test can see them.
void print_shown() {
    for (const std::string& text : shown) fprintf(stderr, "[%s]", text.c_str());
}

void quit_showing(QuitText text) {
    message_hook = show;
    // Printing is registered rather than done here, so that messages shown after the quit hook,
    // such as "Quitting!", are included.
    quit_hook = [](QuitText) { std::atexit(print_shown); };
    quit_with_message(text);
}

} // namespace

TEST(Report, WithoutAHookTextsGoToStandardError) {
    testing::internal::CaptureStderr();
    log_message("hello");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "???: hello\n");
}

TEST(Report, TextFromOutsideReachesStandardErrorOnlyAsPrintableText) {
    // A server's quit reason, with escapes that would clear the terminal and retitle it.
    const std::string_view reason = "Bye\x1b[2J\x9b"
                                    "1m caf\xe9\nnext\x07\x7f";
    testing::internal::CaptureStderr();
    log_message(reason);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "???: Bye?[2J?1m caf\xc3\xa9\nnext??\n");

    // A box on a real screen would wait for a click.
    if (!platform::video_is_headless()) return;
    testing::internal::CaptureStderr();
    platform::show_message_box("Quitting", reason, platform::BoxKind::error, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quitting: Bye?[2J?1m caf\xc3\xa9\nnext??\n");
}

// A text starting with a signed number sets the status and is not shown. Only the low eight bits
// of a status survive, so -12 arrives as 256 - 12 = 244. No text at all means success, unlike the
// empty text, which is shown and ends with 255.
TEST(ReportDeathTest, ExitStatusFollowsTheText) {
    EXPECT_EXIT(quit_with_message(), testing::ExitedWithCode(0), "^$");
    EXPECT_EXIT(quit_showing("+3"), testing::ExitedWithCode(3), "^$");
    EXPECT_EXIT(quit_showing("-12 and words"), testing::ExitedWithCode(256 - 12), "^$");
    EXPECT_EXIT(quit_showing("Terminating"), testing::ExitedWithCode(256 - 2),
                "^\\[Terminating\\]\\[Quitting!\\]$");
    EXPECT_EXIT(quit_showing(""), testing::ExitedWithCode(255), "^\\[\\]\\[Quitting!\\]$");
    EXPECT_EXIT(quit_showing("Not a reply packet after play (3,0,0)"), testing::ExitedWithCode(255),
                "^\\[You were disconnected.*log in again.\\]\\[Not a");
}

TEST(ReportDeathTest, CoreShowsItsTextThenFails) {
    message_hook = show;
    core_hook = [](QuitText) { std::atexit(print_shown); };
    EXPECT_EXIT(core("bad state"), testing::ExitedWithCode(255),
                "^\\[bad state\\]\\[core\\(\\) failed\\]\\[Quitting!\\]$");
}

TEST(Report, TheQuitHookSeesLongTextsCut) {
    message_hook = show;
    quit_hook = tidy_up;
    quit_deferred = true;
    // In this state a deferred quit runs the quit hook and shows no message; while logging in, the
    // next test finds the reverse.
    client_state = ClientState::leaving_after_death;
    quit_with_message(std::string(2000, 'x'));
    ASSERT_EQ(hook_saw.size(), 1u);
    EXPECT_EQ(hook_saw[0].size(), 1023u);
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(shown.empty());
}

TEST(Report, DeferredQuitWhileLoggingInOnlyShowsTheText) {
    message_hook = show;
    quit_hook = tidy_up;
    quit_deferred = true;
    quit_with_message("Login failed");
    EXPECT_EQ(shown, std::vector<std::string>{"Login failed"});
    EXPECT_TRUE(hook_saw.empty());
    EXPECT_TRUE(quit_requested);
}

TEST(Report, AHookThatDefersTheQuitOfALeavingCharacterReturns) {
    // The flag is set only inside the hook, so it must be looked at again after the hook returns;
    // otherwise the process would exit and take the test run with it.
    quit_hook = [](QuitText) { quit_deferred = true; };
    client_state = ClientState::leaving_for_login;
    quit_with_message("bye");
    EXPECT_TRUE(quit_requested);
}

TEST(ReportDeathTest, FormattedForms) {
    message_hook = show;
    log_format("%d apples", 3);
    EXPECT_EQ(shown.back(), "3 apples");
    EXPECT_EXIT(quit_format("+%d", 4), testing::ExitedWithCode(4), "");
}

TEST(ReportDeathTest, RunningOutOfMemoryQuits) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The address sanitizer ends the program itself.";
#endif
    const auto exhaust = [] {
        // This has to come before the allocation that is meant to fail.
        quit_when_out_of_memory();
        message_hook = [](std::string_view text) {
            fprintf(stderr, "[%s]", std::string(text).c_str());
        };
        // 2^62 bytes is below the vector's own size limit, so memory is really requested instead
        // of a length error being thrown first.
        std::vector<char> huge(std::size_t{1} << 62);
    };
    EXPECT_EXIT(exhaust(), testing::ExitedWithCode(255), "Out of Memory!");
}

TEST(ReportDeathTest, RunningOutOfMemoryWhileReportingItStillEnds) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The address sanitizer ends the program itself.";
#endif
    // A hook that needs memory which is not there fails again inside the report.
    const auto exhaust_twice = [] {
        quit_when_out_of_memory();
        message_hook = [](std::string_view) { std::vector<char> more(std::size_t{1} << 62); };
        std::vector<char> huge(std::size_t{1} << 62);
    };
    // This hook prints nothing, so the expected text has to reach standard error without its help.
    EXPECT_EXIT(exhaust_twice(), testing::ExitedWithCode(255), "Out of Memory!");
}
