// These tests listen: SDL's disk driver writes what the mixer played into a file.
#include "audio/engine.h"
#include "audio/hooks.h"
#include "audio/playback.h"
#include "common/paths.h"
#include "common/report.h"
#include "state/audio.h"
#include "state/options.h"
#include "state/session.h"
#include "support/audio_pack.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

// The two limits leave a gap: a level between them passes neither as silence nor as sound.
constexpr double SILENT = 0.005;
constexpr double AUDIBLE = 0.03;

// Event 1, door_open, has a name but no files here; several tests use it for that.
constexpr int HIT = 2, MISS = 3, RAIN = 5, WIND = 6;
constexpr int TOWN = 1, DUNGEON = 2;

// Prepares a pack but opens no audio, so a test can still change options, volumes or the
// configuration before the mixer starts.
class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        use_event_names(
            {{1, "door_open"}, {HIT, "hit"}, {MISS, "miss"}, {RAIN, "rain"}, {WIND, "wind"}},
            {{TOWN, "town"}, {DUNGEON, "dungeon"}});
        pack.put_sound("tone.wav", {440, 400, 0.5});
        pack.put_sound("long.wav", {330, 1500, 0.5});
        pack.put_sound_config("hit = tone.wav\nmiss = tone.wav\nrain = long.wav\n"
                              "wind = long.wav\n");
        positional_audio = false;
        no_ovl_close_sfx = true;
    }

    // Asks the table and the mixer both, since an event noted for a channel does not show that the
    // channel is still sounding.
    int channels_playing(int event) const {
        int count = 0;
        for (int channel = 0; channel < allocated_channels; ++channel)
            if (channel_event[channel] == event && Mix_Playing(channel)) ++count;
        return count;
    }

    AudioPackFixture pack;
};

TEST_F(Playback, ADisabledSoundIsSilentAndAnEnabledOneIsHeard) {
    pack.open_audio();
    sound_events[MISS].disabled = true;
    // A disabled event still counts as handled: the call returns true and nothing is heard.
    // Without files, or with a number that has no event, it returns false.
    EXPECT_TRUE(play_sound(MISS, 2, 100, 0, 0, 0));
    listen_for(400);
    // The levels are read after closing, and opening again begins a new recording, so that the
    // second half is measured by itself.
    pack.close_and_listen();
    EXPECT_LT(pack.peak().both(), SILENT);

    pack.open_audio();
    EXPECT_TRUE(play_sound(HIT, 2, 100, 0, 0, 0));
    EXPECT_FALSE(play_sound(1, 2, 100, 0, 0, 0)) << "an event without files";
    EXPECT_FALSE(play_sound(400, 2, 100, 0, 0, 0));
    listen_for(400);
    pack.close_and_listen();
    EXPECT_GT(pack.peak().both(), AUDIBLE);
}

TEST_F(Playback, TheSoundSliderSetsTheLoudness) {
    double loudness[2];
    for (int volume : {100, 30}) {
        mixer_settings.volume[MIXER_SOUND] = volume;
        pack.open_audio();
        play_sound(HIT, 2, 100, 0, 0, 0);
        listen_for(400);
        pack.close_and_listen();
        // The comparison serves as the index: 0 for volume 100, 1 for volume 30.
        loudness[volume == 30] = pack.peak().both();
    }
    // The curve gives 55 and 14 of 128.
    EXPECT_GT(loudness[0], AUDIBLE);
    // 14/55 is about 0.25, so a ratio from about 0.17 to 0.33 passes.
    EXPECT_NEAR(loudness[1] / loudness[0], 14.0 / 55.0, 0.08);
}

TEST_F(Playback, APositionalSoundIsHeardFromItsSide) {
    positional_audio = 1;
    pack.open_audio();
    // Straight to the right, the left side gets nothing at all.
    play_sound(HIT, 2, 100, 0, 5, 0);
    listen_for(400);
    pack.close_and_listen();
    EXPECT_LT(pack.overall().left, SILENT);
    EXPECT_GT(pack.overall().right, AUDIBLE);

    pack.open_audio();
    // Three to the left and four along the other axis: the left side stays at 255 and the right
    // falls to 204, a ratio of 0.8.
    play_sound(HIT, 2, 100, 0, -3, 4);
    listen_for(400);
    pack.close_and_listen();
    EXPECT_NEAR(pack.overall().right / pack.overall().left, 204.0 / 255.0, 0.05);
}

TEST_F(Playback, OverlapsFollowTheTypes) {
    pack.open_audio();
    ovl_sfx_attack = 0;
    EXPECT_TRUE(play_sound(HIT, 0, 100, 1, 0, 0));
    // True although no second channel starts: the refused overlap is not reported as a failure.
    EXPECT_TRUE(play_sound(HIT, 0, 100, 1, 0, 0));
    EXPECT_EQ(channels_playing(HIT), 1) << "no overlap for the same player";
    // The same sound starts only once in a tick, even for weather. Without a new tick the next
    // call could be held back for that reason and would tell nothing about players.
    ++ticks;
    play_sound(HIT, 0, 100, 2, 0, 0);
    EXPECT_EQ(channels_playing(HIT), 2) << "another player's";
    ++ticks;
    play_sound(HIT, SOUND_TYPE_WEATHER, 100, 1, 0, 0);
    EXPECT_EQ(channels_playing(HIT), 3) << "weather sounds always overlap";
    play_sound(HIT, SOUND_TYPE_WEATHER, 100, 1, 0, 0);
    EXPECT_EQ(channels_playing(HIT), 3) << "but not twice in one tick";

    play_sound(MISS, SOUND_TYPE_NEVER_OVERLAPS, 100, 1, 0, 0);
    play_sound(MISS, SOUND_TYPE_NEVER_OVERLAPS, 100, 2, 0, 0);
    // With NO_EVENT the request goes by player, not by event. It returns true because player 1 has
    // such a sound running; player 2's plays on.
    EXPECT_TRUE(play_sound(NO_EVENT, SOUND_TYPE_STOP, 0, 1, 0, 0));
    int fading = 0;
    for (int channel = 0; channel < allocated_channels; ++channel)
        fading += Mix_FadingChannel(channel) == MIX_FADING_OUT;
    EXPECT_EQ(fading, 1) << "only player 1's never-overlapping sound";
    // Nothing of WIND is running, so there is nothing to stop.
    EXPECT_FALSE(play_sound(WIND, SOUND_TYPE_STOP, 0, 1, 0, 0));
}

TEST_F(Playback, AStopRequestLeavesALoopThatTookTheChannelOver) {
    pack.open_audio();
    play_sound(HIT, SOUND_TYPE_NEVER_OVERLAPS, 100, 1, 0, 0);
    const int channel = sound_events[HIT].channel;
    ASSERT_NE(channel, NO_CHANNEL);
    // Halting through the mixer frees the channel without going through play_sound, which lets the
    // loop below take the same one.
    Mix_HaltChannel(channel);
    play_ambient_loop(WIND);
    // If the loop had landed elsewhere, the rest would prove nothing.
    ASSERT_EQ(ambient_channel, channel);
    // The request must notice that the channel now belongs to the loop: it reports false and
    // leaves the loop unfaded.
    EXPECT_FALSE(play_sound(NO_EVENT, SOUND_TYPE_STOP, 0, 1, 0, 0));
    EXPECT_NE(Mix_FadingChannel(channel), MIX_FADING_OUT);
}

TEST_F(Playback, ALoopFadesInAndOut) {
    pack.open_audio();
    play_ambient_loop(WIND);
    ASSERT_NE(ambient_channel, NO_CHANNEL);
    // Stays set while the loop is fading in; applying the volume after the fade clears it.
    EXPECT_TRUE(ambient_reapply_pending);
    const int channel = ambient_channel;
    play_ambient_loop(WIND);
    EXPECT_EQ(ambient_channel, channel) << "the same loop again changes nothing";

    listen_for(2000);
    apply_ambient_volume();
    EXPECT_FALSE(ambient_reapply_pending);
    play_ambient_loop(-1);
    // The event is forgotten at once, while the channel has to be kept until the fade is over,
    // which the wait below allows for.
    EXPECT_EQ(ambient_event, NO_EVENT);
    listen_for(2600);
    EXPECT_EQ(ambient_channel, NO_CHANNEL) << "the mixer ended the channel";
    pack.close_and_listen();

    const auto windows = pack.windows();
    // Guards the fixed indexes 20 and 55 and the count back from the end.
    ASSERT_GT(windows.size(), 60u);
    // 500 ms in, fully up; then down over two seconds to nothing.
    EXPECT_GT(windows[20].both(), AUDIBLE);
    EXPECT_GT(windows[20].both(), windows[55].both() * 1.5);
    for (std::size_t i = windows.size() - 5; i < windows.size(); ++i)
        EXPECT_LT(windows[i].both(), SILENT) << i;
}

TEST_F(Playback, WithTheWeatherSwitchOffALoopStopsAtOnce) {
    pack.open_audio();
    play_weather_loop(RAIN);
    ASSERT_NE(weather_channel, NO_CHANNEL);
    // With the switch on, a stop would fade. Here the channel must be free as soon as the call
    // returns, so there is no wait before the check.
    mixer_settings.enabled[MIXER_WEATHER] = false;
    play_weather_loop(-1);
    EXPECT_EQ(weather_channel, NO_CHANNEL);
    // No loop is running any more; the call only has to return.
    play_weather_loop(-2);
}

TEST_F(Playback, TheWeatherLoopSmoothsItsVolume) {
    pack.open_audio();
    mixer_settings.volume[MIXER_WEATHER] = 70;
    play_weather_loop_vol(RAIN, 100);
    ASSERT_NE(weather_channel, NO_CHANNEL);
    EXPECT_EQ(weather_request_volume, 100);
    // A volume of -1 asks SDL_mixer for the level without changing it.
    const int first = Mix_Volume(weather_channel, -1);
    play_weather_loop_vol(RAIN, 100);
    // The level moves from 70 toward the history's average, 0, by one.
    EXPECT_LE(Mix_Volume(weather_channel, -1), first);
    play_weather_loop_vol(1, 100);
    EXPECT_NE(weather_channel, NO_CHANNEL) << "an event without files leaves it running";
}

TEST_F(Playback, MusicPlaysItsSongAndFadesOut) {
    // Song and configuration have to be in place before open_audio, which reads the packs.
    write_ogg(join_path(pack.music_dir(), "song.ogg"), {262, 3000, 0.5});
    pack.put_music_config("town = song.ogg\ndungeon = song.ogg\n");
    pack.open_audio();
    EXPECT_TRUE(play_music_event(TOWN));
    EXPECT_EQ(current_music, TOWN);
    listen_for(1200);
    // Both events name the same file, so only current_music has to change and the song is not
    // restarted.
    EXPECT_TRUE(play_music_event(DUNGEON));
    EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING) << "the same file plays on";
    EXPECT_FALSE(play_music_event(3)) << "no songs";
    EXPECT_FALSE(play_music_event(-5));
    EXPECT_TRUE(play_music_event(MUSIC_FADE_OUT));
    // Cleared when the fade begins, not when the song has died away.
    EXPECT_EQ(current_music, NO_EVENT);
    listen_for(900);
    EXPECT_FALSE(Mix_PlayingMusic());
    pack.close_and_listen();
    const auto windows = pack.windows();
    ASSERT_GT(windows.size(), 30u);
    EXPECT_GT(windows[22].both(), AUDIBLE);
    EXPECT_LT(windows.back().both(), SILENT);
}

TEST_F(Playback, FadingEverythingOutStartsNoNextSong) {
    write_ogg(join_path(pack.music_dir(), "song.ogg"), {262, 3000, 0.5});
    pack.put_music_config("town = song.ogg\n");
    // With shuffling on, the end of a song would normally bring the next. The end of this fade
    // must not.
    shuffle_music = true;
    pack.open_audio();
    play_music_event(TOWN);
    play_ambient_loop(WIND);
    listen_for(300);
    fade_out_all_audio();
    listen_for(1800);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(ambient_channel, NO_CHANNEL);
}

TEST_F(Playback, TheJukeboxHoldsTheMusic) {
    write_ogg(join_path(pack.music_dir(), "song.ogg"), {262, 1000, 0.5});
    pack.put_music_config("town = song.ogg\ndungeon = song.ogg\n");
    pack.open_audio();
    jukebox_event = TOWN;
    jukebox_play_song(TOWN);
    EXPECT_TRUE(Mix_PlayingMusic());
    // While jukebox_event is set, a request is accepted but only remembered in jukebox_queued;
    // TOWN stays the current music.
    EXPECT_TRUE(play_music_event(DUNGEON));
    EXPECT_EQ(jukebox_queued, DUNGEON);
    EXPECT_EQ(current_music, TOWN);
    jukebox_event = NO_EVENT;
    // Halting to leave starts nothing of its own.
    halt_music_quietly();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(queued_music, NO_EVENT);
}

TEST_F(Playback, ClosingShutsDownOnlyTheAudio) {
    // SDL counts the starts of a subsystem. This one belongs to the test, so events must survive
    // the closing of the audio.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    pack.open_audio();
    EXPECT_TRUE(audio_hooks.sound_hook);
    close_audio();
    // A second close finds nothing open and must do no harm, neither to the events subsystem nor
    // to the tables.
    close_audio();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_EVENTS));
    EXPECT_FALSE(audio_hooks.sound_hook);
    EXPECT_EQ(sound_events[HIT].file_count, 0);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(Playback, WithoutADeviceTheClientPlaysOnSilently) {
    // Has to be set before init_audio, as SDL picks its driver when the audio starts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    static int warnings = 0;
    message_hook = [](std::string_view) { ++warnings; };
    audio_available = true;
    EXPECT_EQ(init_audio(), 1);
    EXPECT_FALSE(audio_available);
    EXPECT_FALSE(audio_hooks.sound_hook);
    EXPECT_EQ(warnings, 0) << "no box that waits for the player";
    message_hook = nullptr;
    // Closing must also work after a start that failed.
    close_audio();
}

TEST_F(Playback, AReloadReadsThePacksAgain) {
    pack.open_audio();
    // Set by hand, to show that a reload forgets the ids found earlier along with the files.
    special_sound_ids[SOUND_BELL] = HIT;
    pack.put_sound_config("miss = tone.wav\n");
    EXPECT_EQ(reinit_audio(), 0);
    EXPECT_EQ(sound_events[HIT].file_count, 0);
    EXPECT_EQ(sound_events[MISS].file_count, 1);
    EXPECT_EQ(special_sound_ids[SOUND_BELL], NO_EVENT);
    EXPECT_EQ(configured_sound_count, 1);

    platform::remove_path(join_path(pack.sound_dir(), "sound.cfg"));
    // A failed reload leaves the audio closed, with its hook removed, and not running on the old
    // tables.
    EXPECT_EQ(reinit_audio(), 1);
    EXPECT_FALSE(audio_hooks.sound_hook);
}

TEST_F(Playback, TheCacheLoadsEverySampleAhead) {
    audio_cache_disabled = false;
    ASSERT_EQ(init_audio(), 0);
    // Samples arrive while the program runs on, so the test asks up to 200 times with 10 ms
    // between, about two seconds. If they never come, the checks below fail and the test does not
    // hang.
    for (int wait = 0; wait < 200 && !sound_events[WIND].chunk[0]; ++wait) listen_for(10);
    EXPECT_TRUE(sound_events[HIT].chunk[0]);
    EXPECT_TRUE(sound_events[WIND].chunk[0]);
    EXPECT_TRUE(play_sound(HIT, 2, 100, 0, 0, 0));
    EXPECT_EQ(channels_playing(HIT), 1);
}

TEST_F(Playback, TheBellRingsOnceAtATime) {
    pack.open_audio();
    EXPECT_FALSE(play_bell_sound()) << "no bell event";
    special_sound_ids[SOUND_BELL] = HIT;
    EXPECT_TRUE(play_bell_sound());
    // The second ring returns true while the first still sounds, but takes no channel of its own.
    EXPECT_TRUE(play_bell_sound());
    EXPECT_EQ(channels_playing(HIT), 1);
}

} // namespace
