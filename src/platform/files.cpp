#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr mode_t NEW_FILE_MODE = 0666;

thread_local int latest_error = 0;

bool fail(int error = errno) {
    latest_error = error;
    return false;
}

bool succeeded(const std::error_code& error) {
    return !error || fail(error.value());
}

bool exists_as_spelt(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path find_ignoring_case(const fs::path& folder, const fs::path& name) {
    if (!exists_as_spelt(folder / name))
        for (const std::string& candidate : names_in(folder.empty() ? "." : folder))
            if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return folder / candidate;
    return folder / name;
}

std::optional<WriteFault> write_fault;

/// write(), except where a test has filled the disk.
ssize_t write_some(int file, std::string_view contents) {
    if (!write_fault || !write_fault->room) return write(file, contents.data(), contents.size());
    std::size_t& room = *write_fault->room;
    if (room == 0) {
        errno = write_fault->error;
        return -1;
    }
    const ssize_t written = write(file, contents.data(), std::min(room, contents.size()));
    if (written > 0) room -= static_cast<std::size_t>(written);
    return written;
}

/// Closes the descriptor whatever happens: a full disk may show only then. What a failed write
/// added is taken back, so that a log the disk filled under never ends in part of a line.
bool write_and_close(int file, std::string_view contents) {
    struct stat before{};
    const bool sized = fstat(file, &before) == 0;
    bool ok = true;
    while (ok && !contents.empty()) {
        const ssize_t written = write_some(file, contents);
        if (written >= 0) contents.remove_prefix(written);
        else if (errno != EINTR) ok = fail();
    }
    if (!ok && sized) [[maybe_unused]]
        const int undone = ftruncate(file, before.st_size);
    if (close(file) != 0 && ok) ok = fail();
    return ok;
}

bool write_with_flags(const std::string& path, int flags, std::string_view contents) {
    if (write_fault && !write_fault->room) return fail(write_fault->error);
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, NEW_FILE_MODE);
    return file < 0 ? fail() : write_and_close(file, contents);
}

bool rename_as_spelt(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 || fail();
}

} // namespace

std::string resolve_case(std::string_view path) {
    if (exists_as_spelt(path)) return std::string(path);
    fs::path resolved;
    for (const fs::path& name : fs::path(path)) resolved = find_ignoring_case(resolved, name);
    return resolved;
}

bool file_exists(std::string_view path) {
    std::error_code ignored;
    return fs::is_regular_file(resolve_case(path), ignored);
}

bool is_directory(std::string_view path) {
    std::error_code ignored;
    return fs::is_directory(resolve_case(path), ignored);
}

std::vector<std::string> list_directory(std::string_view path) {
    return names_in(resolve_case(path));
}

std::optional<std::string> read_file(std::string_view path) {
    const int file = open(resolve_case(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        fail();
        return std::nullopt;
    }

    std::optional<std::string> contents(std::in_place);
    std::array<char, 16384> block;
    while (const ssize_t count = read(file, block.data(), block.size())) {
        if (count > 0) contents->append(block.data(), count);
        else if (errno != EINTR) {
            fail();
            contents.reset();
            break;
        }
    }
    close(file);
    return contents;
}

std::optional<std::vector<std::string>> read_lines(std::string_view path) {
    const std::optional<std::string> contents = read_file(path);
    if (!contents) return std::nullopt;

    std::vector<std::string> lines;
    std::string_view rest = *contents;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.emplace_back(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
}

bool write_file(std::string_view path, std::string_view contents, Backup backup) {
    const std::string target = resolve_case(path);
    const std::string beside = target + ".new" + std::to_string(getpid());

    struct stat old{};
    const bool replacing = stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return fail(EISDIR);

    bool ok = write_with_flags(beside, O_TRUNC | O_NOFOLLOW, contents);
    if (ok && replacing) {
        chmod(beside.c_str(), old.st_mode & ACCESSPERMS);
        if (backup == Backup::keep_as_bak) ok = rename_as_spelt(target, target + ".bak");
    }
    if (ok && rename_as_spelt(beside, target)) return true;
    unlink(beside.c_str());
    return false;
}

bool append_to_file(std::string_view path, std::string_view contents) {
    return write_with_flags(resolve_case(path), O_APPEND, contents);
}

bool rename_file(std::string_view from, std::string_view to) {
    return rename_as_spelt(resolve_case(from), resolve_case(to));
}

bool remove_path(std::string_view path) {
    std::error_code error;
    fs::remove_all(resolve_case(path), error);
    return succeeded(error);
}

bool make_directories(std::string_view path) {
    std::error_code error;
    fs::create_directories(resolve_case(path), error);
    return succeeded(error);
}

bool copy_directory(std::string_view from, std::string_view to) {
    std::error_code error;
    fs::copy(resolve_case(from), resolve_case(to),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    return succeeded(error);
}

bool move_directory_contents(std::string_view from, std::string_view to) {
    const fs::path source = resolve_case(from), target = resolve_case(to);
    std::error_code error;
    fs::create_directories(target, error);
    if (!succeeded(error)) return false;
    if (!is_directory(source.string())) return fail(ENOTDIR);
    for (const std::string& name : names_in(source)) {
        const fs::path here = source / name, there = target / name;
        const bool folder = fs::symlink_status(here, error).type() == fs::file_type::directory;
        if (!succeeded(error)) return false;
        if (folder ? !move_directory_contents(here.string(), there.string())
                   : !rename_as_spelt(here, there))
            return false;
    }
    return true;
}

int last_error() {
    return latest_error;
}

std::string last_error_text() {
    return error_text(latest_error);
}

std::string error_text(int error) {
    return std::generic_category().message(error);
}

void set_write_fault(std::optional<WriteFault> fault) {
    write_fault = fault;
}

TemporaryDirectory::TemporaryDirectory(std::string_view parent)
    : path_(resolve_case(parent) + "/cavrune-XXXXXX") {
    if (!mkdtemp(path_.data())) {
        fail();
        path_.clear();
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

} // namespace platform
