// The four message logs: rings of messages over rings of text, read back by age. A message that
// repeats a recent one shares its text instead of taking room twice.
#pragma once

#include "state/session.h"
#include "state/windows.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int MESSAGE_SLOTS = 8192;
inline constexpr int MESSAGE_TEXT_SIZE = 0x3FFFF;
/// Longer texts are not stored.
inline constexpr std::size_t MESSAGE_MAX_LENGTH = 65534;

/// Memory that starts as zeros without being written: the system hands out large blocks zeroed, so
/// the rings take room only as far as messages have filled them.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* memory = std::calloc(n, sizeof(T))) return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t) { std::free(memory); }
    /// A new element is already zero.
    template <class U>
    void construct(U*) {}
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedAllocator&) const = default;
};

template <class T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;

struct message_log_type {
    /// The window content is asked for whenever a message arrives; the gate says whether a repeat
    /// may share the text of an earlier message right now.
    explicit message_log_type(
        std::uint32_t window_bit, bool (*sharing_allowed)() = [] { return true; })
        : window_bit(window_bit), sharing_allowed(sharing_allowed) {}

    ZeroedVector<char> text_ring = ZeroedVector<char>(MESSAGE_TEXT_SIZE);
    ZeroedVector<std::int32_t> slot_offsets = ZeroedVector<std::int32_t>(MESSAGE_SLOTS);
    std::int32_t text_tail = MESSAGE_TEXT_SIZE;
    std::int32_t text_head = 0;
    std::int32_t last_slot = 0;
    std::int32_t next_slot = 0;

    std::uint32_t window_bit;
    bool (*sharing_allowed)();

    void add(std::string_view text);
    /// Empty outside the log. Valid until later messages overwrite the bytes.
    std::string_view get(int age) const;
    int count() const;
    /// The text ring offset of a message, or -1: how a test sees that two messages share a text.
    std::int32_t offset_of(int age) const;

private:
    bool share_recent(std::string_view text);
    void make_room(std::int32_t needed);
    void take_slot(std::int32_t offset);
};

struct MessageLogState {
    /// Every message shown, and every text added directly. While the game is not running it answers
    /// as if empty, though it keeps storing.
    message_log_type message_log_main{PW_MESSAGE, [] { return in_game; }};
    message_log_type message_log_chat{PW_CHAT};
    message_log_type message_log_nonchat{PW_NONCHAT};
    message_log_type message_log_important{PW_MESSAGE};
};
inline MessageLogState message_log_state;

inline message_log_type& message_log_main = message_log_state.message_log_main;
inline message_log_type& message_log_chat = message_log_state.message_log_chat;
inline message_log_type& message_log_nonchat = message_log_state.message_log_nonchat;
inline message_log_type& message_log_important = message_log_state.message_log_important;

void message_add(std::string_view text);
void message_add_chat(std::string_view text);
void message_add_nonchat(std::string_view text);
void message_add_important(std::string_view text);

std::string_view message_get(int age);
std::string_view message_get_chat(int age);
std::string_view message_get_nonchat(int age);
std::string_view message_get_important(int age);

int message_count();
int message_count_chat();
int message_count_nonchat();
int message_count_important();

/// Everything above as at start-up.
inline void reset_message_log_state() {
    message_log_state = {};
}
