// Every file the player saves, on a disk that fills up part way and in a folder that cannot be
// written: the player is told which file and why, and a file of that name keeps its old bytes.

#include "client/session_files.h"
#include "common/paths.h"
#include "common/report.h"
#include "frontend/win/settings_file.h"
#include "menus/auto_inscription_files.h"
#include "menus/birth_file.h"
#include "menus/char_dump.h"
#include "platform/files.h"
#include "screens/message_recall.h"
#include "state/guide_bookmarks.h"
#include "state/message_log.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"
#include "ui/line_editor.h"
#include "ui/pref_file.h"
#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

namespace {

// Put in the message log before each save. The log outlives a case, so without this mark said()
// could find the same reason told in an earlier one.
constexpr std::string_view CASE_MARK = "(a new case)";
constexpr std::string_view OLD_BYTES = "the player's earlier file, which must survive\n";

struct Fault {
    const char* name;
    // An error number and the count of bytes that still get through before it strikes. With 3 the
    // file is begun and then cut short; an empty count stands for the read-only folder, where
    // there is no such allowance.
    platform::WriteFault fault;
    const char* reason;
};

const Fault FAULTS[] = {
    {"a disk that fills after a few bytes", {ENOSPC, 3}, "No space left on device"},
    {"a disk full from the start", {ENOSPC, 0}, "No space left on device"},
    {"a read-only folder", {EROFS, std::nullopt}, "Read-only file system"},
};

/// Where the reason is told: on the message line in play, as a warning for what is saved on the
/// way out.
enum class Told { in_play, on_leaving, settings };

/// A file the player saves, where it goes, and the verdict on the message line after the reason.
struct Writer {
    const char* name;
    std::function<std::string()> path;
    std::function<void()> save;
    Told told = Told::in_play;
    const char* verdict = nullptr;
};

// Builds the exact text, since said() compares whole strings. The in-play form begins with the
// byte 0xff and the letter r (an octal escape ends after three digits), and the settings form has
// no full stop at the end.
std::string expected_reason(Told told, const std::string& path, const char* reason) {
    switch (told) {
    case Told::in_play: return "\377rCould not write " + path + ": " + reason + ".";
    case Told::on_leaving: return "Could not write " + path + ": " + reason + ".";
    case Told::settings: return "Cannot write the settings file " + path + ": " + reason;
    }
    return {};
}

// At namespace scope because the hook set in SetUp captures nothing and could not reach a member
// of the fixture.
std::vector<std::string> warnings;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        in_game = true;
        account_name = "Ann";
        character_name = "Hero";
        // Gives the message dump something to write; the chat line below does the same for the
        // chat history, which writes no file when it is empty.
        message_add("a message to dump");
        chat_history.clear();
        chat_history.lines[0] = "hello";
        chat_history.count = 1;
        warnings.clear();
        message_hook = [](std::string_view text) { warnings.emplace_back(text); };
    }
    void TearDown() override {
        // The fault and the hook are global, so they are cleared here as well, in case a test ends
        // early; otherwise later tests would fail to write their files.
        platform::set_write_fault(std::nullopt);
        message_hook = nullptr;
        in_game = false;
    }

    /// Whether the text was shown or warned since the case began.
    bool said(const std::string& text) const {
        // Age 0 is the newest message, so this walks back in time and stops at the mark of the
        // current case.
        for (int age = 0; age < message_count() && message_get(age) != CASE_MARK; ++age)
            if (message_get(age) == text) return true;
        // What is saved on leaving reports through message_hook and not through the log. The test
        // empties this list before each save, so it needs no mark.
        for (const std::string& warning : warnings)
            if (warning == text) return true;
        return false;
    }

    TestFolders folders;
    TestTerminal terminal;
};

const std::vector<Writer>& writers() {
    // Built once, on the first call, and kept for the whole run. Paths are functions so that each
    // is worked out when the test asks for it, from the folders and names set by then.
    static const std::vector<Writer> rows = {
        {"macro dump", [] { return user_path("m.prf"); }, [] { (void)macro_dump("m.prf"); }},
        {"option dump", [] { return user_path("o.prf"); }, [] { (void)options_dump("o.prf"); }},
        {"character dump", [] { return user_path("Hero.txt"); },
         [] { write_char_dump("Hero.txt", false); }, Told::in_play, "Character dump failed!"},
        {"message dump", [] { return user_path("log.txt"); },
         [] { dump_message_log("log.txt", 10, false); }, Told::in_play, "Message dump failed!"},
        {"screenshot", [] { return user_path("shot.xhtml"); },
         [] { save_screenshot_xhtml("shot", 0); }, Told::in_play,
         "\377rScreenshot could not be written!"},
        {"auto-inscriptions", [] { return user_path("mine.ins"); },
         [] { save_auto_inscriptions("mine"); }, Told::in_play, "Saving Auto-inscriptions failed!"},
        {"birth file", [] { return user_path("Hero.dna"); },
         [] { save_birth_file("Hero", BirthSource::current); }, Told::in_play,
         "Saving character birth dna failed!"},
        {"chat history", [] { return user_path("chathist-Ann.tmp"); }, save_chat_history,
         Told::on_leaving},
        {"guide bookmarks", [] { return user_path("bookmarks.tmp"); },
         [] {
             // Saving does nothing until the bookmarks have been loaded, so without this call the
             // fault would never be met. The entry is set afterwards because loading fills the
             // same slots.
             load_guide_bookmarks();
             guide_bookmarks[0] = {5, "Keys"};
             save_guide_bookmarks();
         },
         Told::on_leaving},
        {"settings file", [] { return ini_file_path; },
         [] {
             // Read anew from the path for each fault, so the object belongs to this test's folder
             // and not to whatever was open before; the changed value gives it something to write.
             ini_file = platform::IniFile(ini_file_path);
             ini_file.set("Base", "Sound", "0");
             (void)write_ini_file();
         },
         Told::settings},
    };
    return rows;
}

// Runs each of the ten writers against each of the three faults, 30 cases in all, and names the
// pair in the trace of a failure.
TEST_F(FullDisk, EveryWriterSaysWhyAndKeepsTheOldFile) {
    ini_file_path = join_path(folders.root(), "cavrune.ini");
    for (const Writer& writer : writers()) {
        for (const Fault& fault : FAULTS) {
            SCOPED_TRACE(std::string(writer.name) + " on " + fault.name);
            const std::string path = writer.path();
            // The old file has to be written before the fault is set, as the fault would hit this
            // write too.
            put_file(path, OLD_BYTES);
            // Taken with the old file already in place, so a partial or temporary file left by the
            // failed save shows up as a difference.
            const std::vector<std::string> before = platform::list_directory(user_dir);

            message_add(CASE_MARK);
            warnings.clear();
            platform::set_write_fault(fault.fault);
            writer.save();
            // Lifted before the checks, so that only the save under test runs with the fault and
            // the next case can put its file.
            platform::set_write_fault(std::nullopt);

            EXPECT_EQ(contents_of(path), OLD_BYTES);
            EXPECT_EQ(platform::list_directory(user_dir), before) << "nothing left beside it";
            const std::string reason = expected_reason(writer.told, path, fault.reason);
            EXPECT_TRUE(said(reason)) << "expected: " << reason;
            if (writer.verdict) {
                // Age 0 means the verdict must be the last thing said, after the reason. Writers
                // without a verdict have a null pointer here and skip the check.
                EXPECT_EQ(message_get(0), writer.verdict);
            }
        }
    }
}

} // namespace
