/*
 * Checks that refreshing the sound indices finds the special sounds by way of the startup scripts
 * and reports to the server when audio is on. The scripts must be loaded first, and the outgoing
 * packets are read straight from wbuf.
 */
#include "ui/sound_indices.h"

#include "audio/engine.h"
#include "common/paths.h"
#include "net/packet.h"
#include "net/packet_types.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/audio_settings.h"
#include "state/server.h"
#include "support/audio_pack.h"

#include <gtest/gtest.h>

namespace {

class SoundIndicesTest : public testing::Test {
protected:
    // The fatal assertions need a function that returns void, so this cannot be a constructor. The
    // buffer gets -1 for its socket and just collects packets, and the -1 entries show later which
    // sounds were looked up.
    void SetUp() override {
        script_dir = shipped_path("lib/scpt");
        lua_state = script_new_state();
        lua_initialised = true;
        for (const char* name : startup_scripts) ASSERT_EQ(vell_dofile(name), 0) << name;
        server_version = client_version;
        Sockbuf_init(wbuf, -1, 4096, SOCKBUF_WRITE);
        special_sound_ids.fill(-1);
    }
    // The second test switches this global off.
    void TearDown() override { audio_available = true; }

    // A library of its own with empty packs, played into a file by SDL's disk driver.
    AudioPackFixture pack;
};

TEST_F(SoundIndicesTest, AReloadLooksEverySoundUpAndTellsTheServer) {
    audio_available = true;
    EXPECT_EQ(refresh_sound_indices(), 0);
    for (int i = 0; i < SPECIAL_SOUND_COUNT; ++i)
        EXPECT_GE(special_sound_ids[i], 0) << special_sound_names[i];
    // The restarted audio asks for a redraw; then the server hears the new counts.
    ASSERT_GT(wbuf.len, 2);
    EXPECT_EQ(static_cast<unsigned char>(wbuf.buf[0]), PKT_REDRAW);
    // The redraw packet takes two bytes, so the next one starts at index 2.
    EXPECT_EQ(static_cast<unsigned char>(wbuf.buf[2]), PKT_AUDIO_INFO);
    close_audio();
}

TEST_F(SoundIndicesTest, WithoutAudioOnlyThunderIsLookedUp) {
    audio_available = false;
    EXPECT_EQ(refresh_sound_indices(), 0);
    EXPECT_GE(special_sound_ids[SOUND_THUNDER], 0);
    EXPECT_EQ(special_sound_ids[SOUND_BELL], -1);
    EXPECT_EQ(wbuf.len, 0);
}

} // namespace
