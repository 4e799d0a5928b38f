// What every fuzz target shares: the program wired as it starts, its folders in a temporary tree,
// a main window without a screen whose key waits are answered from the input, the connection's
// buffers without a socket, and a clock that only the program's sleeps move on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

/// Wires the layers, stops the clock, points every folder into a new temporary tree, makes the
/// main window and the socket buffers. Safe to call more than once.
void start_program();

/// The keys that the next key waits receive, one a wait. Once they run out every wait gets
/// Escape; a wait that Escape cannot end for a long time aborts, as a hang would.
void script_keys(std::string_view keys);

/// Moves the next scripted key into the key queue: false when none is left.
bool queue_next_key();

/// Forgets the character, the messages and the unsent and unread bytes, as a new login does.
void begin_input();

/// Splits the input at its first byte: that many bytes (at most what there is) come first.
struct Split {
    std::string_view head, rest;
};
Split split_by_length_byte(std::span<const std::uint8_t> input);

/// The rest of the input as text.
std::string_view as_text(std::span<const std::uint8_t> input);

} // namespace fuzz
