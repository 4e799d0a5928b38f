/*
 * Builds the sentence for an item on the floor and prints it in pieces of at most 79 characters of
 * text. piece_length picks each break. The dimming prefix is part of the sentence, so the first
 * piece carries it already, and each later piece gets it again after a leading blank.
 */
#include "screens/floor_item.h"

#include "common/format.h"
#include "ui/messages.h"

#include <string>

namespace {

constexpr std::size_t LINE_MAX = 79;
constexpr std::size_t BREAK_FROM = 78, BREAK_DOWN_TO = 70;
constexpr std::string_view KEEP_WITH_NEXT = "!(*+-[^_{~";

bool is_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The length of the piece to print: it ends at a blank or punctuation that belongs to no word.
std::size_t piece_length(std::string_view s) {
    // Needs more than LINE_MAX characters, since s[i + 1] reads index 79 at the start. With a word
    // at 74 to 82, i backs up to the blank at 73 and the piece is 74 long. Without a break down to
    // 70 the text is cut at 79.
    std::size_t i = BREAK_FROM;
    while (i >= BREAK_DOWN_TO && is_letter(s[i]) && s[i + 1] >= 'a' && s[i + 1] <= 'z') --i;
    while (i >= BREAK_DOWN_TO && KEEP_WITH_NEXT.find(s[i]) != std::string_view::npos) --i;
    return i < BREAK_DOWN_TO ? LINE_MAX : i + 1;
}

} // namespace

void show_floor_item(std::string_view name, bool dimmed, bool felt, bool pile) {
    const std::string_view on_pile = pile ? " on a pile" : "";
    // The literal is split because 'D' is a hex digit and would be read as part of the escape.
    const std::string prefix = dimmed ? "\xff"
                                        "D"
                                      : "";
    std::string sentence = felt ? format_str("You feel %s%s here.", name, on_pile)
                                : format_str("You see %s%s.", name, on_pile);
    sentence.insert(0, prefix);
    std::string_view rest = sentence;
    bool first = true;
    while (rest.size() > LINE_MAX) {
        const std::size_t n = piece_length(rest);
        const std::string piece(rest.substr(0, n));
        if (first) c_msg_format("%s%s", std::string_view(), piece);
        else c_msg_format(" %s%s", prefix, piece);
        first = false;
        rest.remove_prefix(n);
    }
    if (first) c_msg_format("%s%s", std::string_view(), std::string(rest));
    else c_msg_format(" %s%s", prefix, std::string(rest));
}
