/*
 * Checks the terminal's key queue and its stack of saved screens. Each test builds a
 * `PaintRecorder`, whose terminal the `Term_` functions then act on and which notes the calls made
 * to its hooks until `take` hands them over. Keys are queued at the back or requeued at the front,
 * and reading them may ask the window system for events. Screens are saved and restored in
 * last-in, first-out order, up to a fixed depth.
 */
#include "common/term.h"

#include "support/paint_recorder.h"

#include <gtest/gtest.h>

namespace {

char first_cell() {
    return static_cast<char>(Term_get_cell(0, 0)->ch);
}

} // namespace

TEST(TermKeys, KeysComeInTheOrderQueuedAndRequeuedOnesFirst) {
    PaintRecorder recorder(10, 2);
    for (const char key : std::string_view("abc")) Term_queue_key(key);
    // 0 is what a poll returns when there is no key, so it cannot be queued as one; the reading
    // loop below relies on it to stop.
    EXPECT_EQ(Term_queue_key(0), -1);
    Term_requeue_string("xyz");
    // Requeued last, so read first; the string requeued before it keeps its own order.
    Term_requeue_key('!');

    std::string keys;
    while (const Key key = Term_read_key(KeyWait::poll)) keys += key;
    EXPECT_EQ(keys, "!xyzabc");
}

TEST(TermKeys, PeekingLeavesTheKeyAndAnEmptyPollAsksForEventsOnce) {
    PaintRecorder recorder(10, 2);
    EXPECT_EQ(Term_read_key(KeyWait::poll), 0);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"action 9 0", "action 1 0"}));

    Term_queue_key('q');
    EXPECT_EQ(Term_read_key(KeyWait::poll, KeyUse::peek), 'q');
    EXPECT_EQ(Term_read_key(KeyWait::poll, KeyUse::peek), 'q');
    EXPECT_EQ(Term_read_key(KeyWait::block), 'q');

    recorder.term.no_idle_work = true;
    // Drops what was recorded so far, so that the next comparison covers only the flush and the
    // poll.
    recorder.take();
    Term_flush_keys();
    EXPECT_EQ(Term_read_key(KeyWait::poll), 0);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"action 2 0", "action 1 0"}));
}

TEST(TermKeys, AFlushOfTheQueueLeavesTheKeysTheWindowSystemHolds) {
    PaintRecorder recorder(10, 2);
    recorder.term.no_idle_work = true;
    // The window system holds one key until its events are next handled.
    static bool held;
    recorder.term.action_hook = [](TermAction action, int) {
        if (held && (action == TERM_ACTION_FLUSH || action == TERM_ACTION_EVENT)) {
            held = false;
            Term_queue_key('b');
        }
        return 0;
    };
    held = true;
    Term_queue_key('a');
    Term_flush_keys();
    // The flush makes the window system hand over 'b' as well, and both keys are discarded.
    EXPECT_EQ(Term_read_key(KeyWait::poll), 0) << "a whole flush keeps nothing";

    held = true;
    Term_queue_key('a');
    Term_flush_queued_keys();
    // Only 'a' was dropped; the poll finds the queue empty, asks for events and so receives 'b'.
    EXPECT_EQ(Term_read_key(KeyWait::poll), 'b');
    EXPECT_EQ(Term_read_key(KeyWait::poll), 0);
}

TEST(TermKeys, BlockingReadWaitsForWindowEvents) {
    PaintRecorder recorder(10, 2);
    recorder.term.action_hook = [](TermAction action, int value) {
        static int waits = 0;
        // The count rises only for event requests with value 1, and the key arrives on the third,
        // so a read that gave up earlier would fail.
        if (action == TERM_ACTION_EVENT && value == 1 && ++waits == 3) Term_queue_key('k');
        return 0;
    };
    EXPECT_EQ(Term_read_key(KeyWait::block), 'k');
}

TEST(TermKeys, RecordingKeepsAtMost159Keys) {
    PaintRecorder recorder(10, 2);
    macro_recording = true;
    macro_record_buffer = std::string(158, 'a');
    Term_queue_key('b');
    Term_queue_key('c');
    Term_read_key(KeyWait::poll);
    Term_read_key(KeyWait::poll, KeyUse::peek);
    Term_read_key(KeyWait::poll);
    macro_recording = false;
    // Keys are recorded when they are read, not when queued or peeked at. 'b' brings the 158
    // characters to 159, and 'c' no longer fits.
    EXPECT_EQ(macro_record_buffer, std::string(158, 'a') + 'b');
}

TEST(SavedScreens, AFifthSaveKeepsNothing) {
    PaintRecorder recorder(10, 2);
    for (const char c : std::string_view("12345")) {
        Term_putch(0, 0, TERM_WHITE, c);
        Term_save_screen();
    }
    EXPECT_EQ(screen_save_depth, MAX_SAVED_SCREENS);

    std::string restored;
    for (int i = 0; i < 5; ++i) {
        Term_restore_screen();
        restored += first_cell();
    }
    // The save made with '5' on screen was not kept, so the first restore brings back '4'. The
    // fifth finds the stack empty and leaves the '1' standing.
    EXPECT_EQ(restored, "43211");
    EXPECT_EQ(screen_save_depth, 0);
}

TEST(SavedScreens, ReloadKeepsTheCopyAndSwapTwiceChangesNothing) {
    PaintRecorder recorder(10, 2);
    Term_putch(0, 0, TERM_WHITE, 'g');
    Term_save_screen();
    Term_putch(0, 0, TERM_WHITE, 'm');
    Term_reload_screen();
    EXPECT_EQ(first_cell(), 'g');
    EXPECT_EQ(screen_save_depth, 1);

    Term_putch(0, 0, TERM_WHITE, 'm');
    // The swap exchanges screen and copy, so the 'm' now lies in slot 0 and a second swap brings
    // it back.
    EXPECT_EQ(Term_swap_saved_screen(0), 0);
    EXPECT_EQ(first_cell(), 'g');
    Term_swap_saved_screen(0);
    EXPECT_EQ(first_cell(), 'm');
    // Only one screen is saved, so slot 2 has nothing to swap and the call reports 1.
    EXPECT_EQ(Term_swap_saved_screen(2), 1);
    EXPECT_EQ(Term_swap_saved_screen(-1), 1);
    Term_restore_screen();
}

TEST(SavedScreens, GuardsNestBeyondTheStack) {
    PaintRecorder recorder(10, 2);
    Term_putch(0, 0, TERM_WHITE, '0');
    {
        const SavedScreen a, b, c, d;
        Term_putch(0, 0, TERM_WHITE, '4');
        {
            const SavedScreen e;
            Term_putch(0, 0, TERM_WHITE, '5');
        }
        // The fifth kept nothing, so the fourth's copy comes back and stays saved.
        EXPECT_EQ(first_cell(), '0');
        // The fifth guard must remember that it saved nothing; taking a copy off the stack anyway
        // would leave 3 here and unbalance the outer guards.
        EXPECT_EQ(screen_save_depth, 4);
    }
    EXPECT_EQ(first_cell(), '0');
    EXPECT_EQ(screen_save_depth, 0);
}
