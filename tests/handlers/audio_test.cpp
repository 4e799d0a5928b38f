/*
 * Packs audio and weather packets by hand into rbuf and calls their receivers directly, with no
 * connection behind them. A receiver answers 1 when it has taken a whole packet and 0 when bytes
 * are still lacking. What it did is read from the global weather, mixer and level state, and from
 * two lists in which the hooks record their requests. The hooks, the server version and the buffer
 * are set up afresh for each test, because the receivers find them all in globals.
 */
#include "handlers/receive.h"
#include "net/packet.h"
#include "net/sockbuf.h"
#include "net/timing.h"
#include "screens/weather.h"
#include "state/audio.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Kept outside the fixture so that the hooks can reach them without captures; SetUp() empties them
// for each test.
std::vector<int> weather_requests, music_requests;

class AudioPackets : public ::testing::Test {
protected:
    void SetUp() override {
        Sockbuf_init(rbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK);
        server_version = {4, 9, 1, 0, 0, 0};
        audio_available = true;
        weather_state = {};
        weather_requests.clear();
        music_requests.clear();
        audio_hooks.weather_hook = [](int event) { weather_requests.push_back(event); };
        audio_hooks.music_hook = [](int event) {
            music_requests.push_back(event);
            // Only 7 and -1 count as playable, which makes the receiver go on to its next
            // alternative for any other number.
            return event == 7 || event == -1;
        };
    }
    void TearDown() override {
        audio_hooks = {};
        audio_available = false;
        Sockbuf_cleanup(rbuf);
    }
};

TEST_F(AudioPackets, AWeatherPacketCutInItsCloudsIsReadAgainWhole) {
    // The last number is the count of clouds, 2. A cloud is its index and seven numbers.
    Packet_pack(rbuf, "%c%d%d%d%d%d%d%d%d", 177, 31, 3, 5, 2, 7, 0, 0, 2);
    Packet_pack(rbuf, "%d%d%d%d%d%d%d%d", 4, 10, 11, 12, 13, 14, 15, 16);
    // The second cloud stops after two of its eight numbers.
    Packet_pack(rbuf, "%d%d", 12, 1);
    const auto start = rbuf.stream_position();
    EXPECT_EQ(Receive_weather(), 0);
    // Going back is what lets the next call read the packet from its type byte once the rest has
    // come.
    EXPECT_EQ(rbuf.stream_position(), start) << "back at the packet's start";
    Packet_pack(rbuf, "%d%d%d%d%d%d", 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(Receive_weather(), 1);
    // The first cloud was sent as 4, 10, 11, 12, 13, 14, 15, 16: after the index come two points,
    // then the size, then the speeds.
    EXPECT_EQ(weather_state.weather_clouds[4].size, 14);
    EXPECT_FALSE(weather_state.weather_clouds[9].used());
    EXPECT_EQ(weather_state.code, 31);
    EXPECT_EQ(weather_state.weather_fall_delay[1], 7);
    // The packet sent 0; the receiver adds the left edge of the map view.
    EXPECT_EQ(weather_state.weather_panel_col, 13);
    EXPECT_TRUE(rbuf.unread().empty());
}

TEST_F(AudioPackets, ExtremeWeatherValuesAreKeptWithinTheWorld) {
    TestTerminal terminal;
    constexpr std::int32_t MAX = INT32_MAX, MIN = INT32_MIN;
    Packet_pack(rbuf, "%c%d%d%d%d%d%d%d%d", 177, 51, MAX, 1, 1, 1, MAX, MIN, 1);
    Packet_pack(rbuf, "%d%d%d%d%d%d%d%d", 0, MAX, MIN, MAX, MIN, MAX, MAX, MIN);
    ASSERT_EQ(Receive_weather(), 1);
    const weather_state_type& w = weather_state;
    EXPECT_EQ(w.wind, WEATHER_COORDINATE_LIMIT);
    // The limit is applied before the map offset is added, so the sum may pass the limit by that
    // offset but cannot overflow.
    EXPECT_EQ(w.weather_panel_col, WEATHER_COORDINATE_LIMIT + MAP_VIEW_LEFT);
    EXPECT_EQ(w.weather_panel_row, -WEATHER_COORDINATE_LIMIT + MAP_VIEW_TOP);
    EXPECT_EQ(w.weather_clouds[0].x1, WEATHER_COORDINATE_LIMIT);
    EXPECT_EQ(w.weather_clouds[0].speed_y, -WEATHER_COORDINATE_LIMIT);
    // The animation adds them up without overflowing; clouds drift, stopping at the limit.
    for (int pass = 0; pass < 40; ++pass) {
        // The counters are moved by hand, as no timer runs here; 40 passes take tick_hundredths
        // through its ten values four times.
        ++ticks;
        tick_hundredths = (tick_hundredths + 1) % 10;
        update_weather_display(false);
    }
    // The cloud starts at the limit with its speed pointing outwards, so staying there shows that
    // drifting is held as well.
    EXPECT_EQ(w.weather_clouds[0].x1, WEATHER_COORDINATE_LIMIT);
    EXPECT_EQ(w.weather_clouds[0].y1, -WEATHER_COORDINATE_LIMIT);
}

TEST_F(AudioPackets, NoWeatherStopsTheLoopAndClearsTheMap) {
    TestTerminal terminal;
    for (auto& column : map_copy_char) column.fill('.');
    Term_draw(MAP_VIEW_LEFT + 4, MAP_VIEW_TOP + 2, TERM_L_UMBER, '.');
    // Taken before the drop is drawn over the same cell, so an equal text later means that the map
    // character is back. Colours are not compared.
    const std::string before = terminal.text();
    weather_state.weather_panel_col = MAP_VIEW_LEFT;
    weather_state.weather_panel_row = MAP_VIEW_TOP;
    weather_state.particle_count = 1;
    weather_state.particles[0] = {MAP_VIEW_LEFT + 4, MAP_VIEW_TOP + 2, 60, 1};
    Term_draw(MAP_VIEW_LEFT + 4, MAP_VIEW_TOP + 2, TERM_BLUE, '|');

    Packet_pack(rbuf, "%c%d%d%d%d%d%d%d%d", 177, -1, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(Receive_weather(), 1);
    // The packet's -1 is kept as the packet type, while the hook is asked for -2.
    EXPECT_EQ(weather_requests, std::vector<int>{-2});
    EXPECT_EQ(weather_state.particle_count, 0);
    EXPECT_EQ(terminal.text(), before);
    EXPECT_EQ(weather_packet_type, -1);
}

TEST_F(AudioPackets, MusicTriesTheAlternativesInTurn) {
    Packet_pack(rbuf, "%c%c%c%c", 183, 3, 7, 9);
    EXPECT_EQ(Receive_music(), 1);
    // 3 is refused, 7 is accepted, and 9 is therefore not asked for.
    EXPECT_EQ(music_requests, (std::vector<int>{3, 7}));

    music_requests.clear();
    // The flag lasts for one packet, which is still read off the buffer but asks for no music.
    skip_next_music_packet = true;
    Packet_pack(rbuf, "%c%c%c%c", 183, 3, 7, 9);
    EXPECT_EQ(Receive_music(), 1);
    EXPECT_TRUE(music_requests.empty());
    EXPECT_FALSE(skip_next_music_packet);

    server_version = {4, 5, 0, 0, 0, 0};
    // This older version sends one number and no alternatives; the byte 255 is read as signed,
    // giving -1.
    Packet_pack(rbuf, "%c%c", 183, 255);
    EXPECT_EQ(Receive_music(), 1);
    EXPECT_EQ(music_requests, std::vector<int>{-1});
}

TEST_F(AudioPackets, AResumeRestoresOnlyWhatThePauseSwitchedOff) {
    mixer_settings.enabled[MIXER_MUSIC] = false;
    mixer_settings.enabled[MIXER_WEATHER] = true;
    // Both packets are packed at once, the pause and then the resume, and each call takes one.
    Packet_pack(rbuf, "%c%c%c%c", 138, 1, 138, 0);
    EXPECT_EQ(Receive_audio_pause(), 1);
    EXPECT_FALSE(mixer_settings.enabled[MIXER_WEATHER]);
    EXPECT_EQ(Receive_audio_pause(), 1);
    EXPECT_TRUE(mixer_settings.enabled[MIXER_WEATHER]);
    EXPECT_FALSE(mixer_settings.enabled[MIXER_MUSIC]) << "it was off before the pause";
}

TEST_F(AudioPackets, FadeTargetsStepAtLeastOne) {
    ambient_level = 50;
    weather_level = 100;
    Packet_pack(rbuf, "%c%c%c", 148, 51, 40);
    EXPECT_EQ(Receive_audio_fade_target(), 1);
    // The way from 50 to 51 is too short for a whole step, and a step of 0 would never arrive, so
    // it is held at 1. Going from 100 down to 40 gives -2.
    EXPECT_EQ(ambient_level_step, 1);
    EXPECT_EQ(weather_level_step, -2);
}

TEST_F(AudioPackets, ThunderStartsTheLightningUnlessWeatherIsOff) {
    special_sound_ids[SOUND_THUNDER] = 12;
    no_weather = true;
    tint_step = 0;
    // The third number is the kind of sound and the fourth its loudness. Kind 7 is the weather's
    // own, so no_weather holds back its lightning; kind 8 below is not.
    Packet_pack(rbuf, "%c%d%d%d%d%d%d%d", 54, 12, -1, 7, 80, 0, 0, 0);
    EXPECT_EQ(Receive_sound(), 1);
    EXPECT_EQ(tint_step, 0) << "weather thunder while weather is off";
    Packet_pack(rbuf, "%c%d%d%d%d%d%d%d", 54, 12, -1, 8, 80, 0, 0, 0);
    EXPECT_EQ(Receive_sound(), 1);
    EXPECT_EQ(tint_step, 1);
    EXPECT_EQ(thunder_loudness, 80);
    EXPECT_EQ(thunder_kind, 8);
}

TEST_F(AudioPackets, WeatherColoursComeInTheirOwnOrder) {
    // Different colours throughout, so that two swapped fields would show.
    Packet_pack(rbuf, "%c%c%c%c%c", 199, TERM_L_BLUE, TERM_YELLOW, TERM_RED, '%');
    EXPECT_EQ(Receive_weather_colors(), 1);
    EXPECT_EQ(weather_colours.rain, TERM_L_BLUE);
    EXPECT_EQ(weather_colours.snow, TERM_YELLOW);
    EXPECT_EQ(weather_colours.third, TERM_RED);
    EXPECT_EQ(weather_colours.third_symbol, '%');
}

} // namespace
