// The password scrambler. The game server defines it, and undoes it with the same key (a build
// setting): each byte is exclusive-or'd with the key's byte at its position, except where that
// would give a NUL, and a NUL stays a NUL. So the scrambler is its own inverse and never changes
// the length of a text.
#pragma once

#include <span>
#include <string>
#include <string_view>

/// Scrambles in place, or unscrambles what was scrambled; nothing for servers that take plain
/// passwords.
void scramble_buffer(std::span<char> text);
void scramble_buffer(std::string& text);

/// The transform itself, with any key, whatever the server.
void scramble_with_key(std::span<char> text, std::string_view key);
