#include "support/clean_client.h"

#include "common/report.h"
#include "platform/files.h"
#include "platform/socket.h"
#include "support/test_folders.h"

#include <gtest/gtest.h>

#include <cerrno>

// The reset reaches the hooks a test sets and the state that lives inside one source file.
TEST(CleanClient, ForgetsHooksAndWhatTheLowerLayersKeepInsideTheirFiles) {
    const TestFolders folders;
    const std::string path = folders.root() + "/note.txt";

    platform::set_write_fault(platform::WriteFault{ENOSPC, std::nullopt});
    ASSERT_FALSE(platform::write_file(path, "x"));
    platform::window_events_pending = [] { return true; };
    message_hook = [](std::string_view) {};

    reset_client();

    EXPECT_TRUE(platform::write_file(path, "x"));
    EXPECT_EQ(platform::window_events_pending, nullptr);
    EXPECT_EQ(message_hook, nullptr);
}
