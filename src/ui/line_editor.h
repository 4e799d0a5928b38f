// Editing one line of text in place on the screen: cursor and word keys, two histories with a
// search, the chat modes with their prompts, and the clipboard.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int HISTORY_LINES = 2000;
inline constexpr std::size_t HISTORY_LINE_MAX = 255;

struct LineHistory {
    std::array<std::string, HISTORY_LINES> lines;
    /// The slot the next line takes; once the ring has wrapped, also the oldest line.
    int count = 0;
    bool wrapped = false;

    int in_use() const { return wrapped ? HISTORY_LINES : count; }
    /// The slot of the line of this age, 0 the newest.
    int slot_of_age(int age) const { return (count - 1 - age + 2 * HISTORY_LINES) % HISTORY_LINES; }
    /// Stores a line as the newest, taking an equal one out first.
    void store(std::string_view line);
    void clear();
};

inline constexpr int HISTORY_MIN_FIELD = 20;

enum ChatMode : std::uint8_t { CHAT_NORMAL, CHAT_PARTY, CHAT_FLOOR, CHAT_GUILD };
struct LineEditorState {
    /// Typed chat lines.
    LineHistory chat_history;
    /// The answers of every other field of 20 characters or more that is not masked.
    LineHistory line_history;
    std::uint8_t chat_mode = CHAT_NORMAL;
};
inline LineEditorState line_editor_state;
inline auto& chat_history = line_editor_state.chat_history;
inline auto& line_history = line_editor_state.line_history;
inline auto& chat_mode = line_editor_state.chat_mode;

enum InputFlags { INPUT_PLAIN = 0, INPUT_MASKED = 1, INPUT_CHAT = 2 };
/// The chat line may carry this much more: the mode's prefix.
inline constexpr int CHAT_PREFIX_LENGTH = 2;
inline constexpr int INPUT_LINE_MAX = 255;

/// Edits the buffer at the cursor, at most `length` characters. False on ESC, which leaves the
/// buffer empty. A masked field offers its content as a default that Enter alone keeps.
bool input_line(std::string& buffer, int length, int flags);

/// The chat line's prompt for the current mode, on the top line.
void draw_chat_prompt();

/// Everything above as at start-up.
inline void reset_line_editor_state() {
    line_editor_state = {};
}
