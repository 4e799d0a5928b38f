// The terminal's key queue.

#include "common/term.h"

#include "common/upcalls.h"

#include <ranges>

namespace {

constexpr int WAIT_FOR_EVENT = 1;
constexpr int POLL_EVENTS = 0;

// Keys beyond MAX_RECORDED_KEYS are left out of the macro but still reach the reader.
void record(Key key) {
    if (macro_recording && macro_record_buffer.size() < MAX_RECORDED_KEYS)
        macro_record_buffer += key;
}

} // namespace

int Term_queue_key(Key key) {
    // 0 cannot be queued, because Term_read_key() returns it to say that no key is waiting.
    if (key == 0) return -1;
    if (!active_term) return 0;
    active_term->key_queue.push_back(key);
    return 0;
}

int Term_requeue_key(Key key) {
    if (key == 0) return -1;
    if (!active_term) return 0;
    active_term->key_queue.push_front(key);
    return 0;
}

void Term_requeue_string(std::string_view keys) {
    if (!active_term) return;
    KeyQueue& queue = active_term->key_queue;
    // Works from the last key to the first, since each push_front() lands ahead of the one before:
    // for "ab", b goes in and then a, so a is read first.
    for (const Key key : std::views::reverse(keys))
        if (key != 0) queue.push_front(key);
}

Key Term_read_key(KeyWait wait, KeyUse use) {
    if (!active_term->no_idle_work) {
        upcalls.refresh_mirror_window();
        Term_action(TERM_ACTION_IDLE);
    }

    // The front end queues keys while it handles window events, perhaps into another terminal
    // when the player has switched windows: the queue is looked up afresh each time.
    if (wait == KeyWait::block) {
        while (active_term->key_queue.empty()) Term_action(TERM_ACTION_EVENT, WAIT_FOR_EVENT);
    } else if (active_term->key_queue.empty()) {
        Term_action(TERM_ACTION_EVENT, POLL_EVENTS);
        if (active_term->key_queue.empty()) return 0;
    }

    KeyQueue& queue = active_term->key_queue;
    const Key key = queue.front();
    // A key that is only looked at stays in the queue and out of the macro, so it is recorded
    // once, when it is taken.
    if (use == KeyUse::take) {
        queue.pop_front();
        record(key);
    }
    return key;
}

void Term_flush_keys() {
    // The action comes before the clearing, so keys that it queues here are dropped too.
    Term_action(TERM_ACTION_FLUSH);
    if (active_term) active_term->key_queue.clear();
}

void Term_flush_queued_keys() {
    if (active_term) active_term->key_queue.clear();
}
