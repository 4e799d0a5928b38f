/*
 * Turns the client palette into the pixel values that drawing reads, and changes them at run time.
 * Colours flow from `client_colours` through `pixel_of` into `fg_colours` and `bg_colours`. A
 * later change goes first to a staged copy, which `set_palette_entry` moves into force all at
 * once, so a half-changed palette is not drawn.
 */
#include "frontend/win/palette.h"

#include "common/colours.h"
#include "common/term.h"
#include "frontend/win/term_window.h"

#include <cstdlib>
#include <string>

namespace {

constexpr ClientColour PURE_BLUE = 0x0000ff;
constexpr ClientColour LIGHTER_BLUE = 0x0033ff;
constexpr int HEX_COLOUR_LENGTH = 7;
// 32 + 7 = 39: index 39 and the staged slots from 40 on cannot be read through
// `get_palette_entry`.
constexpr int USED_DRAWING_COLOURS = FIRST_COLOUR_PAIR + COLOUR_PAIRS;

/// The foregrounds staged for 0 to 31 are kept behind the backgrounds.
platform::Pixel& staged_foreground(int index) {
    // Index 3 lands in slot 43 and index 31 in slot 71, the last one. The callers keep the index
    // within 0 to 31.
    const int at = FIRST_STAGED_COLOUR + index;
    return bg_colours[static_cast<std::size_t>(at)];
}

} // namespace

platform::Pixel pixel_of(ClientColour colour) {
    return colour < 0 ? platform::WHITE : static_cast<platform::Pixel>(colour) & 0xFFFFFF;
}

ClientColour parse_hex_colour(std::optional<std::string_view> text) {
    if (!text || text->size() < HEX_COLOUR_LENGTH) return -1;
    // Read as the settings file's older readers did: blanks, a sign and "0x" may come first.
    const std::string digits(text->substr(1));
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (end == digits.c_str()) return -1;
    // The mask keeps a parsed value from being negative, since -1 stands for failure. "#ff8d00"
    // gives 0xff8d00; the first character is skipped unchecked.
    return static_cast<ClientColour>(value & 0x7FFFFFFF);
}

void build_drawing_colours() {
    for (int i = 0; i < CLIENT_COLOURS; ++i) {
        const platform::Pixel colour = pixel_of(client_colours[i]);
        fg_colours[i] = colour;
        // Staged as well, so that applying before anything was staged changes nothing.
        staged_foreground(i) = colour;
        // Client colours all share colour 0 as their background; only the pairs bring their own.
        bg_colours[i] = pixel_of(client_colours[0]);
    }
    for (int j = 0; j < COLOUR_PAIRS; ++j) {
        fg_colours[FIRST_COLOUR_PAIR + j] = pixel_of(fixed_colour_pairs[j].foreground);
        bg_colours[FIRST_COLOUR_PAIR + j] = pixel_of(fixed_colour_pairs[j].background);
    }
}

void set_palette_entry(int index, int red, int green, int blue) {
    index &= 0xFF;
    if (index == APPLY_STAGED || index == APPLY_STAGED_AND_REDRAW) {
        // Copied before the window test, so the colours take effect even while there is no main
        // window. Backgrounds and pairs stay as they are.
        for (int i = 0; i < CLIENT_COLOURS; ++i) fg_colours[i] = staged_foreground(i);
        if (!window_terms[0]) return;
        const ActiveTerm main_term(window_terms[0]);
        if (index == APPLY_STAGED_AND_REDRAW) Term_redraw();
        else Term_action(TERM_ACTION_FRESH_DONE);
        return;
    }
    // Keeps staging inside the 32 client entries, and so away from the colour pairs.
    if (index >= CLIENT_COLOURS) return;
    staged_rgb[index] = {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                         static_cast<std::uint8_t>(blue)};
    staged_foreground(index) = platform::rgb(red, green, blue);
}

bool get_palette_entry(int index, int& red, int& green, int& blue) {
    index &= 0xFF;
    if (index >= USED_DRAWING_COLOURS) return false;
    const platform::Pixel colour = fg_colours[index];
    red = platform::red_of(colour);
    green = platform::green_of(colour);
    blue = platform::blue_of(colour);
    return true;
}

void apply_palette_and_redraw() {
    set_palette_entry(APPLY_STAGED_AND_REDRAW, 0, 0, 0);
    // Starts at 1 because the call above has already redrawn window 0.
    for (int n = 1; n < MAX_WINDOWS; ++n) {
        term_window& record = term_windows[n];
        if (!record.visible || !window_terms[n] || record.pos_x == MINIMISED_POSITION ||
            record.pos_y == MINIMISED_POSITION)
            continue;
        const ActiveTerm sub_term(window_terms[n]);
        Term_redraw();
    }
}

// Changes both halves of the client palette but no drawing colour: `build_drawing_colours` has to
// run afterwards for it to show.
void apply_lighter_dark_blue() {
    client_colours[TERM_BLUE] = LIGHTER_BLUE;
    client_colours[TERM_BLUE + BASE_PALETTE_SIZE] = LIGHTER_BLUE;
}

bool dark_blue_is_pure() {
    return client_colours[TERM_BLUE] == PURE_BLUE;
}
