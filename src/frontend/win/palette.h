// The screen's colours: the client palette that the settings file and the options can change,
// the fixed colour pairs, and the colours that the drawing hooks use. Changes at run time are
// staged entry by entry and then applied together.
#pragma once

#include "platform/pixels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

inline constexpr int CLIENT_COLOURS = 32;
/// Palette indexes of the colour pairs follow the client colours.
inline constexpr int FIRST_COLOUR_PAIR = 32;
inline constexpr int COLOUR_PAIRS = 7;
/// `bg_colours` holds the staged foregrounds from here on.
inline constexpr int FIRST_STAGED_COLOUR = 40;
inline constexpr int DRAWING_COLOURS = FIRST_STAGED_COLOUR + CLIENT_COLOURS;

/// A colour as the settings file writes it, 0xRRGGBB; -1 for one that failed to read.
using ClientColour = std::int32_t;

/// Entries 16 to 31 repeat 0 to 15.
inline constexpr std::array<ClientColour, CLIENT_COLOURS> built_in_client_colours = {
    0x000000, 0xffffff, 0x9d9d9d, 0xff8d00, 0xb70000, 0x009d44, 0x0000ff, 0x8d6600,
    0x666666, 0xcdcdcd, 0xaf00ff, 0xffff00, 0xff3030, 0x00ff00, 0x00ffff, 0xc79d55,
    0x000000, 0xffffff, 0x9d9d9d, 0xff8d00, 0xb70000, 0x009d44, 0x0000ff, 0x8d6600,
    0x666666, 0xcdcdcd, 0xaf00ff, 0xffff00, 0xff3030, 0x00ff00, 0x00ffff, 0xc79d55,
};

struct ColourPair {
    ClientColour foreground, background;
};
/// White text on seven backgrounds, for palette indexes 32 to 38.
inline constexpr std::array<ColourPair, COLOUR_PAIRS> fixed_colour_pairs = {{
    {0xffffff, 0x112288},
    {0xffffff, 0x007700},
    {0xffffff, 0x770000},
    {0xffffff, 0x777700},
    {0xffffff, 0x555555},
    {0xffffff, 0xbbbbbb},
    {0xffffff, 0x333388},
}};

struct StagedColour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

/// The screen shows only 16 colours, or uses a palette of its own. Neither happens on this
/// platform, which always draws in true colour.
inline constexpr bool colour16_mode = false;
inline constexpr bool palette_mode = false;

struct PaletteState {
    std::array<ClientColour, CLIENT_COLOURS> client_colours = built_in_client_colours;
    /// As they were before the settings file changed them; the options restore from it.
    std::array<ClientColour, CLIENT_COLOURS> default_client_colours = built_in_client_colours;
    // The drawing colours, by palette index.
    std::array<platform::Pixel, DRAWING_COLOURS> fg_colours{};
    std::array<platform::Pixel, DRAWING_COLOURS> bg_colours{};
    std::array<StagedColour, CLIENT_COLOURS> staged_rgb{};
    bool lighter_dark_blue = true;
};
inline PaletteState palette_state;
inline auto& client_colours = palette_state.client_colours;
inline auto& default_client_colours = palette_state.default_client_colours;
inline auto& fg_colours = palette_state.fg_colours;
inline auto& bg_colours = palette_state.bg_colours;
inline auto& staged_rgb = palette_state.staged_rgb;
inline auto& lighter_dark_blue = palette_state.lighter_dark_blue;

/// A colour that failed to read (-1) draws as white.
platform::Pixel pixel_of(ClientColour colour);

/// "#rrggbb": the number after the first character, read as hexadecimal; -1 for a text shorter
/// than seven characters or without hexadecimal digits there.
ClientColour parse_hex_colour(std::optional<std::string_view> text);

/// Fills the drawing colours from `client_colours`, as at start-up.
void build_drawing_colours();

inline constexpr int APPLY_STAGED = 127;
inline constexpr int APPLY_STAGED_AND_REDRAW = 128;
/// 0 to 31 stages a colour; 127 applies every staged colour, 128 also redraws the main window.
/// The index is taken as a byte; others are ignored.
void set_palette_entry(int index, int red, int green, int blue);
/// The colour in force. False, and nothing stored, for an index beyond the drawing colours.
bool get_palette_entry(int index, int& red, int& green, int& blue);
/// Applies and redraws the main window and each visible sub-window.
void apply_palette_and_redraw();
/// Makes the dark blue lighter, so that it can be read on black.
void apply_lighter_dark_blue();
/// Colour 6 is still the built-in pure blue.
bool dark_blue_is_pure();

/// Everything above as at start-up.
inline void reset_palette_state() {
    palette_state = {};
}
