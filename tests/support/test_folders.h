// Folders for tests that read and write files.
#pragma once

#include "platform/files.h"

#include <string>
#include <string_view>

/// Points `program_dir`, `temp_dir` and every library and user folder into a new, empty tree.
class TestFolders {
public:
    TestFolders();

    const std::string& root() const { return directory_.path(); }

private:
    platform::TemporaryDirectory directory_;
};

/// A file under tests/, such as "menus/fixtures/guide.txt".
std::string fixture_path(std::string_view name);
/// A file that ships beside the program, such as "lib/user/pref.prf".
std::string shipped_path(std::string_view name);

/// Makes the folders on the way too. Throws when it cannot.
void put_file(const std::string& path, std::string_view contents);
/// "<missing>" for a file that cannot be read.
std::string contents_of(const std::string& path);
