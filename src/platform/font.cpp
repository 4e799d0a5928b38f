/*
 * Renders the first 256 character codes of a font into one block of bytes, one byte per pixel, and
 * then lets the font library go. load_bitmap_font() settles the cell size and ascent first, since
 * copy_glyph() places each glyph by them. A failed step leaves its reason in shared state for
 * font_error(), where it stays until the next failure or a reset.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace platform {
namespace {

struct FontErrorState {
    std::string latest;
};
FontErrorState font_error_state;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

bool failed(std::string why) {
    font_error_state.latest = std::move(why);
    return false;
}

/// Copies the glyph of one character into its cell, clipped to the cell.
void copy_glyph(FT_Face face, unsigned ch, int ascent, BitmapFont& font) {
    FT_UInt index = FT_Get_Char_Index(face, ch);
    // Index 0 means that the font lacks the character, whose cell then stays blank.
    if (index == 0) return;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    std::uint8_t* cell = font.ink.data() + static_cast<std::size_t>(ch) * font.cell_w * font.cell_h;
    // bitmap_top counts upwards from the baseline, while cell rows count down from the top. With
    // an ascent of 12 and a bitmap_top of 9, the glyph starts at row 3.
    const int left = face->glyph->bitmap_left, top = ascent - face->glyph->bitmap_top;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const int y = top + static_cast<int>(row);
        if (y < 0 || y >= font.cell_h) continue;
        // The pitch is signed and may be negative, so the offset is worked out in a signed type.
        const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = left + static_cast<int>(column);
            if (x < 0 || x >= font.cell_w) continue;
            // Mono bitmaps hold eight pixels a byte, leftmost in the highest bit: column 10 is bit
            // 5 of byte 1. Otherwise a byte is one pixel, inked from half strength up.
            const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                ? (bits[column / 8] >> (7 - column % 8) & 1) != 0
                                : bits[column] >= 128;
            if (on) cell[y * font.cell_w + x] = 1;
        }
    }
}

} // namespace

const std::string& font_error() {
    return font_error_state.latest;
}

std::optional<BitmapFont> load_bitmap_font(std::string_view path, int cell_w, int cell_h) {
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) return failed("no font library"), std::nullopt;
    // Declared before the face, so it is destroyed after it. Freeing the library first would take
    // the face along, and the face would then be released twice.
    const std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library(raw_library);

    FT_Face raw_face = nullptr;
    if (FT_New_Face(raw_library, std::string(path).c_str(), 0, &raw_face) != 0)
        return failed("not a font file"), std::nullopt;
    const std::unique_ptr<FT_FaceRec_, FaceDeleter> face(raw_face);

    // Raster fonts map their code page through a table that is not chosen by default.
    if (!raw_face->charmap && raw_face->num_charmaps > 0)
        FT_Set_Charmap(raw_face, raw_face->charmaps[0]);
    int ascent = 0;
    if (raw_face->num_fixed_sizes > 0) {
        if (FT_Select_Size(raw_face, 0) != 0) return failed("unusable size"), std::nullopt;
        // Only a size not asked for is filled in. A size the caller gave changes the cell and not
        // the glyphs, which are clipped to it.
        if (cell_w <= 0) cell_w = raw_face->available_sizes[0].width;
        if (cell_h <= 0) cell_h = raw_face->available_sizes[0].height;
    } else {
        // A scalable font: make it as tall as the cell.
        const int height = cell_h > 0 ? cell_h : 16;
        if (FT_Set_Pixel_Sizes(raw_face, 0, static_cast<FT_UInt>(height)) != 0)
            return failed("unusable size"), std::nullopt;
        if (cell_h <= 0) cell_h = height;
        // FreeType metrics are in 64ths of a pixel: 640 >> 6 is 10 pixels.
        if (cell_w <= 0) cell_w = static_cast<int>(raw_face->size->metrics.max_advance >> 6);
    }
    ascent = static_cast<int>(raw_face->size->metrics.ascender >> 6);
    if (cell_w <= 0 || cell_h <= 0) return failed("no cell size"), std::nullopt;

    BitmapFont font;
    font.cell_w = cell_w;
    font.cell_h = cell_h;
    font.ink.assign(static_cast<std::size_t>(FONT_CHARACTERS) * cell_w * cell_h, 0);
    for (unsigned ch = 0; ch < FONT_CHARACTERS; ++ch) copy_glyph(raw_face, ch, ascent, font);
    return font;
}

void reset_font_state() {
    font_error_state = {};
}

} // namespace platform
