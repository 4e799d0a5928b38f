/*
 * Sets up a main terminal and a smaller one for window 1, and checks what mirror_main_screen()
 * copies between them. The fixture draws a message line, a sidebar beside a map, and a status
 * line, so the mirror's rows show what became of each part. Nothing is copied until
 * window_flags[1] holds PW_MINIMAP.
 */
#include "state/mirror_window.h"

#include "common/upcalls.h"

#include "state/session.h"
#include "state/windows.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

namespace {

struct MirrorFixture : testing::Test {
    void SetUp() override {
        Term_putstr(0, 0, -1, TERM_WHITE, "a message on the top line");
        for (int y = 1; y < 23; ++y) Term_putstr(0, y, -1, TERM_WHITE, "SIDEBAR      ....#....@");
        Term_putstr(0, 23, -1, TERM_WHITE, "status line");
        in_game = true;
    }
    void TearDown() override {
        window_flags = {};
        in_game = false;
    }

    TestTerminal main;
    TestTerminal mirror{40, 10, 1};
};

} // namespace

TEST_F(MirrorFixture, NothingHappensWithoutAWindowForTheMiniMap) {
    mirror_main_screen();
    EXPECT_EQ(mirror.term.w, 40);
    EXPECT_EQ(mirror.text(), std::string(10, '\n'));
}

TEST_F(MirrorFixture, TheMirrorTakesTheMainSizeAndTheMapOnly) {
    window_flags[1] = PW_MINIMAP;
    mirror_main_screen();
    EXPECT_EQ(mirror.term.w, main.term.w);
    EXPECT_EQ(mirror.term.h, main.term.h);
    EXPECT_EQ(mirror.row(0), "");
    // SIDEBAR and six blanks fill columns 0 to 12, which the mirror leaves blank; the map starts
    // at column 13.
    EXPECT_EQ(mirror.row(5), "             ....#....@");
    EXPECT_EQ(mirror.row(21), "             ....#....@");
    EXPECT_EQ(mirror.row(23), "");
    EXPECT_EQ(active_term, &main.term);
}

TEST_F(MirrorFixture, UnderAMenuTheMirrorShowsTheMap) {
    window_flags[1] = PW_MINIMAP;
    // The screen is saved before it is cleared, so the map drawn by SetUp() is still there to
    // copy.
    const SavedScreen menu;
    Term_clear();
    Term_putstr(20, 5, -1, TERM_WHITE, "a menu");
    mirror_main_screen();
    EXPECT_EQ(mirror.row(5), "             ....#....@");
}

TEST_F(MirrorFixture, KeyWaitsRefreshTheMirror) {
    window_flags[1] = PW_MINIMAP;
    upcalls.refresh_mirror_window = mirror_main_screen;
    // Queued beforehand, so that the blocking read below has a key to return.
    main.type("k");
    EXPECT_EQ(Term_read_key(KeyWait::block), 'k');
    EXPECT_EQ(mirror.row(1), "             ....#....@");
}
