// Files and folders. Paths join with '/'. A path that does not exist as spelt stands for one that
// differs from it only in case, since players' files and packs come from systems that ignore it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The spelling on disk of as much of the path as exists, followed by the rest unchanged.
std::string resolve_case(std::string_view path);

bool file_exists(std::string_view path);
bool is_directory(std::string_view path);

/// The names in a folder, sorted. None for a folder that cannot be read.
std::vector<std::string> list_directory(std::string_view path);

// Each operation below answers false or nothing when it fails, and last_error() then says why.

std::optional<std::string> read_file(std::string_view path);
/// The lines without their line ends, LF or CR-LF. A last line counts without one too.
std::optional<std::vector<std::string>> read_lines(std::string_view path);

enum class Backup { none, keep_as_bak };

/// Writes beside the file and renames, so that a failure leaves the old contents whole.
[[nodiscard]] bool write_file(std::string_view path, std::string_view contents,
                              Backup backup = Backup::none);
/// Adds to the end of the file, made if need be; a write that fails leaves the file as it was.
[[nodiscard]] bool append_to_file(std::string_view path, std::string_view contents);

/// Replaces the destination if there is one.
[[nodiscard]] bool rename_file(std::string_view from, std::string_view to);
/// Removes a file, or a folder with all that is in it.
bool remove_path(std::string_view path);
[[nodiscard]] bool make_directories(std::string_view path);
/// Copies what a folder holds into another, which is made if need be, over files of the same name.
[[nodiscard]] bool copy_directory(std::string_view from, std::string_view to);
/// Moves what a folder holds into another on the same disk, which is made if need be, over files
/// of the same name. Each file is renamed into place, so that a file replaced is never left half
/// written; a failure may leave some files moved and others not.
[[nodiscard]] bool move_directory_contents(std::string_view from, std::string_view to);

/// The error number (as in <cerrno>) of the latest failure, and its wording.
int last_error();
std::string last_error_text();
/// The wording of an error number.
std::string error_text(int error);

/// A disk that fills up or a folder that cannot be written, for the tests: every file written
/// through this file fails as the fault says, until it is taken away.
struct WriteFault {
    int error; ///< Such as ENOSPC, EFBIG, EROFS.
    /// How many more bytes reach the disk before writes fail; none: no file can be opened.
    std::optional<std::size_t> room;
};
void set_write_fault(std::optional<WriteFault> fault);

/// No write fault, as at start-up.
void reset_files_state();

/// A new folder that only this user can enter, removed with its contents at the end of the scope.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view parent);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    /// Empty when the folder could not be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace platform
