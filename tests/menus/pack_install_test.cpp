/*
 * Tests the installation of audio packs and the download of the guide with real tools: an actual
 * archiver, a download program and a small web server. The pack tests build archives in the
 * program's folder, answer the installer's questions through queued keys and then look at the
 * screen, the log and the folders. Before them, the listing checks are tested as plain functions,
 * since they decide whether a pack may be unpacked. Tests that need a tool are skipped where it
 * isn't installed.
 */
#include "menus/pack_install.h"

#include "common/paths.h"
#include "platform/process.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "state/session.h"
#include "support/file_size_limit.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

// The block above the dashes describes the archive itself and must not become an entry, which
// leaves three. A D in the attributes marks a folder and a mode that starts with l marks a link.
TEST(PackListing, EntriesMustStayInsideTheTopFolder) {
    const std::string listing = "Path = pack.7z\nType = 7z\n\n----------\n"
                                "Path = sound_x\nAttributes = D drwxr-xr-x\n\n"
                                "Path = sound_x/sound.cfg\nAttributes = A -rw-r--r--\n\n"
                                "Path = sound_x/link\nAttributes = A lrwxrwxrwx\n";
    const std::vector<ArchiveEntry> entries = parse_archive_listing(listing);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].folder);
    EXPECT_FALSE(entries[1].folder);
    EXPECT_TRUE(entries[2].link);
    EXPECT_EQ(pack_top_folder(entries, "sound"), "sound_x");
    EXPECT_EQ(pack_top_folder(entries, "music"), std::nullopt);
    EXPECT_FALSE(pack_stays_in_folder(entries, "sound_x")) << "a link may point anywhere";

    // The second value marks a folder and is left out for files. The path sound_xy/b.ogg begins
    // with the same letters as the top folder but lies beside it, so the comparison has to include
    // the slash. Paths that climb out with '..' or start at the root fail as well.
    const struct {
        std::vector<ArchiveEntry> entries;
        bool stays;
    } cases[] = {
        {{{"sound_x", true}, {"sound_x/a/b.ogg"}}, true},
        {{{"sound_x", true}, {"other/b.ogg"}}, false},
        {{{"sound_x", true}, {"sound_xy/b.ogg"}}, false},
        {{{"sound_x", true}, {"sound_x/../../b.ogg"}}, false},
        {{{"sound_x", true}, {"/etc/b"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(pack_stays_in_folder(c.entries, "sound_x"), c.stays);
    // A folder further down doesn't count as a top folder, even if its path starts with the right
    // word.
    EXPECT_EQ(pack_top_folder({{"sound_x/sub", true}}, "sound"), std::nullopt);
}

class PackInstall : public ::testing::Test {
protected:
    // The search for the archiver is done here rather than in a constructor because a skip in
    // SetUp() also keeps the test body from running, so the tests can use the archiver's name
    // without a check.
    void SetUp() override {
        archiver = platform::find_program({"7zz", "7z", "7za"});
        if (!archiver) GTEST_SKIP() << "no 7-Zip archiver";
        quiet_mode = true;
    }

    /// An archive beside the program, packed from the files of a scratch folder.
    void make_archive(std::string_view name,
                      std::initializer_list<std::pair<std::string, std::string>> files,
                      std::initializer_list<std::string> links = {}) {
        const std::string scratch = join_path(folders.root(), "scratch");
        // Both the old files and the old archive have to go. The archiver's a command adds to an
        // existing archive, so a pack rebuilt under the same name would still hold the files of
        // the previous one.
        platform::remove_path(scratch);
        platform::remove_path(join_path(program_dir, name));
        for (const auto& [path, contents] : files) put_file(join_path(scratch, path), contents);
        for (const std::string& link : links)
            ASSERT_EQ(std::system(("ln -s /tmp " + join_path(scratch, link)).c_str()), 0);
        // The -snl switch stores a symbolic link as a link instead of the files it points to.
        platform::CommandLine command{*archiver, "a", "-snl", join_path(program_dir, name)};
        // The top names are enough, as the archiver descends into folders. It runs inside the
        // scratch folder, so the stored paths are relative, such as sound_b/sound.cfg.
        for (const std::string& top : platform::list_directory(scratch)) command.push_back(top);
        auto process = platform::Process::start(command, scratch);
        ASSERT_TRUE(process);
        ASSERT_EQ(process->wait(), 0) << process->output();
    }

    TestFolders folders;
    TestTerminal terminal;
    std::optional<std::string> archiver;
};

TEST_F(PackInstall, ARealPackUnpacksIntoItsFolder) {
    make_archive("Cavrune-musicpack-a.7z", {{"music_a/music.cfg", "x"}});
    make_archive("Cavrune-soundpack-b.7z",
                 {{"sound_b/sound.cfg", "sound"}, {"sound_b/x/y.ogg", "o"}});
    terminal.then([&] { EXPECT_EQ(terminal.row(1).substr(0, 19), "Unarchiver 7-Zip (7"); });
    // The music pack is offered first; declining it leads on to the sound pack.
    terminal.type("n");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(3), "Found file 'Cavrune-soundpack-b.7z'. Install this one? [Y/n]");
    });
    terminal.type("y");
    terminal.then([&] { EXPECT_EQ(terminal.row(4), " '" + join_path(xtra_dir, "sound_b") + "'"); });
    // The y confirms the target folder shown above, and the space dismisses the closing message.
    terminal.type("y ");
    install_audio_pack();
    EXPECT_EQ(contents_of(join_path(xtra_dir, "sound_b/sound.cfg")), "sound");
    EXPECT_EQ(contents_of(join_path(xtra_dir, "sound_b/x/y.ogg")), "o");
    EXPECT_EQ(terminal.row(3),
              "Sound pack has been installed. You can select it via 'X' in the '=' menu.");
    EXPECT_TRUE(platform::list_directory(temp_dir).empty()) << "the archiver's test left nothing";
}

TEST_F(PackInstall, ADiskThatFillsWhileUnpackingLeavesTheInstalledPackAsItWas) {
    put_file(join_path(xtra_dir, "sound_b/sound.cfg"), "the installed pack");
    std::string noise;
    // The generator's unsigned arithmetic wraps round by definition, so the bytes are the same on
    // each run. The higher bits are used, as the low ones of such a generator repeat quickly.
    for (unsigned n = 1; noise.size() < 256 * 1024; n = n * 1103515245u + 12345u)
        noise += static_cast<char>(n >> 16);
    make_archive("Cavrune-soundpack-b.7z", {{"sound_b/sound.cfg", noise}});
    // The list is taken before the attempt, so any temporary folder left behind would show up as a
    // difference.
    const std::vector<std::string> before = platform::list_directory(xtra_dir);
    {
        // The unpacked file has 256 KB and the limit is 64 KB, so writing fails partway. The limit
        // lasts only for this block; the archive is already built and the checks run without it.
        const FileSizeLimit nearly_full(64 * 1024);
        terminal.type("yy ");
        install_audio_pack();
    }
    // Compared whole: a failure would otherwise print a quarter of a megabyte.
    EXPECT_TRUE(contents_of(join_path(xtra_dir, "sound_b/sound.cfg")) == "the installed pack");
    EXPECT_EQ(terminal.row(3), "Couldn't unpack the sound pack.");
    EXPECT_EQ(terminal.row(4).substr(0, 26), "7-Zip ended with exit code");
    EXPECT_EQ(platform::list_directory(xtra_dir), before) << "nothing is left beside the packs";
}

// Each pack breaks one rule: a second folder beside the top one, a link inside it, or a top folder
// of the wrong kind for a sound pack. A single y is queued each time, because the refusal comes
// before the question about the target folder.
TEST_F(PackInstall, AHostilePackIsRefused) {
    make_archive("Cavrune-soundpack-evil.7z", {{"sound_e/sound.cfg", "x"}, {"zother/owned", "x"}});
    terminal.type("y");
    install_audio_pack();
    EXPECT_EQ(message_log_main.get(0),
              "\377oError: The pack holds files outside its top folder 'sound_e'.");
    // A refusal after unpacking would be too late, so neither the stray file nor the pack's own
    // folder may exist.
    EXPECT_FALSE(platform::file_exists(join_path(xtra_dir, "zother/owned")));
    EXPECT_FALSE(platform::file_exists(join_path(xtra_dir, "sound_e")));

    make_archive("Cavrune-soundpack-evil.7z", {{"sound_l/sound.cfg", "x"}}, {"sound_l/link"});
    terminal.type("y");
    install_audio_pack();
    EXPECT_EQ(message_log_main.get(0),
              "\377oError: The pack holds files outside its top folder 'sound_l'.");

    make_archive("Cavrune-soundpack-evil.7z", {{"music_m/music.cfg", "x"}});
    terminal.type("y");
    install_audio_pack();
    EXPECT_EQ(message_log_main.get(0),
              "\377oError: Invalid sound pack file. Has no top folder 'sound*'.");
}

TEST_F(PackInstall, SkippingEveryPackInstallsNone) {
    make_archive("Cavrune-soundpack-b.7z", {{"sound_b/sound.cfg", "x"}});
    terminal.type("n");
    terminal.then([&] {
        EXPECT_EQ(terminal.row(3).substr(0, 64),
                  "You skipped all available audio packs, hence none were installed");
    });
    terminal.type(" ");
    install_audio_pack();
    EXPECT_FALSE(platform::file_exists(join_path(xtra_dir, "sound_b")));

    // With the archive gone there is nothing to offer, which gives a different message from packs
    // that were all declined.
    platform::remove_path(join_path(program_dir, "Cavrune-soundpack-b.7z"));
    terminal.then([&] {
        EXPECT_EQ(terminal.row(3).substr(0, 70),
                  "Neither files 'Cavrune-soundpack*.7z' nor 'Cavrune-musicpack*.7z' were");
        EXPECT_TRUE(terminal.term.screen.cursor_off) << "the last key is waited for as in a menu";
    });
    terminal.type(" ");
    install_audio_pack();
}

/// A web server on loopback that serves a folder, for as long as it lives.
class LoopbackWebServer {
public:
    // Port 0 lets the system pick a free port, which the script prints before it starts to serve.
    // The constructor polls the output for up to 500 rounds of 10 ms, about five seconds. If the
    // process doesn't start or prints no port in time, port_ stays empty and running() is false.
    explicit LoopbackWebServer(const std::string& folder) {
        process_ = platform::Process::start(
            {"python3", "-u", "-c",
             "import http.server, functools, sys\n"
             "handler = functools.partial(http.server.SimpleHTTPRequestHandler, "
             "directory=sys.argv[1])\n"
             "server = http.server.HTTPServer(('127.0.0.1', 0), handler)\n"
             "print('port', server.server_address[1], flush=True)\n"
             "server.serve_forever()\n",
             folder});
        for (int i = 0; process_ && i < 500 && port_.empty(); ++i) {
            process_->poll();
            const std::string& out = process_->output();
            if (const auto at = out.find("port "); at != std::string::npos) {
                // The line may arrive in pieces, so the number is taken only once its newline is
                // there; a port of 8080 could otherwise be read as 80. For "port 8080\n" at 0 the
                // newline is at 9, which gives 9 - 0 - 5 = 4 digits from position 5.
                const auto end = out.find('\n', at);
                if (end != std::string::npos) port_ = out.substr(at + 5, end - at - 5);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::string address(std::string_view file) const {
        return "http://127.0.0.1:" + port_ + "/" + std::string(file);
    }
    bool running() const { return !port_.empty(); }

private:
    std::optional<platform::Process> process_;
    std::string port_;
};

TEST(GuideUpdate, TheGuideIsReplacedOnlyByAWholeDownload) {
    if (!platform::find_program({"wget"}) || !platform::find_program({"python3"}))
        GTEST_SKIP() << "no wget or python3";
    const TestFolders folders;
    const TestTerminal terminal;
    const std::string guide = join_path(program_dir, GUIDE_FILE_NAME);
    // The old guide has to exist so that the failed download can be seen to leave it alone.
    put_file(guide, "old guide\n");
    put_file(join_path(folders.root(), "site/Cavrune-Guide.txt"), "new guide\nContents\n");
    const LoopbackWebServer server(join_path(folders.root(), "site"));
    ASSERT_TRUE(server.running());

    // The server runs but has no such file, so this is a failed request rather than a failed
    // connection.
    update_guide(server.address("missing.txt"));
    EXPECT_EQ(message_log_main.get(0), "\377oFailed to download the Guide.");
    EXPECT_EQ(contents_of(guide), "old guide\n");

    update_guide(server.address("Cavrune-Guide.txt"));
    EXPECT_EQ(message_log_main.get(0), "\377gSuccessfully updated the Guide.");
    EXPECT_EQ(contents_of(guide), "new guide\nContents\n");
    // The full listing shows that neither attempt left a partial download beside the guide; site
    // is the folder this test serves.
    EXPECT_EQ(platform::list_directory(program_dir),
              (std::vector<std::string>{"Cavrune-Guide.txt", "lib", "site", "tmp"}));
}

TEST(GuideUpdate, AMissingDownloadToolIsNamed) {
    const TestFolders folders;
    const TestTerminal terminal;
    // Copied into a string because setenv() may invalidate the pointer that getenv() returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's own folder holds no programs, so the lookup of wget fails. Nothing has to answer
    // at the address, as no download is started.
    setenv("PATH", folders.root().c_str(), 1);
    update_guide("http://127.0.0.1:9/x");
    // Restored before the check, so that later tests find their tools even if it fails.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(message_log_main.get(0),
              "\377oThe download tool 'wget' wasn't found. Please install it first.");
}

} // namespace
