/*
 * Installs an audio pack from a 7z archive and downloads the guide, both by starting an outside
 * program and judging what it leaves behind. An installation goes in a fixed order: find and try
 * the archiver, let the player pick an archive, check its listing, ask about the target folder,
 * and then unpack. The steps before unpacking hand on their results as optionals, and an empty one
 * ends the job. Both jobs write into a temporary folder first and move the result into place at
 * the end.
 */
#include "menus/pack_install.h"

#include "audio/engine.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/text.h"
#include "platform/files.h"
#include "platform/process.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "state/session.h"
#include "ui/guide_index.h"
#include "ui/key_reader.h"
#include "ui/messages.h"

#include <algorithm>

namespace {

constexpr std::string_view ARCHIVER_ADDRESS = "https://www.7-zip.org/";
constexpr std::string_view SOUND_PACK_PREFIX = "Cavrune-soundpack";
constexpr std::string_view MUSIC_PACK_PREFIX = "Cavrune-musicpack";
constexpr int QUESTION_ROW = 3;
constexpr int KEY_ROW = 9;
constexpr std::size_t NOTICE_WIDTH = 70, STATUS_WIDTH = 76;

void show(int row, Attr attr, std::string_view text) {
    Term_erase(0, row, REST_OF_ROW);
    Term_putstr(0, row, WHOLE_TEXT, attr, text);
}

std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    if (line.size() < width) line.resize(width, ' ');
    return line;
}

/// Every early end waits for a key on the screen it leaves.
void wait_to_return() {
    show(KEY_ROW, TERM_WHITE, "Press any key to return to options menu...");
    Term_park_cursor();
    Term_fresh();
    Term_read_key(KeyWait::block);
}

// Keys outside the set are dropped and the wait goes on. ESC is in neither of the sets that the
// callers pass, so the player has to answer.
Key wait_for_one_of(std::string_view keys) {
    for (;;) {
        const Key key = read_key();
        if (keys.find(key) != std::string_view::npos) return key;
    }
}

/// The archiver's output and exit status; nothing when it could not be started.
struct RunResult {
    int status;
    std::string output;
};
std::optional<RunResult> run(const platform::CommandLine& command, const std::string& folder = {}) {
    std::optional<platform::Process> process = platform::Process::start(command, folder);
    if (!process) return std::nullopt;
    const int status = process->wait();
    return RunResult{status, process->output()};
}

enum class ArchiverTest { works, cannot_start, packs_nothing };

/// Packs a small file in a folder of its own: the archiver works when the archive is not empty.
ArchiverTest test_archiver(const std::string& archiver) {
    const platform::TemporaryDirectory scratch(temp_dir);
    // A scratch folder that cannot be made or written counts as packs_nothing too, since no
    // archive can come of it.
    if (scratch.path().empty() || !platform::write_file(join_path(scratch.path(), "tmp"), "mh"))
        return ArchiverTest::packs_nothing;
    // Both names are relative, so the archiver has to run in the scratch folder. Its exit status
    // is not looked at; the file it leaves decides.
    if (!run({archiver, "a", "tmp.7z", "tmp"}, scratch.path())) return ArchiverTest::cannot_start;
    const std::optional<std::string> archive =
        platform::read_file(join_path(scratch.path(), "tmp.7z"));
    return archive && !archive->empty() ? ArchiverTest::works : ArchiverTest::packs_nothing;
}

/// The pack archive that the player chooses among those beside the program, or nothing.
std::optional<std::string> choose_archive() {
    bool offered = false;
    for (const std::string& name : platform::list_directory(program_dir)) {
        if (!name.starts_with(SOUND_PACK_PREFIX) && !name.starts_with(MUSIC_PACK_PREFIX)) continue;
        offered = true;
        show(QUESTION_ROW, TERM_ORANGE,
             format_str<std::string>("Found file '%s'. Install this one? [Y/n]", name));
        const Key key = wait_for_one_of("nNyY \r");
        // Enter and the blank count as yes, as the capital Y in the question tells. The first yes
        // ends the loop, so later files are not asked about.
        if (key != 'n' && key != 'N') return name;
    }
    if (offered) {
        show(QUESTION_ROW, TERM_ORANGE,
             padded("You skipped all available audio packs, hence none were installed.",
                    NOTICE_WIDTH));
        show(QUESTION_ROW + 1, TERM_ORANGE,
             padded("Aborting audio pack installation.", NOTICE_WIDTH));
    } else {
        show(QUESTION_ROW, TERM_ORANGE,
             padded("Neither files 'Cavrune-soundpack*.7z' nor 'Cavrune-musicpack*.7z' were",
                    NOTICE_WIDTH));
        show(QUESTION_ROW + 1, TERM_ORANGE,
             padded("found in your Cavrune folder. Aborting audio pack installation.",
                    NOTICE_WIDTH));
    }
    wait_to_return();
    return std::nullopt;
}

/// The archiver on PATH, tried on a scratch archive; nothing, with the reason shown, when it
/// cannot be used.
std::optional<std::string> find_archiver() {
    std::optional<std::string> archiver = platform::find_program({"7zz", "7z", "7za"});
    if (!archiver) {
        show(1, TERM_RED,
             format_str<std::string_view>("7-zip not found. Please install it first: %s",
                                          ARCHIVER_ADDRESS));
        wait_to_return();
        return std::nullopt;
    }
    switch (test_archiver(*archiver)) {
    case ArchiverTest::works: break;
    case ArchiverTest::cannot_start:
        show(1, TERM_RED,
             format_str<std::string_view>("7-zip not properly installed. Please reinstall it. (%s)",
                                          ARCHIVER_ADDRESS));
        wait_to_return();
        return std::nullopt;
    case ArchiverTest::packs_nothing:
        show(1, TERM_RED,
             format_str<std::string_view>(
                 "7-zip wasn't installed properly. Please reinstall it. (%s)", ARCHIVER_ADDRESS));
        wait_to_return();
        return std::nullopt;
    }
    show(1, TERM_WHITE,
         format_str<std::string_view>("Unarchiver 7-Zip (%s) found.", base_name(*archiver)));
    Term_fresh();
    return archiver;
}

// What differs between the two kinds of pack. The word is both the required beginning of the top
// folder's name and the noun in the failure notice; row is the first of two status rows. In the
// texts, \377 and a letter switch the colour.
struct PackKind {
    std::string_view word;
    int row;
    std::string_view no_top_folder, installing, installed;
};

constexpr PackKind sound_pack{
    "sound", QUESTION_ROW, "\377oError: Invalid sound pack file. Has no top folder 'sound*'.",
    "Installing sound pack...",
    "Sound pack has been installed. You can select it via '\377gX\377G' in the '=' menu."};
constexpr PackKind music_pack{
    "music", QUESTION_ROW + 3, "\377oError: Invalid music pack file. Has no top folder 'music*'.",
    "Installing music pack...",
    "Music pack has been installed. You can select it via '\377gX\377G' in the '=' menu."};

/// The folder that the archive unpacks into, once the player has agreed to it; nothing, with the
/// reason in the message log, otherwise.
std::optional<std::string> confirmed_folder(const std::string& archiver, const std::string& archive,
                                            const PackKind& kind) {
    // The archive is a bare file name out of the program folder, so the archiver has to run there
    // to find it.
    const std::optional<RunResult> listed = run({archiver, "l", "-slt", archive}, program_dir);
    if (!listed || listed->status != 0) {
        message_add("\377oError: Couldn't scan 7z file.");
        return std::nullopt;
    }
    const std::vector<ArchiveEntry> entries = parse_archive_listing(listed->output);
    if (std::ranges::none_of(entries, &ArchiveEntry::folder)) {
        message_add("\377oError: Invalid audio pack file. Has no top folder.");
        return std::nullopt;
    }
    std::optional<std::string> folder = pack_top_folder(entries, kind.word);
    if (!folder) {
        message_add(kind.no_top_folder);
        return std::nullopt;
    }
    // Stands before the question and before anything is unpacked: the player agrees to one folder,
    // and that answer would mean little if entries could land elsewhere.
    if (!pack_stays_in_folder(entries, *folder)) {
        message_add(format_str<std::string>(
            "\377oError: The pack holds files outside its top folder '%s'.", *folder));
        return std::nullopt;
    }
    show(QUESTION_ROW, TERM_YELLOW,
         "That pack wants to install to this target folder. Is that ok? (y/n):");
    show(QUESTION_ROW + 1, TERM_YELLOW,
         format_str<std::string>(" '%s'", join_path(xtra_dir, *folder)));
    if (const Key key = wait_for_one_of("nNyY"); key == 'n' || key == 'N') {
        message_add("\377yInstallation process has been cancelled.");
        return std::nullopt;
    }
    return folder;
}

// Gives false, with two red lines on the screen, when a step fails. Audio that was shut down is
// not started again in here, whatever the outcome.
bool unpack(const std::string& archiver, const std::string& archive, const PackKind& kind) {
    // No pack file may be in use while it is replaced.
    if (!quiet_mode) shutdown_audio();
    show(kind.row, TERM_WHITE, padded(kind.installing, STATUS_WIDTH));
    show(kind.row + 1, TERM_WHITE, padded("", STATUS_WIDTH));
    Term_fresh();
    Term_flush_keys();
    const auto failed = [&kind](const std::string& reason) {
        show(kind.row, TERM_L_RED,
             format_str<std::string_view>("Couldn't unpack the %s pack.", kind.word));
        show(kind.row + 1, TERM_L_RED, reason);
        return false;
    };
    // Unpacked beside the packs first, and moved in file by file once whole: a disk that fills
    // up meanwhile leaves an installed pack of the same name as it was.
    const platform::TemporaryDirectory scratch(xtra_dir);
    if (scratch.path().empty())
        return failed(format_str<std::string, std::string>("Cannot write to %s: %s.", xtra_dir,
                                                           platform::last_error_text()));
    // -y answers the archiver's own questions with yes; without it the archiver could wait for an
    // answer while this program waits for it to end. -o takes its folder with no blank between, so
    // the two form a single argument.
    const std::optional<RunResult> unpacked =
        run({archiver, "x", "-y", format_str<std::string>("-o%s", scratch.path()), archive},
            program_dir);
    if (!unpacked) return failed("7-Zip could not be started.");
    // 7-Zip ends with 1 for mere warnings, and that counts as a failure here as well; the files
    // then get no further than the scratch folder.
    if (unpacked->status != 0)
        return failed(format_str<int>("7-Zip ended with exit code %d.", unpacked->status));
    if (!platform::move_directory_contents(scratch.path(), xtra_dir))
        return failed(format_str<std::string, std::string>("Cannot write to %s: %s.", xtra_dir,
                                                           platform::last_error_text()));
    show(kind.row, TERM_L_GREEN, kind.installed);
    show(kind.row + 1, TERM_L_GREEN, "YOU NEED TO RESTART Cavrune FOR THIS TO TAKE EFFECT.");
    return true;
}

} // namespace

// Two things are remembered from line to line: whether the dashes have been passed, and the last
// entry pushed, which the lines after its path fill in. 'Path = sound' followed by 'Attributes = D
// drwxr-xr-x' gives one entry with folder set and link not set.
std::vector<ArchiveEntry> parse_archive_listing(std::string_view listing) {
    std::vector<ArchiveEntry> entries;
    // The entries follow the line of dashes; each starts with its path.
    bool in_entries = false;
    for (const std::string_view text : split_lines(listing)) {
        // The lines before the dashes describe the archive itself and have a 'Path = ' line too;
        // taking that one would add the archive's own name as an entry.
        if (text.starts_with("----------")) {
            in_entries = true;
            continue;
        }
        if (!in_entries) continue;
        if (text.starts_with("Path = ")) {
            entries.push_back({std::string(text.substr(7))});
            continue;
        }
        if (entries.empty()) continue;
        ArchiveEntry& entry = entries.back();
        if (text == "Folder = +") entry.folder = true;
        else if (text.starts_with("Attributes = ")) {
            // The archive's own letters, then the unix mode where one was stored.
            const std::string_view value = text.substr(13);
            const std::size_t blank = value.find(' ');
            // With 'A lrwxrwxrwx' the blank is at 1: 'A' holds no D, and the mode begins with l,
            // so the entry is a link. Without a blank the whole value counts as letters and there
            // is no mode to look at.
            if (contains(value.substr(0, blank), 'D')) entry.folder = true;
            if (blank != npos && value.substr(blank + 1).starts_with('l')) entry.link = true;
        } else if (text.starts_with("Symbolic Link = ") || text.starts_with("Hard Link = ")) {
            if (!trim(text.substr(text.find('=') + 1)).empty()) entry.link = true;
        }
    }
    return entries;
}

// Looks at the first folder entry alone. For the kind 'sound', a first folder 'soundfx' is
// returned, while 'sound/fx' fails on the slash and 'docs' on its beginning, even if a fitting
// folder follows later.
std::optional<std::string> pack_top_folder(const std::vector<ArchiveEntry>& entries,
                                           std::string_view kind) {
    const auto first = std::ranges::find_if(entries, &ArchiveEntry::folder);
    if (first == entries.end() || !first->path.starts_with(kind) ||
        first->path.find('/') != std::string::npos)
        return std::nullopt;
    return first->path;
}

// True for an empty list as well, so confirmed_folder makes sure of a folder entry beforehand. A
// link is refused wherever it lies, since writing through it could reach another place.
bool pack_stays_in_folder(const std::vector<ArchiveEntry>& entries, std::string_view folder) {
    return std::ranges::all_of(entries, [folder](const ArchiveEntry& entry) {
        const std::string_view path = entry.path;
        // The character after the folder's name must be a slash: with the folder 'sound',
        // 'sound/a.wav' is inside, but 'sound2/a.wav' has '2' at index 5 and is not. The size test
        // keeps that index in range.
        const bool inside =
            path == folder ||
            (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
        // A backslash is refused because Windows reads it as a separator, while the test above
        // knows the slash alone.
        return inside && !entry.link && stays_within_folder(path) &&
               path.find('\\') == std::string_view::npos;
    });
}

void install_audio_pack() {
    Term_clear();
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE,
                "Install a sound or music pack from \377y7z\377w files within your "
                "\377yCavrune\377w folder...");
    Term_fresh();
    const std::optional<std::string> archiver = find_archiver();
    if (!archiver) return;
    if (!platform::is_directory(program_dir)) {
        message_add("\377oError: Couldn't scan Cavrune folder.");
        return;
    }
    const std::optional<std::string> archive = choose_archive();
    if (!archive) return;
    const PackKind& kind = archive->starts_with(SOUND_PACK_PREFIX) ? sound_pack : music_pack;
    if (!confirmed_folder(*archiver, *archive, kind)) return;
    unpack(*archiver, *archive, kind);
    wait_to_return();
}

void update_guide(std::string_view address) {
    const std::optional<std::string> downloader = platform::find_program({"wget"});
    if (!downloader) {
        c_msg_print("\377oThe download tool 'wget' wasn't found. Please install it first.");
        return;
    }
    // The download lands beside the guide and replaces it only once it is whole.
    const platform::TemporaryDirectory scratch(program_dir);
    const std::string guide = join_path(program_dir, GUIDE_FILE_NAME);
    // Without a scratch folder nothing is fetched; the code runs on with an empty result and ends
    // in the common failure message.
    if (scratch.path().empty()) report_write_failure(guide);
    const std::string download = join_path(scratch.path(), GUIDE_FILE_NAME);
    const std::optional<RunResult> fetched =
        scratch.path().empty()
            ? std::nullopt
            : run({*downloader, "--dot-style=mega", "-O", download, std::string(address)});
    const std::optional<std::string> contents =
        fetched && fetched->status == 0 ? platform::read_file(download) : std::nullopt;
    // wget creates the -O file before the transfer has succeeded, so its existence proves little:
    // the exit status must be 0 and the file must hold something.
    const bool downloaded = contents && !contents->empty();
    // The rename is tried only after a good download. If it fails, the write failure is reported
    // besides the general message, and the guide is not loaded again.
    if (!downloaded || !platform::rename_file(download, guide)) {
        if (downloaded) report_write_failure(guide);
        c_msg_print("\377oFailed to download the Guide.");
        return;
    }
    c_msg_print("\377gSuccessfully updated the Guide.");
    init_guide();
}
