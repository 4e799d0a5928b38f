/*
 * Turns configuration text for sounds and music into entries, and entries into filled event
 * tables, then compares both with what was written. The plain tests hand text straight to the
 * parser or line reader. Those on the fixture put files into a pack folder, call load_pack and
 * read the global tables sound_events and music_events. Event names have to be registered before a
 * load, because an entry is matched to its event by name. The players' own files come after the
 * load, since they change events that the pack has filled.
 */
#include "audio/config.h"
#include "audio/tables.h"
#include "common/paths.h"
#include "common/report.h"
#include "state/audio.h"
#include "state/session.h"
#include "support/audio_pack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Folds the two flags back into the prefixes they were written with, so that one list comparison
// covers names and flags together. A file night with both flags set becomes "!+night"; the
// exclamation mark comes first.
std::vector<std::string> file_names(const ConfigEntry& entry) {
    std::vector<std::string> names;
    names.reserve(entry.files.size());
    for (const ConfigFileName& file : entry.files)
        names.push_back((file.initial ? "!" : "") + std::string(file.reference ? "+" : "") +
                        file.name);
    return names;
}

// One text and the entry it must yield. With an empty name the loop goes on to the next case
// before it looks at disabled or files, so those two have no effect there.
struct EntryCase {
    const char* text;
    EventKind kind;
    const char* name; ///< Empty: no entry.
    bool disabled;
    std::vector<std::string> files;
};

// Rows differ in small ways that matter. ";door_open" is a disabled entry, but a space after the
// semicolon makes the line yield nothing. An unclosed quote takes the rest of the line as one
// name, and text stuck to a closing quote is dropped. A backslash at the line end joins the next
// line; if that one is empty the entry ends, so zap is not taken for a file.
TEST(AudioConfig, EntriesAsWritten) {
    const EntryCase cases[] = {
        {"door_open=a.ogg b.ogg", EventKind::sound, "door_open", false, {"a.ogg", "b.ogg"}},
        {"door_open = a.ogg", EventKind::sound, "door_open", false, {"a.ogg"}},
        {"door_open    =a.ogg", EventKind::sound, "door_open", false, {"a.ogg"}},
        {"   door_open = a.ogg", EventKind::sound, "door_open", false, {"a.ogg"}},
        {";door_open = a.ogg b.ogg", EventKind::sound, "door_open", true, {"a.ogg", "b.ogg"}},
        {"; door_open = a.ogg", EventKind::sound, "", false, {}},
        {"door_open = \"my rain.ogg\" b.ogg",
         EventKind::sound,
         "door_open",
         false,
         {"my rain.ogg", "b.ogg"}},
        {"door_open = \"my rain.ogg b.ogg",
         EventKind::sound,
         "door_open",
         false,
         {"my rain.ogg b.ogg"}},
        {"door_open = \"a.ogg\"junk b.ogg",
         EventKind::sound,
         "door_open",
         false,
         {"a.ogg", "b.ogg"}},
        {"door_open = x.ogg \\\ny.ogg", EventKind::sound, "door_open", false, {"x.ogg", "y.ogg"}},
        {"door_open = x.ogg \\\n\nzap = q", EventKind::sound, "door_open", false, {"x.ogg"}},
        {"door_open =\t a.ogg", EventKind::sound, "door_open", false, {"a.ogg"}},
        {"door_open =   ", EventKind::sound, "", false, {}},
        {"door_open a.ogg", EventKind::sound, "", false, {}},
        {"packname = My pack", EventKind::sound, "", false, {}},
        {"# door_open = a.ogg", EventKind::sound, "", false, {}},
        {"town = !intro.ogg day.ogg +dungeon !+night",
         EventKind::music,
         "town",
         false,
         {"!intro.ogg", "day.ogg", "+dungeon", "!+night"}},
        {"town = !\"old intro.ogg\"", EventKind::music, "town", false, {"!old intro.ogg"}},
        {"hit = !a.ogg", EventKind::sound, "hit", false, {"!a.ogg"}},
        // A last line without its line end still counts.
        {"hit = a.ogg\r\nmiss = b.ogg", EventKind::sound, "miss", false, {"b.ogg"}},
    };
    for (const EntryCase& c : cases) {
        // The checks are the same lines for each case, so a failure has to carry the text that
        // caused it.
        SCOPED_TRACE(c.text);
        const auto entries = parse_config_entries(c.text, c.kind);
        if (!*c.name) {
            EXPECT_TRUE(entries.empty());
            continue;
        }
        // Looked up by name because a text can hold more than one entry: the last row has hit as
        // well as miss.
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const ConfigEntry& e) { return e.name == c.name; });
        // Ends the test when the name is not found; the iterator could not be dereferenced below.
        ASSERT_NE(entry, entries.end());
        EXPECT_EQ(entry->disabled, c.disabled);
        EXPECT_EQ(file_names(*entry), c.files);
    }
}

TEST(AudioConfig, LinesAreCutAsTheLineReaderCutsThem) {
    // The tab fills up to column eight, seven spaces after one letter, and the control byte
    // vanishes.
    EXPECT_EQ(read_config_lines("a\tb\x01\nlast"), (std::vector<std::string>{"a       b", "last"}));
    const std::string too_long = "x = " + std::string(1100, 'y') + "\nz = w\n";
    // Reading stops at the overlong line of 1104 characters: the short line after it is not
    // returned either.
    EXPECT_TRUE(read_config_lines(too_long).empty());
    // A joined entry stops growing at its limit; the next line is an entry of its own.
    std::string joined = "hit = " + std::string(1000, 'a') + " \\\n";
    // Five pieces of 1000 letters ask for more than 5000 characters, well past the limit of 4095.
    for (int i = 0; i < 4; ++i) joined += std::string(1000, 'b') + " \\\n";
    joined += "miss = m.ogg\n";
    const auto entries = parse_config_entries(joined, EventKind::sound);
    // front() on an empty vector is undefined, hence the stop here.
    ASSERT_FALSE(entries.empty());
    std::size_t length = 0;
    // One more for each name stands for the space that separated it from the next.
    for (const auto& file : entries.front().files) length += file.name.size() + 1;
    EXPECT_LE(length, 4095u);
}

class AudioPack : public ::testing::Test {
protected:
    // The numbers given here are the indexes the tests use: sound_events[2] is hit,
    // music_events[1] is town. The pack member already exists when this runs.
    void SetUp() override {
        use_event_names({{1, "door_open"}, {2, "hit"}, {3, "miss"}, {4, "bell"}},
                        {{1, "town"}, {2, "dungeon"}, {3, "night"}});
    }
    AudioPackFixture pack;
};

TEST_F(AudioPack, FilesThatExistFillTheirEvents) {
    pack.put_sound("a.wav");
    pack.put_sound("sub/b.wav");
    // Two of door_open's four files are put into the pack, so two remain. The backslash in
    // sub\b.wav is read as a path separator.
    pack.put_sound_config("door_open = a.wav missing.wav sub\\b.wav ../outside.wav\n"
                          "hit = a.wav\n;hit = a.wav\nunknown = a.wav\nmiss = missing.wav\n");
    ASSERT_TRUE(load_pack(EventKind::sound));
    EXPECT_EQ(sound_events[1].file_count, 2);
    EXPECT_EQ(sound_events[1].path[1], join_path(pack.sound_dir(), "sub/b.wav"));
    // Two lines for one event add up: one file from each, and the mark of the disabled line holds
    // for the whole event.
    EXPECT_EQ(sound_events[2].file_count, 2);
    EXPECT_TRUE(sound_events[2].disabled);
    // An event whose only file is missing counts as not configured, and a name without an event is
    // passed over. That leaves door_open and hit, with hit counted once.
    EXPECT_FALSE(sound_events[3].configured);
    EXPECT_EQ(configured_sound_count, 2);
}

TEST_F(AudioPack, AnEventTakesAHundredFiles) {
    pack.put_sound("a.wav");
    std::string line = "hit =";
    // Naming the same file again takes another place, so a single file is enough to reach the
    // limit; the surplus one is dropped and the load still succeeds.
    for (int i = 0; i < 101; ++i) line += " a.wav";
    pack.put_sound_config(line);
    ASSERT_TRUE(load_pack(EventKind::sound));
    EXPECT_EQ(sound_events[2].file_count, MAX_EVENT_FILES);
}

TEST_F(AudioPack, MusicReferencesPassOnTheOrdinarySongs) {
    // The contents are no music. Loading a pack only needs the files to exist.
    for (const char* name : {"intro.ogg", "day.ogg", "deep.ogg", "dark.ogg", "moon.ogg"})
        put_file(join_path(pack.music_dir(), name), "x");
    pack.put_music_config("town = !intro.ogg day.ogg +dungeon\n"
                          "dungeon = !dark.ogg deep.ogg +night\n"
                          "night = moon.ogg\n");
    ASSERT_TRUE(load_pack(EventKind::music));
    const music_event& town = music_events[1];
    // Two songs of its own, then deep.ogg through the reference. dark.ogg is marked as initial in
    // dungeon and is not passed on.
    ASSERT_EQ(town.song_count, 3);
    EXPECT_TRUE(town.initial[0]);
    EXPECT_FALSE(town.initial[1]);
    EXPECT_EQ(town.path[2], join_path(pack.music_dir(), "deep.ogg"));
    // Songs that dungeon gains later are not passed on to town.
    EXPECT_EQ(music_events[2].song_count, 3);
    EXPECT_EQ(configured_music_count, 3);
}

TEST_F(AudioPack, AMissingConfigIsMadeFromItsDefault) {
    platform::remove_path(join_path(pack.sound_dir(), "sound.cfg"));
    put_file(join_path(pack.sound_dir(), "sound.cfg.default"), "# comment\n\thit = a.wav");
    pack.put_sound("a.wav");
    ASSERT_TRUE(load_pack(EventKind::sound));
    // The default goes through the line reader on its way: the tab becomes eight spaces and the
    // last line gains its line end. The same call then reads the new file, so hit has its sound at
    // once.
    EXPECT_EQ(contents_of(join_path(pack.sound_dir(), "sound.cfg")),
              "# comment\n        hit = a.wav\n");
    EXPECT_EQ(sound_events[2].file_count, 1);

    platform::remove_path(join_path(pack.sound_dir(), "sound.cfg"));
    platform::remove_path(join_path(pack.sound_dir(), "sound.cfg.default"));
    // Static, so that the lambda needs no capture and the string outlives the test body.
    static std::string warning;
    message_hook = [](std::string_view text) { warning = std::string(text); };
    EXPECT_FALSE(load_pack(EventKind::sound));
    EXPECT_TRUE(warning.starts_with("Failed to open default sound config (")) << warning;
}

TEST_F(AudioPack, PlayersFilesSwitchOffAndSetVolumes) {
    pack.put_sound("a.wav");
    pack.put_sound_config("  door_open=a.wav\nhit = a.wav\nmiss = a.wav\n");
    ASSERT_TRUE(load_pack(EventKind::sound));
    put_file(join_path(pack.folders.root(), "Cavrune-nosound.cfg"), "door_open\nbell\n");
    // A volume file has pairs of lines, name then number. miss has no number after it and ends up
    // at 0.
    put_file(join_path(pack.folders.root(), "Cavrune-soundvol.cfg"), "hit\n150\nmiss\n");
    read_user_audio_files(EventKind::sound);
    EXPECT_TRUE(sound_events[1].disabled);
    // bell is listed in the player's file, but the pack gives it no sound, and it stays as it was.
    EXPECT_FALSE(sound_events[4].disabled);
    EXPECT_EQ(sound_events[2].volume, 150);
    EXPECT_EQ(sound_events[3].volume, 0);

    // Written back in the order of the pack's entries, the indented one and "name=file" too.
    sound_events[3].volume = 40;
    sound_events[3].disabled = true;
    // No value means that both files were written. door_open is missing from the volumes because
    // none was set for it.
    EXPECT_EQ(write_user_audio_files(EventKind::sound), std::nullopt);
    EXPECT_EQ(contents_of(join_path(pack.folders.root(), "Cavrune-nosound.cfg")),
              "door_open\nmiss\n");
    EXPECT_EQ(contents_of(join_path(pack.folders.root(), "Cavrune-soundvol.cfg")),
              "hit\n150\nmiss\n40\n");
}

TEST_F(AudioPack, PlayersFilesLieInThePackWhenKeptWithTheProgram) {
    EXPECT_EQ(user_audio_file_path(EventKind::music, UserAudioFile::volumes),
              join_path(pack.folders.root(), "Cavrune-musicvol.cfg"));
    // From here the path is built on the pack's own folder instead of the root; the file name
    // keeps its form.
    dont_move_user = true;
    sound_pack_dir = pack.sound_dir();
    EXPECT_EQ(user_audio_file_path(EventKind::sound, UserAudioFile::disabled),
              join_path(pack.sound_dir(), "Cavrune-nosound.cfg"));
}

} // namespace

namespace {

TEST(AudioConfig, TheShippedDefaultsNameNoEvents) {
    for (const auto& [file, kind] :
         {std::pair{"lib/xtra/sound/sound.cfg.default", EventKind::sound},
          std::pair{"lib/xtra/music/music.cfg.default", EventKind::music}}) {
        const std::string text = contents_of(shipped_path(file));
        // An absent file would read as "<missing>", which has no equals sign and would also parse
        // to no entries.
        ASSERT_NE(text, "<missing>") << file;
        EXPECT_TRUE(parse_config_entries(text, kind).empty()) << file;
    }
}

} // namespace
