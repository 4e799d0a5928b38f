/*
 * Drives the mixer, the sound list and the pack menu through a scripted terminal. Keys and checks
 * are queued first and the menu function is called last, so a then() block sees the screen and
 * settings as the keys before it left them. The scripts end with Escape, which closes the menu and
 * lets the test go on. Settings, event tables and the pack folders are global, so the tests set
 * what they depend on.
 */
#include "audio/config.h"
#include "audio/engine.h"
#include "audio/tables.h"
#include "common/paths.h"
#include "menus/audio_menus.h"
#include "platform/files.h"
#include "state/audio.h"
#include "state/message_log.h"
#include "support/audio_pack.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioMixer, KeysMoveSwitchesAndSliders) {
    TestTerminal terminal;
    mixer_settings.volume[MIXER_MASTER] = 95;
    // The mixer remembers its selected control between openings, so the start has to be set for
    // the first key to act on the master switch.
    mixer_menu_control = 0;
    // "8" on the master switch raises the master slider; RETURN on a slider wraps past 100.
    terminal.type("8");
    terminal.then([&] { EXPECT_EQ(mixer_settings.volume[MIXER_MASTER], 100); });
    terminal.type("A\r");
    terminal.then([&] {
        EXPECT_EQ(mixer_settings.volume[MIXER_MASTER], 0);
        EXPECT_EQ(terminal.colours(42, 20, 6), "oooooo") << terminal.row(20);
    });
    // These keys flip the sound and the weather switch, both of which were on. Row 4 then reports
    // the missing packs.
    terminal.type("sw");
    terminal.then([&] {
        EXPECT_FALSE(mixer_settings.enabled[MIXER_SOUND]);
        EXPECT_FALSE(mixer_settings.enabled[MIXER_WEATHER]);
        EXPECT_NE(terminal.row(4).find("Neither sound pack nor music pack"), std::string::npos);
    });
    // The r undoes all of the above, the volume as well as both switches, before Escape closes the
    // menu.
    terminal.type("r\033");
    audio_mixer_menu();
    EXPECT_TRUE(terminal.all_typed());
    EXPECT_EQ(mixer_settings.volume[MIXER_MASTER], DEFAULT_VOLUME);
    EXPECT_TRUE(mixer_settings.enabled[MIXER_SOUND]);
    EXPECT_EQ(mixer_menu_control, 4) << "remembered";
}

TEST(AudioMixer, ThreeSoundEventsAreNoPack) {
    TestTerminal terminal;
    // Three configured sounds still count as no pack, while a single piece of music is enough for
    // one. The message therefore names the sound pack alone.
    configured_sound_count = 3;
    configured_music_count = 1;
    terminal.then([&] {
        EXPECT_NE(terminal.row(4).find("No sound pack seems to be installed."), std::string::npos)
            << terminal.row(4);
    });
    terminal.type("\033");
    audio_mixer_menu();
}

TEST(AudioMixer, AReloadIsReportedOnlyWhenItHappened) {
    AudioPackFixture pack;
    // Config lines name events, and this table gives their numbers: "miss" ends up in
    // sound_events[3].
    use_event_names({{2, "hit"}, {3, "miss"}}, {});
    pack.put_sound("a.wav");
    pack.put_sound_config("hit = a.wav\n");
    TestTerminal terminal;
    const std::string reloaded =
        "Audio packs have been reloaded and audio been reinitialized successfully.";
    const auto said_reloaded = [&] { return message_log_main.get(0) == reloaded; };

    // Without audio there is nothing to reload.
    message_add("before");
    audio_available = false;
    terminal.type("\x12");
    terminal.then([&] { EXPECT_FALSE(said_reloaded()); });
    terminal.type("\033");
    audio_mixer_menu();

    pack.open_audio();
    // The file moves from "hit" to "miss", so a count of 1 for event 3 can only come from reading
    // the config again.
    pack.put_sound_config("miss = a.wav\n");
    terminal.type("\x12");
    terminal.then([&] {
        EXPECT_TRUE(said_reloaded());
        EXPECT_EQ(sound_events[3].file_count, 1) << "the new config was read";
        // Covers the success message. Without it the check after the failed reload would find the
        // old report still on top.
        message_add("something else");
    });
    // A pack whose config has gone cannot be reloaded.
    terminal.then([&] {
        // Both names are removed, so that neither the config nor its default is left to load.
        platform::remove_path(join_path(pack.sound_dir(), "sound.cfg"));
        platform::remove_path(join_path(pack.sound_dir(), "sound.cfg.default"));
    });
    terminal.type("\x12");
    terminal.then([&] { EXPECT_FALSE(said_reloaded()); });
    terminal.type("\033");
    audio_mixer_menu();
    EXPECT_TRUE(terminal.all_typed());
    close_audio();
}

class AudioLists : public ::testing::Test {
protected:
    void SetUp() override {
        // The numbers have gaps, but the list has just five positions. Row 13 shows the selected
        // one.
        use_event_names({{1, "door_open"}, {2, "hit"}, {3, "miss"}, {5, "rain"}, {9, "wind"}}, {});
        pack.put_sound("a.wav");
        pack.put_sound_config("door_open = a.wav\nhit = a.wav\nmiss = a.wav\n"
                              "rain = a.wav\nwind=a.wav\n");
        // A fatal failure here keeps the test body from running on an empty list.
        ASSERT_TRUE(load_pack(EventKind::sound));
    }
    AudioPackFixture pack;
    TestTerminal terminal;
};

TEST_F(AudioLists, TheCursorWrapsAndVolumesAreAsked) {
    terminal.type("8");
    terminal.then([&] { EXPECT_NE(terminal.row(13).find("wind"), std::string::npos); });
    // From the third position ten up is the third again; then the volume prompt.
    terminal.type("77229");
    terminal.then([&] { EXPECT_NE(terminal.row(13).find("miss"), std::string::npos); });
    terminal.type("v");
    // The three backspaces clear the proposed number before the new one is typed. 250 is above the
    // limit and is stored as 200.
    terminal.type_at_once("\b\b\b250\r");
    terminal.then([&] { EXPECT_EQ(sound_events[3].volume, 200); });
    terminal.type("v\033");
    terminal.then([&] { EXPECT_EQ(sound_events[3].volume, 0) << "cancelled: back to 100 %"; });
    terminal.type("v");
    terminal.type_at_once("\b\b\b150\r");
    // The n switches off the selected sound, which is why "miss" is also in the second file
    // checked below.
    terminal.type("n\033");
    do_sound_menu();
    EXPECT_TRUE(terminal.all_typed());
    // Only the event with a volume of its own is written, by name and not by number.
    EXPECT_EQ(contents_of(join_path(pack.folders.root(), "Cavrune-soundvol.cfg")), "miss\n150\n");
    EXPECT_EQ(contents_of(join_path(pack.folders.root(), "Cavrune-nosound.cfg")), "miss\n");
}

TEST(AudioPacks, ListsPacksWithConfigsAndKeepsTheChoice) {
    AudioPackFixture pack;
    TestTerminal terminal;
    // A folder without a config file is no pack and must not appear in the list.
    put_file(join_path(xtra_dir, "sound_alt/readme.txt"), "");
    // Makes sounda to soundl, so the last letter goes with Pack 11. Of two packname lines the
    // later one counts.
    for (int i = 0; i < 12; ++i)
        put_file(join_path(xtra_dir, "sound" + std::string(1, char('a' + i)) + "/sound.cfg"),
                 "packname = First\npackname = Pack " + std::to_string(i) +
                     "\nauthor = someone\ndescription = " + std::string(200, 'd'));
    sound_pack_folder = "soundl";
    // Rows 4 to 13 show ten of the twelve packs. The chosen one is last, so the list has scrolled
    // by two and starts at soundc. The long description is wrapped after 40 characters.
    terminal.then([&] {
        EXPECT_EQ(terminal.row(13), "soundl");
        EXPECT_EQ(terminal.row(4), "soundc                                  music");
        EXPECT_EQ(terminal.row(15), "Selected SP: Pack 11 [by someone]");
        EXPECT_EQ(terminal.row(18), std::string(40, 'd'));
    });
    terminal.type("\033");
    audio_pack_menu();
    EXPECT_EQ(sound_pack_folder, "soundl");
}

} // namespace
