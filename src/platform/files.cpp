/*
 * Wraps file access so that a path spelt in another case still finds its entry, and so that a
 * failure leaves its error number behind. Public calls first put the path through resolve_case(),
 * which tries the exact spelling and then the folder listings cached in folder_names. Writes and
 * renames made here announce themselves through a FolderChange, built before the disk is touched
 * and told the outcome after, so the cache need not list the folder again. Failures pass through
 * fail(), which stores the number per thread for last_error().
 */
#include "platform/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr mode_t NEW_FILE_MODE = 0666;

// Each thread reads back its own failure. A later success does not clear it, so the number means
// something only right after a call that failed.
thread_local int latest_error = 0;

// The default argument reads errno at the moment of the call, so call this before any other
// library call that could change errno.
bool fail(int error = errno) {
    latest_error = error;
    return false;
}

bool succeeded(const std::error_code& error) {
    return !error || fail(error.value());
}

// access() follows symbolic links, so a link whose target is gone counts as missing here.
bool exists_as_spelt(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // An error on opening or stepping ends the loop, and the names gathered until then are still
    // returned.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Folds the ASCII letters alone and leaves other bytes as they are, so accented letters in UTF-8
// still differ by case.
std::string folded(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

/// The names of the folders that case-blind look-ups had to list, by their case-folded spelling.
/// A listing stands while the folder's modification time is the one it was made at, and the
/// program's own new files and renames keep it true, so that a folder that fills with files is
/// not listed again for each new name. The audio thread reads files too, hence the lock.
class FolderNames {
public:
    /// The folder's entry spelt as `name` but for case, first in sort order.
    std::optional<std::string> find(const fs::path& folder, const std::string& name) {
        const std::scoped_lock lock(mutex_);
        const Listing& listing = current(folder);
        const auto found = listing.names.find(folded(name));
        if (found == listing.names.end()) return std::nullopt;
        // The set is never empty, because forget() drops a key along with its last spelling. With
        // both "README" and "Readme" in the folder, the key "readme" gives "README", as capitals
        // sort first.
        return *found->second.begin();
    }

    /// Whether the folder's listing is true now, before the program changes the folder.
    bool still_true(const fs::path& folder) {
        const std::scoped_lock lock(mutex_);
        const auto it = listings_.find(folder.native());
        return it != listings_.end() && same_time(modified(folder), it->second.modified);
    }
    /// After the program's change to the folder: the entries it added and removed. A listing that
    /// was not true before the change is made again at the next look-up.
    void changed(const fs::path& folder, bool was_true, std::string_view added,
                 std::string_view removed) {
        const std::scoped_lock lock(mutex_);
        const auto it = listings_.find(folder.native());
        if (it == listings_.end()) return;
        // Something else altered the folder since it was listed. Stamping the listing with a new
        // time would hide that change for good, so the listing is dropped instead.
        if (!was_true) {
            listings_.erase(it);
            return;
        }
        Listing& listing = it->second;
        if (!removed.empty()) forget(listing, removed);
        if (!added.empty()) listing.names[folded(added)].emplace(added);
        // The program's own change moved the folder's time on. Taking the new time here is what
        // spares the next look-up a fresh listing.
        listing.modified = modified(folder);
    }

private:
    using Time = std::optional<timespec>;
    struct Listing {
        Time modified;
        std::unordered_map<std::string, std::set<std::string>> names;
    };

    static Time modified(const fs::path& folder) {
        struct stat status{};
        if (stat(folder.c_str(), &status) != 0) return std::nullopt;
        return status.st_mtim;
    }
    // A missing time equals nothing, not even another missing one, so a folder that cannot be
    // examined is listed again at each look-up, and a new empty Listing is always filled.
    static bool same_time(const Time& a, const Time& b) {
        return a && b && a->tv_sec == b->tv_sec && a->tv_nsec == b->tv_nsec;
    }
    static void forget(Listing& listing, std::string_view name) {
        const auto it = listing.names.find(folded(name));
        if (it == listing.names.end()) return;
        it->second.erase(std::string(name));
        if (it->second.empty()) listing.names.erase(it);
    }

    const Listing& current(const fs::path& folder) {
        // Read before the names are. If an entry appears during the listing, the stored time is
        // then older than the folder's, and the next look-up lists again.
        const Time now = modified(folder);
        Listing& listing = listings_[folder.native()];
        if (!same_time(now, listing.modified)) {
            listing.names.clear();
            for (std::string& name : names_in(folder)) {
                std::string key = folded(name);
                listing.names[std::move(key)].emplace(std::move(name));
            }
            listing.modified = now;
        }
        return listing;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
};

FolderNames folder_names;

// A bare file name has an empty parent path, which neither stat() nor a directory iterator can
// open.
fs::path folder_or_here(const fs::path& folder) {
    return folder.empty() ? fs::path(".") : folder;
}

// An exact match wins over one that differs in case. With no match the name comes back as spelt,
// which lets the path of a file yet to be made pass through.
fs::path find_ignoring_case(const fs::path& folder, const fs::path& name) {
    if (exists_as_spelt(folder / name)) return folder / name;
    if (auto found = folder_names.find(folder_or_here(folder), name)) return folder / *found;
    return folder / name;
}

/// A change that the program makes to an entry of a folder, which keeps the folder's listing
/// true. Made before the change.
class FolderChange {
public:
    explicit FolderChange(const std::string& path)
        : folder_(folder_or_here(fs::path(path).parent_path())), name_(fs::path(path).filename()),
          was_true_(folder_names.still_true(folder_)) {}
    /// The entry, or another beside it, is there after the change.
    void added(std::string_view suffix = {}) const {
        folder_names.changed(folder_, was_true_, name_ + std::string(suffix), {});
    }
    void removed() const { folder_names.changed(folder_, was_true_, {}, name_); }
    /// A change that failed part way: the folder is listed again at the next look-up.
    void lost() const { folder_names.changed(folder_, false, {}, {}); }

private:
    // Members are initialised in this order, and was_true_ asks about folder_, so folder_ must
    // stay ahead of it.
    fs::path folder_;
    std::string name_;
    bool was_true_;
};

struct WriteFaultState {
    std::optional<WriteFault> fault;
};
WriteFaultState write_fault_state;

/// write(), except where a test has filled the disk.
ssize_t write_some(int file, std::string_view contents) {
    if (!write_fault_state.fault || !write_fault_state.fault->room)
        return write(file, contents.data(), contents.size());
    std::size_t& room = *write_fault_state.fault->room;
    if (room == 0) {
        errno = write_fault_state.fault->error;
        return -1;
    }
    // Writes what still fits, as a filling disk would. With room for 10 bytes and 25 to write,
    // this call writes 10, and the next finds no room and fails with the chosen error.
    const ssize_t written = write(file, contents.data(), std::min(room, contents.size()));
    if (written > 0) room -= static_cast<std::size_t>(written);
    return written;
}

/// Closes the descriptor whatever happens: a full disk may show only then. What a failed write
/// added is taken back, so that a log the disk filled under never ends in part of a line.
bool write_and_close(int file, std::string_view contents) {
    struct stat before{};
    // The size to go back to if a write fails. It is 0 for a file just truncated, and the old
    // length for one being appended to.
    const bool sized = fstat(file, &before) == 0;
    bool ok = true;
    while (ok && !contents.empty()) {
        const ssize_t written = write_some(file, contents);
        // A write may take only part of the contents, so the loop goes on with the rest. One
        // interrupted by a signal is simply tried again.
        if (written >= 0) contents.remove_prefix(written);
        else if (errno != EINTR) ok = fail();
    }
    // fail() has already stored the reason, so whatever ftruncate() does to errno cannot replace
    // it.
    if (!ok && sized) [[maybe_unused]]
        const int undone = ftruncate(file, before.st_size);
    // An error from close() counts only when the writes went well, so that the first failure is
    // the one reported.
    if (close(file) != 0 && ok) ok = fail();
    return ok;
}

bool write_with_flags(const std::string& path, int flags, std::string_view contents) {
    // A fault without room stops the file from being opened at all, so nothing is created or
    // truncated.
    if (write_fault_state.fault && !write_fault_state.fault->room)
        return fail(write_fault_state.fault->error);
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
    // Works from the left, looking up each part inside the folder already resolved. With
    // "data/map.txt" on disk, "Data/MAP.txt" becomes "data" and then "data/map.txt". An absolute
    // path starts with "/", which exists as spelt.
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
    // Only 0, the end of the file, ends the loop by its condition. An error gives -1, which enters
    // the body and is retried if a signal interrupted the read; otherwise the partial contents are
    // dropped.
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
        // Without a further line feed the line runs to the end of the text. "a\r\n\nb" gives "a",
        // an empty line and "b", while a final line feed adds no empty line.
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
    // It lies in the target's own folder, so the rename stays on one file system and replaces the
    // target in one step. The process id keeps two running programs from sharing the name.
    const std::string beside = target + ".new" + std::to_string(getpid());
    const FolderChange change(target);

    struct stat old{};
    const bool replacing = stat(target.c_str(), &old) == 0;
    // Without this check, a write with a backup could rename a whole folder to ".bak" and put a
    // file in its place.
    if (replacing && S_ISDIR(old.st_mode)) return fail(EISDIR);

    bool ok = write_with_flags(beside, O_TRUNC | O_NOFOLLOW, contents);
    const bool backed_up = ok && replacing && backup == Backup::keep_as_bak;
    if (ok && replacing) {
        // The new file was created with default permissions, so those of the file it replaces are
        // carried over before it takes the name.
        chmod(beside.c_str(), old.st_mode & ACCESSPERMS);
        if (backed_up) ok = rename_as_spelt(target, target + ".bak");
    }
    if (ok && rename_as_spelt(beside, target)) {
        change.added();
        if (backed_up) change.added(".bak");
        return true;
    }
    // Takes away whatever was written beside the target. The error was stored by the step that
    // failed, so unlink() cannot disturb it.
    unlink(beside.c_str());
    change.lost();
    return false;
}

bool append_to_file(std::string_view path, std::string_view contents) {
    const std::string target = resolve_case(path);
    const FolderChange change(target);
    const bool ok = write_with_flags(target, O_APPEND, contents);
    if (ok) change.added();
    else change.lost();
    return ok;
}

bool rename_file(std::string_view from, std::string_view to) {
    const std::string source = resolve_case(from), target = resolve_case(to);
    // Both must ask about their listings before the rename, which alters both folders. For a
    // rename within one folder, the second would otherwise find the listing out of date.
    const FolderChange leaving(source), arriving(target);
    if (!rename_as_spelt(source, target)) return false;
    leaving.removed();
    arriving.added();
    return true;
}

bool remove_path(std::string_view path) {
    std::error_code error;
    // A path that does not exist is no error, so removing it succeeds. No FolderChange is needed:
    // the parent's new modification time makes its listing stale.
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
    // The names are gathered before anything moves, so the renames cannot upset the iteration. The
    // source folders themselves stay behind.
    for (const std::string& name : names_in(source)) {
        const fs::path here = source / name, there = target / name;
        // Looks at the entry itself, so a link to a folder is renamed as a link and its target is
        // not entered.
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
    write_fault_state.fault = fault;
}

TemporaryDirectory::TemporaryDirectory(std::string_view parent)
    : path_(resolve_case(parent) + "/cavrune-XXXXXX") {
    // mkdtemp() writes the chosen name over the X's in place. On failure the path is cleared,
    // which tells the destructor that there is nothing to remove.
    if (!mkdtemp(path_.data())) {
        fail();
        path_.clear();
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
}

// Clears the fault alone; cached listings and stored error numbers stay.
void reset_files_state() {
    write_fault_state = {};
}

} // namespace platform
