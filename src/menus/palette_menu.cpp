/*
 * Runs the palette screen: it draws the sixteen base colours and, key by key, replaces the whole
 * palette, changes one entry, or saves to and reads from the settings file. client_colours is the
 * state that these steps share. A change is written there first, then handed on with
 * set_palette_entry, and apply_palette_and_redraw ends it. Saving and drawing read client_colours,
 * so an entry changed there without being handed on already counts for both. With
 * palette_animation off, a notice replaces the list of commands and their keys do nothing.
 */
#include "menus/palette_menu.h"

#include "common/format.h"
#include "common/term.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "state/message_log.h"
#include "state/options.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <array>
#include <charconv>
#include <optional>

namespace {

constexpr int BASE_COLOURS = 16;
constexpr int PROMPT_ROW = 21;
// Subtracting a colour from this inverts each channel, as no digit ever borrows: 0xFFFFFF -
// 0x102030 = 0xEFDFCF.
constexpr ClientColour WHITE_RGB = 0xFFFFFF;
constexpr std::string_view BASE_SECTION = "Base";

using BasePalette = std::array<ClientColour, BASE_COLOURS>;

// Entries stand in the order of colour_names and hold red, green and blue from the high byte down:
// entry 3, Orange, is 0x924900, which the screen would show as 146, 73, 0.
constexpr BasePalette tritanopia = {0x000000, 0xFFFFFF, 0x9D9D9D, 0x924900, 0x920000, 0x004949,
                                    0x6DB6FF, 0x490092, 0x666666, 0xCDCDCD, 0xFFB677, 0xFFFF6D,
                                    0xFF6DB6, 0x24FF24, 0xB6DBFF, 0xB66DFF};
constexpr BasePalette protanopia = {0x000000, 0xFFFFFF, 0x9D9D9D, 0xDBD100, 0x920000, 0x490092,
                                    0x006DDB, 0x924900, 0x666666, 0xCDCDCD, 0xB6DBFF, 0xFFFFA4,
                                    0x24FF24, 0xB66DFF, 0x6DB6FF, 0xFFFF6D};

constexpr std::array<std::string_view, BASE_COLOURS> colour_names = {
    "Black",  "White",  "Slate",  "Orange", "Red",   "Green",   "Blue", "Umber",
    "D.Grey", "L.Grey", "Violet", "Yellow", "L.Red", "L.Green", "Cyan", "L.Umber"};

int red_of(ClientColour colour) {
    return (colour >> 16) & 0xFF;
}
int green_of(ClientColour colour) {
    return (colour >> 8) & 0xFF;
}
int blue_of(ClientColour colour) {
    return colour & 0xFF;
}

void stage(int index) {
    const ClientColour colour = client_colours[index];
    set_palette_entry(index, red_of(colour), green_of(colour), blue_of(colour));
}

/// All 32 entries from the sixteen colours, staged and applied at once. The palettes that the
/// settings file can hold follow its wish for a lighter dark blue.
void use_palette(const BasePalette& palette, bool lighter_blue_rule = false) {
    // The upper sixteen are a copy of the lower: colour 3 also goes to entry 19.
    for (int k = 0; k < BASE_COLOURS; ++k)
        client_colours[k] = client_colours[k + BASE_COLOURS] = palette[k];
    // Must come between filling client_colours and staging it, or the lighter blue would not be
    // handed on. The colour-blind palettes leave the rule off and keep their own blue.
    if (lighter_blue_rule && lighter_dark_blue && dark_blue_is_pure()) apply_lighter_dark_blue();
    for (int i = 0; i < CLIENT_COLOURS; ++i) stage(i);
    apply_palette_and_redraw();
}

BasePalette normal_palette() {
    BasePalette palette;
    std::copy_n(default_client_colours.begin(), BASE_COLOURS, palette.begin());
    return palette;
}

/// The colours as the settings file gives them now, over the built-in ones.
BasePalette palette_of_settings_file() {
    // Read from the file again rather than from ini_file, whose values save_palette may have
    // changed without a successful write.
    const platform::IniFile file(ini_file_path);
    BasePalette palette;
    for (int k = 0; k < BASE_COLOURS; ++k)
        palette[k] = colour_setting(file, k, default_client_colours[k]);
    return palette;
}

// Stores the lower sixteen; use_palette rebuilds the upper half from them. The six-digit format
// keeps leading zeros: 0x000080 becomes '#000080'. The values stay set in ini_file even when the
// write fails.
void save_palette() {
    for (int k = 0; k < BASE_COLOURS; ++k)
        ini_file.set(BASE_SECTION, format_str("Colormap_%d", k),
                     format_str<long>("#%06lx", static_cast<long>(client_colours[k])));
    if (!write_ini_file()) {
        c_prt(TERM_L_RED, "Couldn't write the configuration file.", PROMPT_ROW, 0);
        return;
    }
    c_prt(TERM_L_WHITE, "Configuration file has been updated.  ", PROMPT_ROW, 0);
    message_add("Configuration file has been updated.  ");
}

/// A decimal number from 0 to the maximum, asked with an offered answer; nothing on ESC or for
/// anything else.
std::optional<int> ask_number(std::string_view prompt, Attr attr, std::string offered, int length,
                              int maximum) {
    Term_erase(0, PROMPT_ROW, 37);
    c_prt(attr, prompt, PROMPT_ROW, 0);
    if (!input_line(offered, length, INPUT_PLAIN)) return std::nullopt;
    int value = -1;
    const auto [end, error] =
        std::from_chars(offered.data(), offered.data() + offered.size(), value);
    // A minus sign parses, so the range needs both ends: '-5' and, with a maximum of 255, '300'
    // are turned down. An empty answer already fails in from_chars.
    if (error != std::errc{} || end == offered.data() || value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

// Asks for all four numbers before touching the palette, so leaving at any question changes
// nothing.
void set_one_colour() {
    const auto done = [] { Term_erase(0, PROMPT_ROW, 37); };
    const std::optional<int> index =
        ask_number("Enter the colour index (0-15): ", TERM_L_WHITE, "1", 2, BASE_COLOURS - 1);
    if (!index) return done();
    const std::optional<int> red =
        ask_number("Enter new RED value (0-255)  : ", TERM_L_RED, "255", 3, 255);
    if (!red) return done();
    const std::optional<int> green =
        ask_number("Enter new GREEN value (0-255): ", TERM_L_GREEN, "255", 3, 255);
    if (!green) return done();
    const std::optional<int> blue =
        ask_number("Enter new BLUE value (0-255) : ", TERM_L_BLUE, "255", 3, 255);
    done();
    if (!blue) return;

    // The range checks in ask_number let the channels be joined without overlap: 255, 128, 0 gives
    // 0xFF8000.
    client_colours[*index] = (*red << 16) | (*green << 8) | *blue;
    // Black and white must stay apart; the partner follows at the next whole palette change.
    if (client_colours[0] == client_colours[1]) {
        // The entry just set keeps its value and the other gets the inverse: white set to 0x000000
        // over a black of 0x000000 turns entry 0 into 0xFFFFFF. A colour never equals its own
        // inverse, since 0xFFFFFF is odd.
        if (*index == 0) client_colours[1] = WHITE_RGB - client_colours[0];
        else if (*index == 1) client_colours[0] = WHITE_RGB - client_colours[1];
    }
    if (*index == 0) {
        c_msg_print("\377RYou changed colour #0! To avoid messed up visuals, press 's' now");
        c_msg_print("\377R to save this palette to your current config file and restart your "
                    "client!");
    }
    set_palette_entry(*index, *red, *green, *blue);
    apply_palette_and_redraw();
}

/// Everything but the row of prompts and answers, which keeps its last line.
void draw_palette_screen() {
    // The spared row holds the outcome of the last command, which palette_menu erases after the
    // next key.
    for (int row = 0; row < Term_get_size().h; ++row)
        if (row != PROMPT_ROW) Term_erase(0, row, REST_OF_ROW);
    Term_putstr(0, 0, WHOLE_TEXT, TERM_L_BLUE, "Colour palette and colour blindness options");
    constexpr std::string_view note[] = {
        "Feedback welcome! Currently, deuteranopia and",
        "protanopia just use the same palette values.",
        "If you use a colour-blind or custom palette you",
        "may want to disable the 'palette_animation' option.",
    };
    for (int i = 0; i < std::ssize(note); ++i)
        Term_putstr(0, 2 + i, WHOLE_TEXT, TERM_WHITE, note[i]);
    Term_putstr(0, 7, WHOLE_TEXT, TERM_WHITE, "Note that you can view a named list of all colours");
    Term_putstr(0, 8, WHOLE_TEXT, TERM_WHITE,
                "at any time by typing the '\377s/colours\377w' command in the");
    Term_putstr(0, 9, WHOLE_TEXT, TERM_WHITE, "chat prompt.");
    // palette_menu makes the same test before it runs a command, so the list and the keys have to
    // change together.
    if (palette_animation) {
        constexpr std::pair<int, std::string_view> entries[] = {
            {11, "(\377yc\377w) Set a specific palette entry"},
            {13, "(\377yn\377w) Set palette to normal colours"},
            {14, "(\377yd\377w) Set palette to Deuteranopia colours"},
            {15, "(\377yp\377w) Set palette to Protanopia colours"},
            {16, "(\377yt\377w) Set palette to Tritanopia colours"},
            {18, "(\377ys\377w) Save (modified) palette to current INI file"},
            {19, "(\377yr\377w) Reset palette to values from current INI file"},
        };
        for (const auto& [row, text] : entries) Term_putstr(0, row, WHOLE_TEXT, TERM_WHITE, text);
    } else {
        Term_putstr(0, 13, WHOLE_TEXT, TERM_L_RED,
                    "Sorry, palette-colours and related options are not");
        Term_putstr(0, 14, WHOLE_TEXT, TERM_L_RED,
                    "modifiable in command-line client mode (GCU) or if");
        Term_putstr(0, 15, WHOLE_TEXT, TERM_L_RED,
                    "the 'palette_animation' option (=1) is disabled.");
    }
    Term_putstr(60, 1, WHOLE_TEXT, TERM_L_WHITE, " Current palette:");
    for (int k = 0; k < BASE_COLOURS; ++k) {
        const ClientColour colour = client_colours[k];
        // Each name is drawn in its own colour, except entry 0, which would vanish on a black
        // background.
        Term_putstr(55, k + 2, WHOLE_TEXT, k == 0 ? TERM_WHITE : static_cast<Attr>(k),
                    format_str<int, std::string_view>("%2d %s", k, colour_names[k]));
        Term_putstr(66, k + 2, WHOLE_TEXT, TERM_WHITE,
                    format_str<int, int, int>("%3d, %3d, %3d", red_of(colour), green_of(colour),
                                              blue_of(colour)));
    }
}

void palette_key(Key key) {
    switch (key) {
    case 'n': use_palette(normal_palette(), true); break;
    // Deuteranopia has no table of its own and uses protanopia's, as the note on the screen says.
    case 'd':
    case 'p': use_palette(protanopia); break;
    case 't': use_palette(tritanopia); break;
    case 'r':
        use_palette(palette_of_settings_file(), true);
        c_prt(TERM_L_WHITE, "Colours reset from Configuration file.", PROMPT_ROW, 0);
        message_add("Colours reset from configuration file.");
        break;
    case 's': save_palette(); break;
    case 'c': set_one_colour(); break;
    default: break;
    }
}

} // namespace

void palette_menu() {
    Term_clear();
    for (;;) {
        draw_palette_screen();
        const Key key = read_menu_key();
        // Erased after the key is read, not before, so that a result message stays readable until
        // the player goes on.
        Term_erase(0, PROMPT_ROW, 39);
        if (key == ESCAPE) return;
        if (handle_common_menu_key(key, 2)) continue;
        // A command key is swallowed without a bell even while palette_animation is off.
        if (std::string_view("ndptrsc").find(key) != std::string_view::npos) {
            if (palette_animation) palette_key(key);
            continue;
        }
        sound_bell();
    }
}
