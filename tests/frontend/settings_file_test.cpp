/*
 * Writes small settings files, reads them and checks the globals they fill, then saves and checks
 * the text on disk. Reading corrects values that cannot work and may rewrite the file at once;
 * saving changes the known keys and leaves other lines alone. The login has its own save, which
 * sends the password to the key ring and not to the file.
 */
#include "common/paths.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "platform/keyring.h"
#include "platform/system.h"
#include "state/audio_settings.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

#include <cstdlib>

namespace {

class SettingsFile : public FrontendTest {};

TEST_F(SettingsFile, AFreshInstallCopiesTheDefaultLineForLine) {
    const std::string original = "; keep me\n[Base]\nGraphics=0\n[Online]\nport=1234";
    put_file(ini_path() + ".default", original);
    read_settings();
    EXPECT_EQ(game_port, 1234);
    // The new key goes into the [Base] section after Graphics, so the copied lines before it have
    // to stand unchanged.
    const std::string written = contents_of(ini_path());
    EXPECT_TRUE(written.starts_with("; keep me\n[Base]\nGraphics=0\n")) << written;
    EXPECT_NE(written.find("HintBigmap=0"), std::string::npos) << "the hint is rewritten at once";
}

TEST_F(SettingsFile, MissingFilesAndFoldersEndTheProgram) {
    // The cases follow the order of the checks: settings file, LibPath value, library folder, then
    // default font. Each one repairs the fault before it to get as far as the next.
    EXPECT_EQ(quit_text_of([] { init_ini_and_paths(); }),
              "Cannot find required file:\n" + ini_path());
    write_ini("[Base]\nLibPath=\n");
    EXPECT_EQ(quit_text_of([] { init_ini_and_paths(); }),
              "LibPath shouldn't be empty in DUNMIRE.INI");
    write_ini("[Base]\nLibPath=elsewhere\n");
    EXPECT_EQ(quit_text_of([] { init_ini_and_paths(); }),
              "Cannot find required directory:\n" + folders.root() + "/elsewhere");
    platform::remove_path(xtra_dir + "/font/9X15.FON");
    write_ini("[Base]\n");
    EXPECT_EQ(quit_text_of([] { init_ini_and_paths(); }),
              "Cannot find required file:\n" + xtra_dir + "/font/9X15.FON");
}

TEST_F(SettingsFile, TheCommandLineLibraryFolderWins) {
    ASSERT_TRUE(platform::make_directories(folders.root() + "/other"));
    write_ini("[Base]\nLibPath=lib\n");
    lib_path_override = "other";
    // The folder itself exists, so the check gets past it and stops at the first folder missing
    // inside. That this is under /other shows that the setting LibPath=lib was not used.
    EXPECT_EQ(quit_text_of([] { init_ini_and_paths(); }),
              "Cannot find required directory:\n" + folders.root() + "/other/scpt");
}

TEST_F(SettingsFile, WindowSectionsAndTheirLimits) {
    // WindowNumber sends a section's title to another window: the recall section names window 4.
    // Number 12 has no check of its own; reading only has to get through it.
    write_ini("[Main window]\nRows=30\nColumns=50\n"
              "[Mirror window]\nVisible=0\nColumns=0\nRows=0\nFont=C:\\fonts\\8x13.fon\n"
              "PositionX=-20\nPositionY=140\n"
              "[Recall window]\nWindowNumber=4\nWindowTitle=Party\n"
              "[Choice window]\nWindowNumber=12\nWindowTitle=Nowhere\n");
    read_settings();
    const term_window& main = term_windows[0];
    EXPECT_EQ(main.cols, 80) << "the main window always has 80 columns";
    EXPECT_EQ(main.rows, 46) << "30 rows would be a map view that does not exist";
    EXPECT_TRUE(big_screen);
    // The map view is two rows less than the window: 46 - 2 = 44.
    EXPECT_EQ(map_view_rows, 44);

    const term_window& mirror = term_windows[1];
    EXPECT_FALSE(mirror.visible);
    // Zero columns or rows fall back to 80 by 24.
    EXPECT_EQ(mirror.cols, 80);
    EXPECT_EQ(mirror.rows, 24);
    EXPECT_EQ(mirror.font_name, "8x13.fon");
    EXPECT_EQ(mirror.font_file, xtra_dir + "/font/8X13.FON");
    EXPECT_EQ(mirror.cell_w, 8);
    EXPECT_EQ(mirror.pos_x, -20);
    EXPECT_EQ(mirror.pos_y, 140);
    EXPECT_EQ(window_titles[4], "Party");
    EXPECT_EQ(term_windows[4].title, "Party");
}

TEST_F(SettingsFile, ColoursAndTheLighterDarkBlue) {
    write_ini("[Base]\nColormap_3=#12\nColormap_6=#0000ff\nColormap_7=#010203\n");
    read_settings();
    // #12 is too short for a colour and gives -1, which is drawn as white. Entry 19 is 3 + 16: the
    // upper half repeats the lower.
    EXPECT_EQ(client_colours[3], -1);
    EXPECT_EQ(client_colours[19], -1);
    EXPECT_EQ(fg_colours[3], platform::WHITE);
    // Pure dark blue, #0000ff, is replaced by a lighter one, in entry 6 and in its repeat, 22.
    EXPECT_EQ(client_colours[6], 0x0033ff);
    EXPECT_EQ(client_colours[22], 0x0033ff);
    EXPECT_EQ(client_colours[7], 0x010203);

    write_ini("[Base]\nColormap_6=#123456\n");
    read_settings();
    EXPECT_EQ(client_colours[6], 0x123456) << "a colour of the player's own stays";
}

TEST_F(SettingsFile, AudioAndOnlineValuesAreHeldToWhatWorks) {
    write_ini("[Base]\nSound=0\nAudioVolumeMusic=250\nAudioVolumeSound=-4\nHintSound=1\n"
              "[Online]\nfps=0\nnick=Alice\npass=plain\nport=9999\n");
    read_settings();
    EXPECT_FALSE(audio_available);
    EXPECT_TRUE(quiet_mode);
    // Volumes are held between 0 and 100, so 250 becomes 100 and -4 becomes 0.
    EXPECT_EQ(mixer_settings.volume[MIXER_MUSIC], 100);
    EXPECT_EQ(mixer_settings.volume[MIXER_SOUND], 0);
    // At least one frame a second is kept, whatever the file says.
    EXPECT_EQ(client_fps, 1);
    EXPECT_TRUE(hint_sound);
    EXPECT_EQ(account_name, "Alice");
    EXPECT_EQ(account_password, "plain") << "a plain password from an older file still logs in";
    EXPECT_EQ(game_port, 9999);
    // The hint was on for this start and is written back as off, so the next start reads 0.
    EXPECT_NE(contents_of(ini_path()).find("HintSound=0"), std::string::npos);
}

TEST_F(SettingsFile, AnEditorsMarkAndQuotedValuesReadAsAProfileReaderReadsThem) {
    // The mark of UTF-8 before the first section, as editors write it.
    write_ini("\xEF\xBB\xBF[Base]\nLibPath=\"lib\"\nHintSound=0\nAudioVolumeMaster=30\n"
              "[Main window]\nFont='8X13.FON'\n");
    read_settings();
    EXPECT_FALSE(hint_sound);
    EXPECT_EQ(mixer_settings.volume[MIXER_MASTER], 30);
    EXPECT_EQ(term_windows[0].cell_w, 8) << "the quoted font is the one used";

    save_prefs_ini();
    const std::string saved = contents_of(ini_path());
    EXPECT_TRUE(saved.starts_with("\xEF\xBB\xBF[Base]\nLibPath=\"lib\"\n")) << saved;
    // The mark takes three bytes and the section's bracket is at 3, so a search from 4 passes the
    // first [Base].
    EXPECT_EQ(saved.find("[Base]", 4), std::string::npos) << "no second copy of the section";
    EXPECT_EQ(platform::IniFile(ini_path()).get("Base", "AudioVolumeMaster"), "30");
}

TEST_F(SettingsFile, TilesOffForOneServerLeaveTheSettingOn) {
    write_ini("[Base]\nGraphics=1\n");
    read_settings();
    ASSERT_TRUE(use_graphic_tiles);
    use_graphic_tiles = false; // a server too old for them
    save_prefs_ini();
    // Saving writes what the player set, not the flag that was turned off for the session.
    EXPECT_EQ(platform::IniFile(ini_path()).get("Base", "Graphics"), "1");
}

TEST_F(SettingsFile, HintBigmapOffClearsTheFirstStart) {
    // Set beforehand, so that the check shows the reading clears it.
    first_start = true;
    write_ini("[Base]\nHintBigmap=0\n");
    read_settings();
    EXPECT_FALSE(first_start_questions);
    EXPECT_FALSE(first_start);
}

TEST_F(SettingsFile, SavingKeepsCommentsAndSkipsMinimisedPositions) {
    write_ini("; my comment\n[Base]\nUnknownKey=5\n[Term-5 window]\nPositionX=77\n");
    read_settings();
    // A minimised window's place is no real position. Each coordinate is judged by itself: the old
    // 77 stays in the file, while the new 12 is written.
    term_windows[5].pos_x = MINIMISED_POSITION;
    term_windows[5].pos_y = 12;
    term_windows[2].visible = false;
    save_prefs_ini();
    platform::IniFile saved(ini_path());
    EXPECT_EQ(saved.lines().front(), "; my comment");
    EXPECT_EQ(saved.get("Base", "UnknownKey"), "5");
    EXPECT_EQ(saved.get("Term-5 window", "PositionX"), "77");
    EXPECT_EQ(saved.get("Term-5 window", "PositionY"), "12");
    EXPECT_EQ(saved.get("Recall window", "Visible"), "0");
    EXPECT_EQ(saved.get("Main window", "Rows"), "24");
    // The main window's columns are fixed at 80, so they are not saved.
    EXPECT_FALSE(saved.get("Main window", "Columns"));
    EXPECT_EQ(saved.get("Main window", "Font"), xtra_dir + "/font/9X15.FON");
}

TEST_F(SettingsFile, ThePasswordNeverReachesTheFile) {
    // Without a bus address or a runtime folder no session bus can be found, so the key ring is
    // out of reach. Even then the password must not fall back to the file.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
    write_ini("[Online]\npass=old plain text\n");
    read_settings();
    account_name = "Alice";
    save_login_ini("secret");
    const std::string written = contents_of(ini_path());
    EXPECT_EQ(written.find("secret"), std::string::npos);
    EXPECT_EQ(written.find("old plain text"), std::string::npos) << "an old plain one goes";
    EXPECT_NE(written.find("nick=Alice"), std::string::npos);
}

// Against a real key ring, which the end-to-end tests start on a private bus.
TEST_F(SettingsFile, ThePasswordGoesToTheKeyRingAndComesBack) {
    if (!platform::environment_variable("CAVRUNE_TEST_KEYRING")) GTEST_SKIP() << "no test key ring";
    write_ini("[Online]\npass=old plain text\n");
    read_settings();
    account_name = "Carol";
    save_login_ini("hunter2");
    const std::string written = contents_of(ini_path());
    EXPECT_EQ(written.find("hunter2"), std::string::npos);
    // The file keeps a marker in place of the password, which tells the next reading to ask the
    // key ring.
    EXPECT_NE(written.find("pass=(key ring)"), std::string::npos);
    // Emptied, so that the value checked below can only come from the reading.
    account_password.clear();
    read_settings();
    EXPECT_EQ(account_password, "hunter2");
    // Takes the entry out again, so that it does not stay in the ring for a later run.
    EXPECT_TRUE(platform::keyring_forget("Carol"));
}

TEST_F(SettingsFile, AFailedWriteIsReported) {
    // Static, because the hook's lambda captures nothing.
    static std::string reported;
    message_hook = [](std::string_view text) { reported = text; };
    write_ini("[Base]\n");
    read_settings();
    platform::remove_path(ini_path());
    // A folder where the file was cannot be replaced.
    ASSERT_TRUE(platform::make_directories(ini_path()));
    // The save has no result to test here; the failure comes through the message hook.
    save_prefs_ini();
    EXPECT_TRUE(reported.starts_with("Cannot write the settings file")) << reported;
}

} // namespace
