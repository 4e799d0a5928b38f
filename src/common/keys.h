// The bytes of the key stream.
#pragma once

/// A key is one byte; 0 means that there is none.
using Key = char;

constexpr Key ctrl(char letter) {
    return static_cast<Key>(letter & 0x1F);
}

inline constexpr Key KEY_BACKSPACE = '\b';
inline constexpr Key KEY_TAB = '\t';
inline constexpr Key KEY_ENTER = '\r';
inline constexpr Key ESCAPE = 27;
inline constexpr Key KEY_DELETE = 127;

/// What a key wait answers when a pager has asked to be woken.
inline constexpr Key KEY_WAKE = 1;
/// Opens and closes a stretch of keys that no macro expands.
inline constexpr Key LITERAL_BRACKET_KEY = 28;
/// Follows every macro action in the queue.
inline constexpr Key MACRO_END_KEY = 29;
/// In a playing macro, a delay in tenths of a second: four digits follow the long one, two the
/// short one.
inline constexpr Key DELAY_KEY_LONG = 30;
inline constexpr Key DELAY_KEY_SHORT = '`';
/// Starts a special key: 'C', 'S' and 'A' for held modifiers, 'x', the scan code in hex, Enter.
inline constexpr Key SPECIAL_KEY_PREFIX = 31;

// What the cursor keys become inside the line editor.
inline constexpr Key KEY_EDIT_RIGHT = 128;
inline constexpr Key KEY_EDIT_LEFT = 129;
inline constexpr Key KEY_EDIT_END = 130;
inline constexpr Key KEY_EDIT_START = 131;
inline constexpr Key KEY_EDIT_DELETE = 132;
