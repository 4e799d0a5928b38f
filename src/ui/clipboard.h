// Copying a line to the clipboard, or only the web address in it, and pasting clipboard text into
// the line editor.
#pragma once

#include "platform/clipboard.h"

#include <optional>
#include <string>
#include <string_view>

/// The system clipboard. Tests put their own in its place.
struct ClipboardAccess {
    bool (*put)(std::string_view text);
    std::optional<std::string> (*get)();
};
struct ClipboardState {
    ClipboardAccess clipboard{platform::clipboard_set_text, platform::clipboard_text};
    /// The text copied last, so that copying it again takes only its web address.
    std::string last_clipboard_text;
};
inline ClipboardState clipboard_state;
inline ClipboardAccess& clipboard = clipboard_state.clipboard;
inline std::string& last_clipboard_text = clipboard_state.last_clipboard_text;

/// Colour codes, message marks and brace codes removed, so the text reads as it is shown.
std::string clean_for_clipboard(std::string_view text);
/// The web address in a text, or the whole text when it holds none.
std::string clipboard_address(std::string_view cleaned);

/// Copying the same line twice takes only its web address the second time.
void copy_to_clipboard(std::string_view text);

inline constexpr std::size_t PASTE_MAX = 223;
/// The clipboard's text escaped for the line: '{' doubled, control bytes dropped and, when asked,
/// the colons near the start doubled so that they do not read as a chat target.
std::optional<std::string> paste_from_clipboard(bool double_colons);

/// Everything above as at start-up.
inline void reset_clipboard_state() {
    clipboard_state = {};
}
