// The mixer: four switches and four volume sliders, and the reload of the packs.
#include "audio/hooks.h"
#include "common/format.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "menus/audio_menus.h"
#include "net/connection.h"
#include "state/audio.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Controls 0 to 3 are the switches and 4 to 7 the sliders of the same four kinds, so `control %
// SWITCHES` gives the kind and `kind + SWITCHES` gives its slider. Control 6, for example, is the
// slider of kind 2. This holds as long as the kinds number 0 to 3 in the order of `kind_names`.
constexpr int CONTROLS = 8, SWITCHES = 4;
constexpr int VOLUME_STEP = 10;
// The knob stands on row 17 at volume 0 and rises one row for each full VOLUME_STEP. A volume of
// 100 puts it on row 7, just below the arrow on row 6, so a higher maximum would draw over that
// arrow.
constexpr int SLIDER_TOP = 6, SLIDER_BOTTOM = 18, KNOB_BASE = 17;
constexpr int PACK_ROW = 4;
// With fewer configured sounds than this, the screen reports no sound pack: three sounds still
// count as none. It affects the message and nothing that is played.
constexpr int MIN_SOUND_PACK_EVENTS = 4;

enum Kind {
    MASTER = MIXER_MASTER,
    MUSIC = MIXER_MUSIC,
    SOUND = MIXER_SOUND,
    WEATHER = MIXER_WEATHER
};

constexpr std::array<std::string_view, 4> kind_names{"Master", "Music", "Sound", "Weather"};

// Control 0 starts at column 2 and control 7 at column 72. A label of ten or more characters would
// run into its neighbour.
int column_of(int control) {
    return 2 + 10 * control;
}

// A reference, so that `flip` and `reset_mixer` write straight into `mixer_settings`.
bool& switch_of(Kind kind) {
    return mixer_settings.enabled[kind];
}

int& volume_of(Kind kind) {
    return mixer_settings.volume[kind];
}

// Decides whether the weather column is drawn in red. Quiet mode answers false, because the pack
// row then already says that all audio is disabled.
bool weather_unavailable() {
    return !quiet_mode && (no_weather_mode || no_weather);
}

// Quiet mode is tested first, since the pack counts do not matter while the client plays nothing.
// The split messages start at columns 12 and 34, which leaves two blanks after the 20 characters
// of the first.
void draw_pack_state() {
    const bool sounds = configured_sound_count >= MIN_SOUND_PACK_EVENTS;
    const bool music = configured_music_count > 0;
    if (quiet_mode) {
        c_put_text(TERM_L_RED, "  Client is running in 'quiet mode': Audio is disabled.  ",
                   PACK_ROW, 12);
    } else if (sounds && music) {
        c_put_text(TERM_L_GREEN, "     Sound pack and music pack have been detected.      ",
                   PACK_ROW, 12);
    } else if (sounds) {
        c_put_text(TERM_L_GREEN, "Sound pack detected.", PACK_ROW, 12);
        c_put_text(TERM_L_RED, "No music pack seems to be installed.", PACK_ROW, 34);
    } else if (music) {
        c_put_text(TERM_L_GREEN, "Music pack detected.", PACK_ROW, 12);
        c_put_text(TERM_L_RED, "No sound pack seems to be installed.", PACK_ROW, 34);
    } else {
        c_put_text(TERM_L_RED, "Neither sound pack nor music pack seems to be installed. ",
                   PACK_ROW, 12);
    }
}

// Redraws the whole screen from the settings and the selected control. The key handler therefore
// only has to change state, and the next pass of the menu loop shows the result.
void draw_mixer() {
    Term_clear();
    c_put_text(TERM_L_UMBER, "*** Audio Mixer ***", 0, 30);
    c_put_text(
        TERM_L_UMBER,
        "Navigate/modify: \377yArrow keys\377U. Toggle/modify: \377yRETURN\377U/\377ySPACE\377U. "
        "Reset: \377yr\377U. Exit: \377yESC\377U.",
        1, 1);
    c_put_text(TERM_L_UMBER,
               "Shortcuts: \377ya\377U,\377yw\377U,\377ys\377U,\377yc\377U/\377ym\377U. Sliders: "
               "\377ySHIFT+shortcut\377U. Reload packs & re-init: \377yCTRL+R\377U.",
               2, 1);
    draw_pack_state();
    if (!quiet_mode && no_weather_mode)
        c_put_text(TERM_L_RED, "Client is in no-weather-mode (-w).", 6, 2);
    if (no_weather) c_put_text(TERM_L_RED, "Weather disabled by 'no_weather' option.", 7, 2);

    const bool weather_off = weather_unavailable();
    for (int kind = MASTER; kind <= WEATHER; ++kind) {
        const bool on = switch_of(Kind(kind));
        const bool red = kind == WEATHER && weather_off;
        const int column = column_of(kind);
        if (red) c_put_text(TERM_L_RED, on ? " [\377rX\377R]" : " [ ]", 12, column);
        else c_put_text(TERM_WHITE, on ? " [\377GX\377w]" : " [ ]", 12, column);
        c_put_text(TERM_SLATE, "on/off", 13, column);

        // The order matters: the track is drawn first and the knob last, because the knob replaces
        // one cell of the track. Volume 45 gives 17 - 4 = row 13, the division dropping the odd 5.
        const int slider = column_of(kind + SWITCHES);
        c_put_text(red ? TERM_L_RED : TERM_WHITE, "  ^", SLIDER_TOP, slider);
        for (int row = SLIDER_TOP + 1; row < SLIDER_BOTTOM; ++row)
            c_put_text(red ? TERM_RED : TERM_SLATE, "  |", row, slider);
        c_put_text(red ? TERM_L_RED : TERM_WHITE, "  V", SLIDER_BOTTOM, slider);
        c_put_text(red ? TERM_L_RED : TERM_L_GREEN, "  =",
                   KNOB_BASE - volume_of(Kind(kind)) / VOLUME_STEP, slider);
    }
    // Names the key of the active key set, though `act_on` takes both CTRL+N and CTRL+V whichever
    // set is in use.
    c_put_text(TERM_SLATE, rogue_like_commands ? "CTRL+V" : "CTRL+N", 15, 2);
    c_put_text(TERM_SLATE, "CTRL+C", 15, 12);
    // A switch and its slider carry the same name, so the highlight compares the control number
    // and not the kind.
    for (int control = 0; control < CONTROLS; ++control)
        c_put_text(control == mixer_menu_control ? TERM_ORANGE : TERM_WHITE,
                   kind_names[control % SWITCHES], 20, column_of(control));
    c_put_text(TERM_SLATE,
               rogue_like_commands
                   ? "Outside of this mixer you can toggle audio via CTRL+V."
                   : "Outside of this mixer you can toggle audio and music via CTRL+N and CTRL+C.",
               22, 3);
}

void flip(Kind kind) {
    switch_of(kind) = !switch_of(kind);
}

// Stops at both ends instead of wrapping: 5 less 10 becomes 0.
void change_volume(Kind kind, int by) {
    int& volume = volume_of(kind);
    volume = std::clamp(volume + by, 0, MAX_VOLUME);
}

// Restores volumes and switches but leaves the selected control where it was.
void reset_mixer() {
    for (int kind = MASTER; kind <= WEATHER; ++kind) {
        volume_of(Kind(kind)) = DEFAULT_VOLUME;
        switch_of(Kind(kind)) = true;
    }
}

/// True when the key changed a switch or a volume; false to leave is told apart by `leave`.
bool act_on(Key key, bool& leave) {
    // Taken modulo the switch count, so control 5 yields kind 1. As a result the plus and minus
    // keys change the volume of the selected kind even while its switch is the selected control.
    const Kind selected = Kind(mixer_menu_control % SWITCHES);
    switch (key) {
    case ESCAPE:
    case ctrl('F'):
    case ctrl('U'): leave = true; return false;
    case 'a':
    case ctrl('N'):
    case ctrl('V'): flip(MASTER); return true;
    case 'c':
    case 'm':
    case ctrl('C'): flip(MUSIC); return true;
    case 's': flip(SOUND); return true;
    case 'w': flip(WEATHER); return true;
    case '\r':
    case '\n':
    case ' ':
        if (mixer_menu_control < SWITCHES) {
            flip(selected);
        } else {
            int& volume = volume_of(selected);
            // Unlike `change_volume`, this wraps so that one key can reach the whole range. With a
            // maximum of 100, 90 goes to 100, while 91 and above go to 0.
            volume = volume > MAX_VOLUME - VOLUME_STEP ? 0 : volume + VOLUME_STEP;
        }
        return true;
    case '+':
    case '8': change_volume(selected, VOLUME_STEP); return true;
    case '-':
    case '2': change_volume(selected, -VOLUME_STEP); return true;
    case '6':
    case 'n': mixer_menu_control = (mixer_menu_control + 1) % CONTROLS; return false;
    case '4':
    // Adding CONTROLS - 1 steps back by one without a negative remainder: from 0 it gives 7 % 8 =
    // 7, the last slider.
    case 'p': mixer_menu_control = (mixer_menu_control + CONTROLS - 1) % CONTROLS; return false;
    // The capital letters just move the selection to a slider, hence the false result.
    case 'A': mixer_menu_control = SWITCHES + MASTER; return false;
    case 'C':
    case 'M': mixer_menu_control = SWITCHES + MUSIC; return false;
    case 'S': mixer_menu_control = SWITCHES + SOUND; return false;
    case 'W': mixer_menu_control = SWITCHES + WEATHER; return false;
    case 'r': reset_mixer(); return true;
    // The message appears after a successful reload and not otherwise. The result is false because
    // no switch or volume changed, so the mixer hook is not called for it.
    case ctrl('R'):
        if (reloaded_audio())
            message_add("Audio packs have been reloaded and audio been reinitialized "
                        "successfully.");
        return false;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 2); return false;
    case ':': upcalls.open_chat_line(); return false;
    default: sound_bell(); return false;
    }
}

} // namespace

// Runs until `act_on` sets `leave`. The inner block ends the lifetimes of `saved` and `menu`
// before the queued network data is processed.
void audio_mixer_menu() {
    {
        SavedScreen saved;
        ScopedValue menu(menu_active, true);
        for (bool leave = false; !leave;) {
            draw_mixer();
            Term_park_cursor();
            const Key key = read_key();
            // `act_on` has to come first in this condition. Behind `audio_available` it would be
            // skipped when there is no audio, the keys would do nothing and the loop could not
            // end.
            if (act_on(key, leave) && audio_available && audio_hooks.mixer_hook)
                audio_hooks.mixer_hook();
        }
    }
    Net_process_queued();
}
