/*
 * Converts text on its way to and from SDL's clipboard. Both public functions need SDL's video
 * subsystem to be running, and otherwise report failure without touching the clipboard.
 */
#include "platform/clipboard.h"

#include <SDL.h>

namespace platform {

namespace {

// The client's text is single bytes; the clipboard speaks UTF-8. Bytes map to the first 256 code
// points, and a character beyond them becomes '?'.

std::string to_utf8(std::string_view text) {
    std::string utf8;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) utf8 += c;
        else {
            // Two bytes hold any value up to 0xFF: 0xE9 becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

std::string from_utf8(std::string_view utf8) {
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the whole sequence, so a three-byte character is
        // stepped over at once and yields a single '?'.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (length == 1) text += utf8[i];
        else if (length == 2 && i + 1 < utf8.size()) {
            const unsigned point =
                ((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
            text += point < 0x100 ? static_cast<char>(point) : '?';
        } else text += '?';
        i += length;
    }
    return text;
}

} // namespace

bool clipboard_set_text(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(to_utf8(text).c_str()) == 0;
}

std::optional<std::string> clipboard_text() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return std::nullopt;
    char* const utf8 = SDL_GetClipboardText();
    if (!utf8) return std::nullopt;
    // Copied first, because SDL hands over a buffer that the caller must free.
    std::string text = from_utf8(utf8);
    SDL_free(utf8);
    if (text.empty()) return std::nullopt;
    return text;
}

} // namespace platform
