/*
 * Checks the platform layer's clock, folder lookup and child processes, mostly against the real
 * system it runs on. Clock readings are compared as differences, so no test depends on the date.
 * Environment variables changed here keep their new values for the rest of the process.
 */
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/system.h"

#include "common/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Clock, TestsDriveIt) {
    // The clock is switched by this object's lifetime: while it exists, sleeping moves time by
    // exactly the requested amount, and the next test expects real time again.
    platform::ManualClock clock;
    const std::int64_t start = platform::milliseconds();
    platform::sleep_milliseconds(5000);
    EXPECT_EQ(platform::milliseconds() - start, 5000);
    clock.advance_milliseconds(250);
    EXPECT_EQ(platform::milliseconds() - start, 5250);
    EXPECT_TRUE(platform::ManualClock::in_use());
}

TEST(Clock, RunsOnItsOwnOtherwise) {
    EXPECT_FALSE(platform::ManualClock::in_use());
    const std::int64_t start = platform::microseconds();
    platform::sleep_milliseconds(2);
    EXPECT_GE(platform::microseconds() - start, 2000);
    EXPECT_GT(platform::local_time().year, 2000);
}

TEST(System, PerUserFoldersLieInTheHomeFolder) {
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(home_user_dir(), "/home/player/Cavrune-user");
    EXPECT_EQ(home_script_dir(), "/home/player/Cavrune-scpt");
    setenv("HOME", "", 1);
    EXPECT_EQ(home_user_dir(), std::nullopt);
}

TEST(System, TheTemporaryFolderComesFromTheFirstVariableSet) {
    for (const char* name : {"TEMP", "TMP", "TEMPDIR", "TMPDIR"}) unsetenv(name);
    init_temp_dir();
    EXPECT_EQ(temp_dir, ".");
    // TMPDIR is set first but TMP wins, so the lookup order decides, not the order of setting.
    setenv("TMPDIR", "/b", 1);
    setenv("TMP", "/a", 1);
    init_temp_dir();
    EXPECT_EQ(temp_dir, "/a");
}

TEST(System, TheOperatingSystemIsNamedByUname) {
    const auto name = platform::operating_system_name();
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->starts_with("Linux ")) << *name;
}

TEST(Process, ArgumentsReachTheProgramAsTheyStand) {
    // The second "sh" becomes $0, so "$@" starts at "a b". printf repeats its format per argument,
    // which shows that blanks, $HOME and ;rm arrive unexpanded.
    auto echo = platform::Process::start(
        {"sh", "-c", "printf '%s|' \"$@\"; exit 3", "sh", "a b", "$HOME", ";rm"});
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->wait(), 3);
    EXPECT_EQ(echo->output(), "a b|$HOME|;rm|");
}

TEST(Process, OutputIsCollectedWhilePolling) {
    auto child = platform::Process::start({"sh", "-c", "echo out; echo err >&2"}, "/");
    ASSERT_TRUE(child);
    // The loop ends once the optional holds a value, so an exit status of 0 also ends it.
    std::optional<int> status;
    while (!(status = child->poll())) platform::sleep_milliseconds(1);
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(child->output(), "out\nerr\n");

    EXPECT_FALSE(platform::Process::start({"/no/such/program"}));
    EXPECT_FALSE(platform::Process::start({}));
    EXPECT_TRUE(platform::find_program({"no-such-program", "sh"}));
    EXPECT_FALSE(platform::find_program({"no-such-program"}));
}

TEST(Process, AChildStillRunningEndsWithItsObject) {
    auto sleeper = platform::Process::start({"sleep", "30"});
    ASSERT_TRUE(sleeper);
    EXPECT_FALSE(sleeper->poll());
    const auto start = platform::microseconds();
    // Destroying the object has to end the child: waiting for it would take 30 seconds, far over
    // the limit of 5.
    sleeper.reset();
    EXPECT_LT(platform::microseconds() - start, 5'000'000);
}
