/*
 * Fills special_sound_ids by asking the script function get_sound_index for each name: thunder
 * even without audio, the others once init_audio() or reinit_audio() has run.
 */
#include "ui/sound_indices.h"

#include "audio/engine.h"
#include "common/format.h"
#include "net/send.h"
#include "script/script_calls.h"
#include "state/audio_settings.h"

#include <cstdio>
#include <string_view>

namespace {

int sound_index(std::string_view name) {
    return exec_lua(format_str("return get_sound_index(\"%/s\")", name));
}

void look_up_thunder() {
    special_sound_ids[SOUND_THUNDER] = sound_index("thunder");
}

void look_up_the_others() {
    audio_update_mixer();
    for (int i = 0; i < SPECIAL_SOUND_COUNT; ++i)
        if (i != SOUND_THUNDER) special_sound_ids[i] = sound_index(special_sound_names[i]);
}

} // namespace

void look_up_special_sounds() {
    look_up_thunder();
    if (!audio_available) return;
    init_audio();
    look_up_the_others();
}

int refresh_sound_indices() {
    look_up_thunder();
    if (!audio_available) return 0;
    // A failed restart returns before the other lookups and before Send_audio_info(), so this
    // function then tells the server nothing.
    if (const int error = reinit_audio(); error != 0) {
        std::puts("ERROR: SDL audio failed to re-initialize.");
        return error;
    }
    // The restart forgot every number, the thunder's too.
    look_up_thunder();
    look_up_the_others();
    Send_audio_info();
    return 0;
}
