/*
 * Checks the terminal grid: what writes do to the cells, which paint calls a refresh makes from
 * them, and how writes reach the game screen beneath an open menu. Writes only change the wanted
 * screen; `Term_fresh` compares it with what is shown and calls the hooks for the differences,
 * which `PaintRecorder` notes as text. Tests therefore refresh once and call `take` to empty the
 * record before the step they examine. The `UnderAMenu` tests look at the cells directly and
 * depend on global mirror settings.
 */
#include "common/term.h"

#include "support/paint_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The painting calls only, without the row and pass actions.
std::vector<std::string> painted(PaintRecorder& recorder) {
    // `take` empties the record, so two calls in a row never report the same painting twice.
    std::vector<std::string> paint;
    for (std::string& call : recorder.take())
        if (!call.starts_with("action")) paint.push_back(std::move(call));
    return paint;
}

std::string screen_row(const term_screen& grid, int y, int w) {
    std::string text;
    // A cell holding character 0 reads as '.', the same as a written full stop.
    for (int x = 0; x < w; ++x)
        text += grid.at(x, y).ch ? static_cast<char>(grid.at(x, y).ch) : '.';
    return text;
}

} // namespace

TEST(Term, FirstRefreshClearsAndWipesEveryRow) {
    PaintRecorder recorder(4, 2);
    EXPECT_EQ(Term_fresh(), 0);
    // After the opening calls, each row is wiped and then reported by its number through action 5.
    EXPECT_THAT(recorder.take(),
                ElementsAre("action 4 0", "action 3 0", "wipe 0,0 4", "action 5 0", "wipe 0,1 4",
                            "action 5 1", "cursor 0,0", "action 6 0"));

    // Nothing has changed: only the cursor is placed again.
    Term_fresh();
    EXPECT_THAT(recorder.take(), ElementsAre("action 4 0", "cursor 0,0", "action 6 0"));
}

TEST(Term, ChangedCellsArePaintedInRunsOfOneColour) {
    PaintRecorder recorder(10, 2);
    Term_fresh();
    recorder.take();

    Term_putstr(1, 0, -1, TERM_WHITE, "ab");
    Term_putstr(3, 0, -1, TERM_RED, "cd");
    Term_fresh();
    // The two strings touch but differ in colour, so they cannot share one call.
    EXPECT_THAT(painted(recorder), ElementsAre("text 1,0 w ab", "text 3,0 r cd", "cursor 5,0"));

    // The unchanged cell between them splits two changes of one colour.
    Term_putstr(3, 0, -1, TERM_WHITE, "x");
    Term_putstr(5, 0, -1, TERM_WHITE, "y");
    Term_fresh();
    // The 'd' in column 4 is the cell left unchanged.
    EXPECT_THAT(painted(recorder), ElementsAre("text 3,0 w x", "text 5,0 w y", "cursor 6,0"));

    // Writing what is there already changes nothing.
    Term_putstr(1, 0, -1, TERM_WHITE, "ab");
    Term_fresh();
    EXPECT_THAT(painted(recorder), ElementsAre("cursor 3,0"));
}

TEST(Term, BytesAbove127AreTextAndOnlyDrawnCharactersAreTiles) {
    PaintRecorder recorder(10, 1);
    recorder.term.high_chars_as_tiles = true;
    Term_fresh();
    recorder.take();

    Term_putstr(0, 0, -1, TERM_WHITE, "\x80\xFE");
    Term_draw(2, 0, TERM_RED, 300);
    const Cell cell = *Term_get_cell(1, 0);
    // The byte must be widened as unsigned; where char is signed, 0xFE would otherwise turn into a
    // huge character number.
    EXPECT_EQ(cell.ch, 0xFEU);

    Term_fresh();
    // `Term_draw` does not move the cursor, which stays at column 2 behind the text.
    EXPECT_THAT(painted(recorder),
                ElementsAre("text 0,0 w \x80\xFE", "tile 2,0 r 300", "cursor 2,0"));
}

TEST(Term, DrawnCursorIsTakenOffByRepaintingItsCell) {
    PaintRecorder recorder(10, 1);
    recorder.term.drawn_cursor = true;
    Term_putstr(0, 0, -1, TERM_WHITE, "abc");
    Term_set_cursor(true);
    Term_gotoxy(1, 0);
    Term_fresh();
    recorder.take();

    Term_gotoxy(2, 0);
    Term_fresh();
    // No text changed, yet the 'b' is painted again: the cursor had been drawn over it, and only
    // repainting removes it.
    EXPECT_THAT(painted(recorder), ElementsAre("text 1,0 w b", "cursor 2,0"));
}

TEST(Term, LastCellIsLeftAloneWhenAsked) {
    PaintRecorder recorder(3, 2);
    recorder.term.skip_last_cell = true;
    Term_fresh();
    recorder.take();

    Term_putstr(1, 1, -1, TERM_WHITE, "ab");
    Term_fresh();
    EXPECT_THAT(painted(recorder), ElementsAre("text 1,1 w a", "cursor 2,1"));
    // The 'b' meant for the bottom right corner is not painted, and the record of what is shown
    // still says blank, in step with the display.
    EXPECT_EQ(recorder.term.shown.at(2, 1).ch, U' ');
}

TEST(Term, RedrawingARectangleKeepsOtherPendingChanges) {
    PaintRecorder recorder(10, 3);
    Term_fresh();
    Term_putstr(0, 0, -1, TERM_WHITE, "abcdefghij");
    Term_fresh();
    recorder.take();

    Term_putstr(8, 1, -1, TERM_RED, "z");
    EXPECT_EQ(Term_redraw_rect(1, 0, 2, 1), 0);
    // Columns 1 to 2 are both included, giving "bc". The 'z' lies outside the rectangle, but was
    // waiting and is painted in the same pass.
    EXPECT_THAT(painted(recorder), ElementsAre("text 1,0 w bc", "text 8,1 r z", "cursor 9,1"));

    EXPECT_EQ(Term_redraw_rect(20, 0, 30, 2), 1);
}

TEST(Term, ColourCodesInText) {
    PaintRecorder recorder(20, 1);
    // 0xFF followed by a colour letter switches colour and prints nothing, and 0xFF '-' returns to
    // the colour passed in. Ten characters are printed in all: "red", "white", '{' and '!'.
    Term_putstr(0, 0, -1, TERM_WHITE, "\377rred\377-white\377\377\377!");
    const auto cells = [](int from, int n) {
        std::string text;
        for (int x = from; x < from + n; ++x) {
            const Cell cell = *Term_get_cell(x, 0);
            // Each cell yields two letters, its character and its colour, so "rr" is an 'r' in
            // red.
            text += static_cast<char>(cell.ch);
            text += colour_attr_to_letter(cell.attr);
        }
        return text;
    };
    EXPECT_EQ(cells(0, 3), "rrerdr");
    EXPECT_EQ(cells(3, 5), "wwhwiwtwew");
    // 0xFF 0xFF prints '{', and a byte that names no colour prints as itself.
    EXPECT_EQ(cells(8, 2), "{w!w");

    // A count limits the characters printed, not the bytes of codes.
    Term_erase(0, 0);
    Term_putstr(0, 0, 3, TERM_WHITE, "ab\377gcdef");
    // 'a', 'b' and 'c' use up the count of 3, while the code before 'c' costs nothing; the fourth
    // cell keeps its erased state.
    EXPECT_EQ(cells(0, 4), "awbwcg d");
}

TEST(Term, WritesStopAtTheEdge) {
    PaintRecorder recorder(10, 2);
    Term_gotoxy(8, 0);
    // Columns 8 and 9 are the only ones left, so two of the five characters are written. The
    // cursor is then past the edge, and the next character is refused.
    EXPECT_EQ(Term_addstr(-1, TERM_WHITE, "abcde"), 2);
    EXPECT_EQ(Term_addch(TERM_WHITE, 'x'), TERM_OUTSIDE);
    EXPECT_EQ(Term_putch(9, 1, TERM_WHITE, 'y'), 1);

    EXPECT_EQ(Term_draw(0, 0, TERM_WHITE, 0), TERM_NO_CHARACTER);
    EXPECT_EQ(Term_draw(10, 0, TERM_WHITE, 'a'), TERM_OUTSIDE);
    EXPECT_EQ(Term_gotoxy(-1, 0), TERM_OUTSIDE);
    EXPECT_EQ(Term_putstr(0, 2, -1, TERM_WHITE, "a"), TERM_OUTSIDE);
    EXPECT_EQ(Term_get_cell(0, 5), std::nullopt);
}

TEST(Term, EmptyHookSlotsAreFilledBeforeUse) {
    term_type bare;
    term_setup(bare, 2, 1);
    bare.text_hook = nullptr;
    bare.action_hook = nullptr;
    bare.init_hook = nullptr;
    const ActiveTerm active(&bare);
    Term_putstr(0, 0, -1, TERM_WHITE, "ab");
    EXPECT_EQ(Term_fresh(), 0);
    EXPECT_EQ(Term_action(TERM_ACTION_BELL), -1);
    // The terminal must stop being the active one before its contents are released.
    Term_activate(nullptr);
    term_destroy(bare);
}

TEST(Term, ActivatingTheActiveTerminalDoesNothing) {
    PaintRecorder recorder(10, 2);
    EXPECT_EQ(Term_activate(&recorder.term), 1);
    EXPECT_THAT(recorder.take(), IsEmpty());
}

TEST(Term, ResizingKeepsTheTopLeft) {
    PaintRecorder recorder(4, 2);
    Term_putstr(0, 0, -1, TERM_WHITE, "abcd");
    Term_putstr(0, 1, -1, TERM_WHITE, "efgh");
    Term_fresh();
    recorder.take();

    // An unchanged size and a width of 0 are both turned down with 1, and the grid stays as it
    // was.
    EXPECT_EQ(Term_resize(4, 2), 1);
    EXPECT_EQ(Term_resize(0, 3), 1);
    EXPECT_EQ(Term_resize(6, 3), 0);
    EXPECT_EQ(screen_row(recorder.term.screen, 0, 6), "abcd..");
    EXPECT_EQ(screen_row(recorder.term.screen, 2, 6), "......");
    Term_fresh();
    // Growing forces a complete repaint: the second call is the same clear that a first refresh
    // makes.
    EXPECT_EQ(recorder.take()[1], "action 3 0");

    Term_resize(2, 1);
    EXPECT_EQ(screen_row(recorder.term.screen, 0, 2), "ab");
}

TEST(Term, ClearBlanksAndHomesTheCursor) {
    PaintRecorder recorder(4, 2);
    recorder.term.blank_attr = TERM_WHITE;
    Term_putstr(1, 1, -1, TERM_RED, "xy");
    Term_clear();
    // The blank takes the terminal's `blank_attr`, not the red of the text that was there.
    EXPECT_EQ(Term_get_cell(1, 1), (Cell{TERM_WHITE, U' '}));
    EXPECT_EQ(Term_get_cursor_pos(), (Point{0, 0}));
    EXPECT_TRUE(recorder.term.full_redraw);
}

// Each test starts with 40 dots in row 0, saved as the game screen, and a menu that leaves columns
// 0 to 20 uncovered. Writes to those columns go to the visible screen and to the saved copy alike.
class UnderAMenu : public testing::Test {
protected:
    void SetUp() override {
        Term_putstr(0, 0, -1, TERM_WHITE, std::string(40, '.'));
        Term_save_screen();
        save_mirror_col = 20;
    }
    void TearDown() override {
        Term_restore_screen();
        // These settings are global and would otherwise change how later tests write.
        save_mirror_col = save_mirror_row = NO_MIRROR;
    }

    // Slot 0 is the oldest save and so remains the game screen even when a list is saved on top of
    // the menu.
    std::string game_row(int y) { return screen_row(recorder.term.saved[0], y, 40); }
    std::string visible_row(int y) { return screen_row(recorder.term.screen, y, 40); }

    PaintRecorder recorder{40, 4};
};

TEST_F(UnderAMenu, UncoveredColumnsReachTheGameScreenToo) {
    Term_draw(20, 0, TERM_WHITE, 'a');
    Term_draw(21, 0, TERM_WHITE, 'b');
    EXPECT_EQ(game_row(0).substr(19, 3), ".a.");
    EXPECT_EQ(visible_row(0).substr(19, 3), ".ab");

    Term_putstr(15, 0, -1, TERM_WHITE, "0123456789");
    // The string covers columns 15 to 24. Columns 15 to 20 are mirrored, so the game screen gets
    // six of the ten characters.
    EXPECT_EQ(game_row(0).substr(14, 12), ".012345.....");
    EXPECT_EQ(visible_row(0).substr(14, 12), ".0123456789.");
}

TEST_F(UnderAMenu, UncoveredRowsReachTheGameScreenWhole) {
    save_mirror_row = 3;
    Term_putstr(25, 3, -1, TERM_WHITE, "xyz");
    // Column 25 is beyond the mirrored columns, so only the row setting can have let this text
    // through; row 2 below shows the same columns held back.
    EXPECT_EQ(game_row(3).substr(25, 3), "xyz");
    Term_putstr(25, 2, -1, TERM_WHITE, "xyz");
    EXPECT_EQ(game_row(2).substr(25, 3), "...");
}

TEST_F(UnderAMenu, AListOverAMenuLeavesTheGameScreenAndTheMenuApart) {
    // With a second screen saved, ordinary writes are no longer mirrored, even in uncovered
    // columns. Only `DrawUnderMenu` still reaches the game screen, and what it draws does not show
    // through the list.
    Term_save_screen();
    Term_putstr(15, 0, -1, TERM_WHITE, "0123456789");
    Term_draw(16, 0, TERM_WHITE, 'a');
    {
        const DrawUnderMenu under;
        Term_putstr(0, 1, -1, TERM_WHITE, "map");
    }
    EXPECT_EQ(game_row(0), std::string(40, '.'));
    EXPECT_EQ(game_row(1).substr(0, 3), "map");
    EXPECT_EQ(visible_row(1).substr(0, 3), "...");
    Term_restore_screen();
}

TEST_F(UnderAMenu, FullScreensCoverEverything) {
    store_screen_open = true;
    // Columns 0 and 1 would normally be mirrored; either flag alone is enough to stop it.
    Term_draw(0, 0, TERM_WHITE, 'a');
    store_screen_open = false;
    special_file_open = true;
    Term_putstr(1, 0, -1, TERM_WHITE, "b");
    special_file_open = false;
    EXPECT_EQ(game_row(0).substr(0, 2), "..");
}

TEST_F(UnderAMenu, DrawingUnderTheMenuShowsInItsGaps) {
    {
        const DrawUnderMenu under;
        // A second guard must not undo the first, as it would if each merely switched the two
        // screens over.
        const DrawUnderMenu nested;
        Term_putstr(18, 1, -1, TERM_WHITE, "abcd");
    }
    EXPECT_EQ(game_row(1).substr(18, 4), "abcd");
    // The game screen has all of "abcd" in columns 18 to 21, but the menu begins at column 21 and
    // hides the 'd'.
    EXPECT_EQ(visible_row(1).substr(18, 4), "abc.");
}
