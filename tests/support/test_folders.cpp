/*
 * Gives a test its own folder tree and small helpers to fill and read it. The constructor
 * redirects the global folder paths into a temporary directory, so code under test that builds
 * paths from them stays inside it.
 */
#include "support/test_folders.h"

#include "common/paths.h"
#include "platform/system.h"

#include <stdexcept>

TestFolders::TestFolders() : directory_(platform::environment_variable("TMPDIR").value_or("/tmp")) {
    const auto make = [this](std::string_view name) {
        std::string path = join_path(root(), name);
        // An empty root is refused first, since paths joined to it would lie outside the tree.
        if (root().empty() || !platform::make_directories(path))
            throw std::runtime_error("Cannot make " + path);
        return path;
    };
    program_dir = root();
    temp_dir = make("tmp");
    lib_dir = make("lib");
    game_dir = make("lib/game");
    text_dir = make("lib/text");
    xtra_dir = make("lib/xtra");
    script_dir = make("lib/scpt");
    user_dir = make("lib/user");
}

std::string fixture_path(std::string_view name) {
    return join_path(TESTS_DIR, name);
}

std::string shipped_path(std::string_view name) {
    return join_path(platform::executable_directory(), name);
}

void put_file(const std::string& path, std::string_view contents) {
    // Cuts the name off at the last slash: "a/b/c.txt" makes "a/b".
    if (!platform::make_directories(path.substr(0, path.rfind('/'))) ||
        !platform::write_file(path, contents))
        throw std::runtime_error("Cannot write " + path);
}

std::string contents_of(const std::string& path) {
    return platform::read_file(path).value_or("<missing>");
}
