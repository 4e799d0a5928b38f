/*
 * Keeps each log in two rings, one of text bytes and one of slots that hold the offset of a text.
 * Adding cuts the text at a NUL, may point a new slot at an equal recent text, and otherwise
 * clears room and copies it in. Reading goes from an age to a slot to an offset. Old messages fall
 * out when either ring runs short.
 */
#include "state/message_log.h"

#include "state/player.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t SHARE_DISTANCE_LIMIT = 131071;
constexpr int SHARE_SEARCH_MAX = 256;
constexpr int SHARE_SEARCH_FULL_AT = 1027;

std::int32_t next_of(std::int32_t slot) {
    return slot + 1 == MESSAGE_SLOTS ? 0 : slot + 1;
}

} // namespace

// `last_slot` is the oldest message and `next_slot` the one to fill; equal means empty, so at most
// `MESSAGE_SLOTS - 1` are held.
int message_log_type::count() const {
    const int held = next_slot - last_slot;
    return held < 0 ? held + MESSAGE_SLOTS : held;
}

std::int32_t message_log_type::offset_of(int age) const {
    if (age < 0 || age >= count()) return -1;
    return slot_offsets[(next_slot - 1 - age + MESSAGE_SLOTS) % MESSAGE_SLOTS];
}

// The view points into the ring, so later additions can overwrite it.
std::string_view message_log_type::get(int age) const {
    const std::int32_t offset = offset_of(age);
    if (offset < 0) return {};
    // Each text ends with a NUL inside the ring.
    return std::string_view(&text_ring[offset]);
}

bool message_log_type::share_recent(std::string_view text) {
    const int held = count();
    // Under 4 messages nothing is shared; 400 held allow 100 misses.
    const int limit = held > SHARE_SEARCH_FULL_AT ? SHARE_SEARCH_MAX : held / 4;
    if (limit == 0) return false;

    int rejected = 0;
    for (std::int32_t slot = next_slot == 0 ? MESSAGE_SLOTS - 1 : next_slot - 1;
         slot != last_slot && rejected < limit; slot = slot == 0 ? MESSAGE_SLOTS - 1 : slot - 1) {
        const std::int32_t offset = slot_offsets[slot];
        const std::int32_t distance = (text_head + MESSAGE_TEXT_SIZE - offset) % MESSAGE_TEXT_SIZE;
        if (distance > SHARE_DISTANCE_LIMIT || std::string_view(&text_ring[offset]) != text) {
            ++rejected;
            continue;
        }
        take_slot(offset);
        return true;
    }
    return false;
}

void message_log_type::make_room(std::int32_t needed) {
    if (text_head + needed >= MESSAGE_TEXT_SIZE) {
        // The rest of the ring is abandoned, with the messages that start there.
        for (std::int32_t slot = last_slot; slot != next_slot; slot = next_of(slot)) {
            // Shared texts put offsets out of order, so the scan visits every slot. Dropping one
            // drops all the older ones too.
            if (slot_offsets[slot] >= text_head) last_slot = next_of(slot);
        }
        if (text_tail >= text_head) text_tail = 0;
        text_head = 0;
    }
    if (text_head + needed > text_tail) {
        // The tail moves on to just past a NUL so that no text is left half overwritten: 106
        // becomes 110 if the cut text's NUL is at 109.
        text_tail = text_head + needed;
        while (text_tail < MESSAGE_TEXT_SIZE && text_ring[text_tail - 1] != '\0') ++text_tail;
        for (std::int32_t slot = last_slot; slot != next_slot; slot = next_of(slot)) {
            const std::int32_t offset = slot_offsets[slot];
            if (offset >= text_head && offset < text_tail) last_slot = next_of(slot);
        }
    }
}

void message_log_type::take_slot(std::int32_t offset) {
    slot_offsets[next_slot] = offset;
    next_slot = next_of(next_slot);
    // A full ring gives up its oldest message, since equal indexes would read as empty.
    if (next_slot == last_slot) last_slot = next_of(last_slot);
    player_ptr->window |= window_bit;
}

void message_log_type::add(std::string_view text) {
    // Too long a text is dropped whole, measured before the cut at a NUL.
    if (text.size() > MESSAGE_MAX_LENGTH) return;
    // A stored text ends at its first NUL.
    text = text.substr(0, std::min(text.size(), text.find('\0')));
    if (sharing_allowed() && share_recent(text)) return;

    const auto n = static_cast<std::int32_t>(text.size());
    make_room(n + 1);
    // Read after `make_room`, which may have set the head back to 0.
    const std::int32_t offset = text_head;
    std::memcpy(&text_ring[offset], text.data(), text.size());
    text_ring[offset + n] = '\0';
    text_head += n + 1;
    take_slot(offset);
}

void message_add(std::string_view text) {
    message_log_main.add(text);
}
void message_add_chat(std::string_view text) {
    message_log_chat.add(text);
}
void message_add_nonchat(std::string_view text) {
    message_log_nonchat.add(text);
}
void message_add_important(std::string_view text) {
    message_log_important.add(text);
}

std::string_view message_get(int age) {
    return in_game ? message_log_main.get(age) : std::string_view();
}
std::string_view message_get_chat(int age) {
    return message_log_chat.get(age);
}
std::string_view message_get_nonchat(int age) {
    return message_log_nonchat.get(age);
}
std::string_view message_get_important(int age) {
    return message_log_important.get(age);
}

// While `in_game` is false the main log reads as empty, though additions still go in;
// `message_get` has the same gate.
int message_count() {
    return in_game ? message_log_main.count() : 0;
}
int message_count_chat() {
    return message_log_chat.count();
}
int message_count_nonchat() {
    return message_log_nonchat.count();
}
int message_count_important() {
    return message_log_important.count();
}
