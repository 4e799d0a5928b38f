// Fixed-cell bitmap fonts, read once into a mask per character so that drawing never asks the
// font library again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int FONT_CHARACTERS = 256;

struct BitmapFont {
    int cell_w = 0, cell_h = 0;
    /// Per character, row by row: 1 where the glyph has ink.
    std::vector<std::uint8_t> ink;

    const std::uint8_t* glyph(unsigned char ch) const {
        return ink.data() + static_cast<std::size_t>(ch) * cell_w * cell_h;
    }
};

/// Reads the first face of a bitmap font file, such as a ".FON". A cell size of 0 is taken from
/// the font: its average character width and its height. Nothing when the file is no font.
std::optional<BitmapFont> load_bitmap_font(std::string_view path, int cell_w = 0, int cell_h = 0);

/// Why the latest load failed.
const std::string& font_error();

/// No font error, as at start-up.
void reset_font_state();

} // namespace platform
