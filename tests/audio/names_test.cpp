/*
 * Checks that names in a player's file are compared as plain text even when script functions
 * supply the event names. The script and the pack come first, then the player's file is read
 * against them.
 */
#include "audio/config.h"
#include "audio/names.h"
#include "audio/tables.h"
#include "common/paths.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "support/audio_pack.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view audio_script = R"(
function get_sound_name(n) if n == 2 then return "hit" end return "" end
function get_sound_index(name) if name == "hit" then return 2 end return -1 end
)";

TEST(AudioNames, APlayersFileCannotRunScript) {
    AudioPackFixture pack;
    put_file(join_path(script_dir, "audio.lua"), audio_script);
    init_lua();
    pack.put_sound("a.wav");
    pack.put_sound_config("hit = a.wav\n");
    ASSERT_TRUE(load_pack(EventKind::sound));
    ASSERT_EQ(sound_events[2].file_count, 1) << "the name came from the script";

    // Pasted into a quoted Lua string, the first name would end it and set a global. The second is
    // hit plus a backslash, so it matches no event.
    put_file(join_path(pack.folders.root(), "Cavrune-nosound.cfg"),
             "x\") and setglobal(\"pwned\", 1) or (\"\nhit\\\n");
    read_user_audio_files(EventKind::sound);
    EXPECT_EQ(exec_lua("return pwned"), 0);
    EXPECT_FALSE(sound_events[2].disabled);
    EXPECT_EQ(event_index(EventKind::sound, "hit"), 2);
}

} // namespace
