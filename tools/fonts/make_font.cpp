// Builds one of the program's bitmap fonts from a font of the system: every character of the
// Windows-1252 code page, centred in a cell of the size asked for, with solid blocks at the
// codes that pref files use for walls, written as a raster font resource (".FON").
//
//     make_font SOURCE WIDTH HEIGHT FACE OUTPUT

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int CHARACTERS = 256;
constexpr std::array<int, 4> SOLID_CODES = {1, 2, 31, 127};

/// Windows-1252 from 0x80 to 0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> cp1252_high = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t unicode_of(int code) {
    if (code >= 0x80 && code < 0xA0) return cp1252_high[code - 0x80];
    return code < 32 ? 0 : static_cast<char32_t>(code);
}

struct Glyphs {
    int w, h;
    std::vector<std::uint8_t> ink; // CHARACTERS cells, row by row

    std::uint8_t& at(int ch, int x, int y) { return ink[(ch * h + y) * w + x]; }
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "make_font: %s\n", why.c_str());
    std::exit(1);
}

Glyphs render(const char* source, int w, int h) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) fail("no font library");
    if (FT_New_Face(library, source, 0, &face) != 0) fail(std::string("cannot read ") + source);
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);

    const int source_h = static_cast<int>(face->size->metrics.height >> 6);
    const int source_w = static_cast<int>(face->size->metrics.max_advance >> 6);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int left = (w - source_w) / 2, top = (h - source_h) / 2;

    Glyphs glyphs{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(CHARACTERS) * w * h)};
    for (int ch = 0; ch < CHARACTERS; ++ch) {
        const char32_t code = unicode_of(ch);
        const FT_UInt index = code ? FT_Get_Char_Index(face, code) : 0;
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = left + face->glyph->bitmap_left + static_cast<int>(column);
                const int y = top + ascent - face->glyph->bitmap_top + static_cast<int>(row);
                const unsigned char* bits = bitmap.buffer + row * bitmap.pitch;
                if (x >= 0 && x < w && y >= 0 && y < h &&
                    (bits[column / 8] >> (7 - column % 8) & 1))
                    glyphs.at(ch, x, y) = 1;
            }
    }
    for (const int ch : SOLID_CODES)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) glyphs.at(ch, x, y) = 1;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return glyphs;
}

class Writer {
public:
    void byte(int v) { data.push_back(static_cast<std::uint8_t>(v)); }
    void word(int v) { byte(v & 0xFF), byte(v >> 8 & 0xFF); }
    void dword(long v) {
        word(static_cast<int>(v & 0xFFFF)), word(static_cast<int>(v >> 16 & 0xFFFF));
    }
    void text(const std::string& s, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) byte(i < s.size() ? s[i] : 0);
    }
    void put_word(std::size_t at, int v) {
        data[at] = static_cast<std::uint8_t>(v & 0xFF);
        data[at + 1] = static_cast<std::uint8_t>(v >> 8 & 0xFF);
    }
    void put_dword(std::size_t at, long v) {
        put_word(at, static_cast<int>(v & 0xFFFF));
        put_word(at + 2, static_cast<int>(v >> 16 & 0xFFFF));
    }
    std::vector<std::uint8_t> data;
};

/// The version 2 layout: a fixed header, a table of widths and offsets, the glyphs column strip
/// by column strip, and the face name.
std::vector<std::uint8_t> raster_font(Glyphs& glyphs, const std::string& face_name) {
    constexpr int HEADER_SIZE = 118, DPI = 96, ANSI_CHARSET = 0, FIXED_PITCH_MODERN = 0x30;
    const int w = glyphs.w, h = glyphs.h, strips = (w + 7) / 8;
    const int table_size = (CHARACTERS + 1) * 4;
    const int glyph_size = strips * h;

    Writer out;
    out.word(0x200);
    const std::size_t size_at = out.data.size();
    out.dword(0);
    out.text("Made from fonts of the X Window System; see the licences beside it.", 60);
    out.word(0);                  // raster
    out.word(h * 72 / DPI);       // points
    out.word(DPI), out.word(DPI); // vertical and horizontal resolution
    out.word(h - h / 5);          // ascent, roughly: only the cell matters here
    out.word(0), out.word(0);     // internal and external leading
    out.byte(0), out.byte(0), out.byte(0);
    out.word(400); // weight
    out.byte(ANSI_CHARSET);
    out.word(w), out.word(h); // pixel width and height: a fixed pitch
    out.byte(FIXED_PITCH_MODERN);
    out.word(w), out.word(w); // average and largest width
    out.byte(0), out.byte(CHARACTERS - 1), out.byte(0), out.byte(' ');
    out.word(strips * 2); // bytes per row of the whole bitmap, rounded to words
    out.dword(0);         // no device name
    const std::size_t face_at = out.data.size();
    out.dword(0);
    out.dword(0);
    const std::size_t bits_at = out.data.size();
    out.dword(0);
    out.byte(0);
    if (out.data.size() != HEADER_SIZE) fail("header size");

    const int first_glyph = HEADER_SIZE + table_size;
    for (int ch = 0; ch <= CHARACTERS; ++ch) {
        out.word(ch < CHARACTERS ? w : 0);
        out.word(first_glyph + std::min(ch, CHARACTERS - 1) * glyph_size);
    }
    out.put_dword(bits_at, first_glyph);
    for (int ch = 0; ch < CHARACTERS; ++ch)
        for (int strip = 0; strip < strips; ++strip)
            for (int y = 0; y < h; ++y) {
                int bits = 0;
                for (int b = 0; b < 8; ++b) {
                    const int x = strip * 8 + b;
                    if (x < w && glyphs.at(ch, x, y)) bits |= 0x80 >> b;
                }
                out.byte(bits);
            }
    out.put_dword(face_at, static_cast<long>(out.data.size()));
    out.text(face_name, face_name.size() + 1);
    out.put_dword(size_at, static_cast<long>(out.data.size()));
    if (out.data.size() > 0xFFFF) fail("font too large for its format");
    return out.data;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) fail("usage: make_font SOURCE WIDTH HEIGHT FACE OUTPUT");
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
    if (w < 1 || w > 32 || h < 1 || h > 64) fail("cell size out of range");
    Glyphs glyphs = render(argv[1], w, h);
    const auto data = raster_font(glyphs, argv[4]);
    std::ofstream file(argv[5], std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()),
               static_cast<std::streamsize>(data.size()));
    if (!file.flush()) fail(std::string("cannot write ") + argv[5]);
    return 0;
}
