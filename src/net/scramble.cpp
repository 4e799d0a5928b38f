/*
 * Exclusive-ors a text in place with a repeating key; the scramble_buffer overloads use the
 * configured key and do nothing below protocol 2.
 */
#include "net/scramble.h"

#include "common/settings.h"
#include "state/server.h"

namespace {
constexpr int SCRAMBLING_PROTOCOL = 2;
}

void scramble_with_key(std::span<char> text, std::string_view key) {
    // An empty key has to leave here, since the modulo below would divide by zero.
    if (key.empty()) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char scrambled = static_cast<char>(text[i] ^ key[i % key.size()]);
        // A NUL stays, and none is made: that byte is its own image.
        if (text[i] != '\0' && scrambled != '\0') text[i] = scrambled;
    }
}

void scramble_buffer(std::span<char> text) {
    if (server_protocol < SCRAMBLING_PROTOCOL) return;
    scramble_with_key(text, settings::password_scramble_key);
}

void scramble_buffer(std::string& text) {
    scramble_buffer(std::span<char>(text));
}
