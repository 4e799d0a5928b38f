/*
 * Drives the frontend's windows from both ends: terminal calls and window events go in, and canvas
 * pixels, grid sizes, flags and queued key bytes are read back. The fixture opens the windows from
 * an almost empty settings file, so the sizes expected here are the ones used when the file names
 * none. Window records, terminals and the palette are globals shared with the code under test, so
 * a test sets or clears what it depends on before it acts. Text put into a terminal is flushed
 * with Term_fresh() before its pixels are checked.
 */
#include "common/upcalls.h"
#include "frontend/win/fonts.h"
#include "frontend/win/palette.h"
#include "frontend/win/settings_file.h"
#include "frontend/win/term_hooks.h"
#include "frontend/win/window_procs.h"
#include "state/player.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

namespace {

using platform::Event;

class TermWindows : public FrontendTest {
protected:
    // The order matters: reading needs the file just written, and the windows open from the
    // records that reading fills.
    TermWindows() {
        write_ini("[Base]\n");
        read_settings();
        open_windows();
    }

    // Empties the main terminal's queue as it reads it, so that the next check sees just the bytes
    // queued after this one.
    std::string queued() {
        std::string keys(window_terms[0]->key_queue.begin(), window_terms[0]->key_queue.end());
        window_terms[0]->key_queue.clear();
        return keys;
    }
    platform::Canvas& canvas(int n) { return term_windows[n].window->canvas(); }
};

TEST(WindowFitting, SizesAreHeldToTheGrid) {
    // The limits are 80 by 46 cells and at least 1 by 1. Zero and negative sizes part ways: 0
    // becomes 1, while -5 and -1 become the full 80 and 46.
    const struct {
        int cols, rows, want_cols, want_rows;
    } cases[] = {{0, 0, 1, 1}, {-5, -1, 80, 46}, {81, 47, 80, 46}, {40, 12, 40, 12}};
    for (const auto& c : cases) {
        term_window record;
        record.cell_w = 9;
        record.cell_h = 15;
        record.cols = c.cols;
        record.rows = c.rows;
        fit_term_window(record);
        EXPECT_EQ(record.cols, c.want_cols);
        EXPECT_EQ(record.rows, c.want_rows);
        // The 2 is a border of one pixel on each side, so 80 columns of 9 pixels make 722.
        EXPECT_EQ(record.client_w, 2 + c.want_cols * 9);
        EXPECT_EQ(record.client_h, 2 + c.want_rows * 15);
    }
}

TEST_F(TermWindows, EveryWindowHasItsTitleTermAndSize) {
    ASSERT_TRUE(video_ok);
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        ASSERT_TRUE(term_windows[n].window) << n;
        EXPECT_EQ(window_terms[n], &term_windows[n].term);
        EXPECT_EQ(term_windows[n].term.data, &term_windows[n]);
        EXPECT_EQ(canvas(n).width(), term_windows[n].client_w);
    }
    EXPECT_EQ(term_windows[0].title, "Cavrune 4.9.1-Test");
    // The main window's border is two pixels a side instead of one: 4 + 720 = 724. This is why its
    // first cell starts at pixel (2, 2) in the drawing tests.
    EXPECT_EQ(term_windows[0].client_w, 4 + 80 * 9);
    EXPECT_EQ(term_windows[5].title, "Equipment");
}

TEST_F(TermWindows, TheResizeHookHoldsTheMainWindowToTheGrid) {
    // Each call pairs one size that is too large with one of 0, so both ends of the range are
    // tried on both axes.
    resize_main_window(200, 0);
    EXPECT_EQ(window_terms[0]->w, 80);
    EXPECT_EQ(window_terms[0]->h, 1);
    resize_main_window(0, 60);
    EXPECT_EQ(window_terms[0]->w, 1);
    EXPECT_EQ(window_terms[0]->h, 46);
    EXPECT_EQ(canvas(0).height(), 4 + 46 * 15);
}

TEST_F(TermWindows, TextIsDrawnInPixelsInItsColours) {
    Term_putstr(0, 0, WHOLE_TEXT, TERM_L_GREEN, "A");
    Term_putstr(2, 1, WHOLE_TEXT, TERM_RED, "\x7f");
    Term_fresh();
    const platform::BitmapFont& font = *term_windows[0].font;
    // Counts the lit pixels, because a blank glyph drawn as plain background would pass the
    // comparison in the loop.
    int ink = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 9; ++x) {
            const platform::Pixel p = canvas(0).at(2 + x, 2 + y);
            const bool on = font.glyph('A')[y * 9 + x] != 0;
            EXPECT_EQ(p, on ? fg_colours[TERM_L_GREEN] : bg_colours[TERM_L_GREEN]);
            ink += on;
        }
    EXPECT_GT(ink, 10);
    // Column 2, row 1 starts at (20, 17), and 4 and 7 more pixels lead to (24, 24), the middle of
    // the 9 by 15 cell.
    EXPECT_EQ(canvas(0).at(2 + 2 * 9 + 4, 2 + 15 + 7), fg_colours[TERM_RED]) << "a solid wall";
}

TEST_F(TermWindows, AGlyphSmallerThanItsCellLeavesTheRestOfTheCellInTheBackground) {
    term_window& record = term_windows[0];
    const platform::BitmapFont& font = *record.font;
    // The cell grows but the font does not, which leaves a strip 3 pixels wide on the right and 2
    // high at the bottom of the cell.
    record.cell_w = font.cell_w + 3;
    record.cell_h = font.cell_h + 2;
    Term_putstr(1, 0, WHOLE_TEXT, TERM_RED, "\x7f");
    Term_fresh();
    const int left = 2 + record.cell_w, top = 2;
    for (int y = 0; y < record.cell_h; ++y)
        for (int x = 0; x < record.cell_w; ++x) {
            // The range checks must stand before the lookup: the glyph holds just cell_w * cell_h
            // values of the font, and an x in the strip would read from its next row.
            const bool on =
                x < font.cell_w && y < font.cell_h && font.glyph(0x7f)[y * font.cell_w + x] != 0;
            ASSERT_EQ(canvas(0).at(left + x, top + y),
                      on ? fg_colours[TERM_RED] : bg_colours[TERM_RED])
                << x << "," << y;
        }
}

TEST_F(TermWindows, TheCursorIsAYellowFrame) {
    Term_gotoxy(3, 2);
    Term_set_cursor(true);
    Term_fresh();
    // Cell (3, 2) starts at pixel (29, 32). The checks take its first corner, its last one at (37,
    // 46) and its middle, which a frame leaves uncovered.
    const int left = 2 + 3 * 9, top = 2 + 2 * 15;
    EXPECT_EQ(canvas(0).at(left, top), cursor_colour);
    EXPECT_EQ(canvas(0).at(left + 8, top + 14), cursor_colour);
    EXPECT_NE(canvas(0).at(left + 4, top + 7), cursor_colour);
}

TEST_F(TermWindows, SpecialKeysArriveAsWholeSequences) {
    // A sequence is 0x1f, a letter for each modifier held, x, two hex digits and a carriage
    // return; C comes before S when both are held. Two literals are split after \x1f because C and
    // A are hex digits and would be taken into the escape.
    const struct {
        platform::SpecialKey key;
        platform::Modifiers held;
        std::string_view bytes;
    } cases[] = {
        {platform::SpecialKey::f1, {.shift = true}, "\x1fSx3B\r"},
        {platform::SpecialKey::home,
         {.shift = true, .ctrl = true},
         "\x1f"
         "CSx47\r"},
        {platform::SpecialKey::del,
         {.alt = true},
         "\x1f"
         "Ax53\r"},
        {platform::SpecialKey::f12, {}, "\x1fx58\r"},
    };
    for (const auto& c : cases) {
        Event event{Event::Type::key};
        event.special = c.key;
        event.modifiers = c.held;
        main_window_proc(term_windows[0], event);
        EXPECT_EQ(queued(), c.bytes);
    }
}

TEST_F(TermWindows, TypedBytesGoToTheActiveTermWithTheirModifiers) {
    Event text{Event::Type::text};
    text.text = "a\xe9";
    text.modifiers.shift = true;
    // A global that keeps its last value, so it is cleared to show that the sub window leaves it
    // alone.
    char_key_modifiers = 0;
    sub_window_proc(term_windows[3], text);
    EXPECT_EQ(char_key_modifiers, 0) << "only the main window records them";
    main_window_proc(term_windows[0], text);
    EXPECT_EQ(char_key_modifiers, KEY_MOD_SHIFT);
    Event control{Event::Type::key};
    control.control = ctrl('a');
    control.modifiers.ctrl = true;
    main_window_proc(term_windows[0], control);
    EXPECT_EQ(char_key_modifiers, KEY_MOD_SHIFT | KEY_MOD_CTRL);
    // The sub window's two bytes come first, then the main window's two, then ctrl('a') as 0x01.
    // The literal is split so that the second a is not read as part of \xe9.
    EXPECT_EQ(queued(), "a\xe9"
                        "a\xe9\x01");
}

TEST_F(TermWindows, ASubWindowDraggedResizesItsTermAndTheRecordBringsItBack) {
    term_window& mirror = term_windows[1];
    // Cleared so that the flags found after the drag can have come from nowhere else.
    player_ptr->window = 0;
    Event drag{Event::Type::resized, mirror.window->id()};
    // The 5 spare pixels do not make a column: (367 - 2) / 9 gives 40.
    drag.size = {2 + 40 * 9 + 5, 2 + 10 * 15};
    sub_window_proc(mirror, drag);
    EXPECT_EQ(mirror.term.w, 40);
    EXPECT_EQ(mirror.term.h, 10);
    EXPECT_EQ(mirror.cols, 80) << "the record keeps the size read at start";
    EXPECT_EQ(player_ptr->window, PW_NONCHAT | PW_MESSAGE | PW_CHAT);
    Term_action(TERM_ACTION_RESIZE);
    EXPECT_EQ(mirror.term.w, 80);
    EXPECT_EQ(mirror.term.h, 24);
}

TEST_F(TermWindows, ANewFontFitsADraggedSubWindowAndItsTermToTheRecord) {
    term_window& mirror = term_windows[1];
    Event drag{Event::Type::resized, mirror.window->id()};
    drag.size = {2 + 40 * 9, 2 + 10 * 15};
    sub_window_proc(mirror, drag);
    // Proves that the drag took hold; otherwise the 80 columns expected below could simply be the
    // size from the start.
    ASSERT_EQ(mirror.term.w, 40);
    // The drag has set these flags too, so they are cleared for the font change to set them again.
    player_ptr->window = 0;

    // The window takes the record's size in the new cells, and the terminal the same grid.
    ASSERT_EQ(set_window_font(mirror, "8X13.FON"), 0);
    EXPECT_EQ(canvas(1).width(), 2 + 80 * 8);
    EXPECT_EQ(canvas(1).height(), 2 + 24 * 13);
    EXPECT_EQ(mirror.term.w, 80);
    EXPECT_EQ(mirror.term.h, 24);
    EXPECT_EQ(player_ptr->window, PW_NONCHAT | PW_MESSAGE | PW_CHAT) << "the messages come back";
}

TEST_F(TermWindows, TheCloseButtonHidesASubWindow) {
    sub_window_proc(term_windows[2], Event{Event::Type::close});
    EXPECT_FALSE(term_windows[2].visible);
    EXPECT_FALSE(is_window_visible(2));
    toggle_window_visible(2);
    EXPECT_TRUE(is_window_visible(2));
}

TEST_F(TermWindows, TheMainWindowSnapsToItsTwoHeights) {
    // Static, so that the hook can count without capturing anything.
    static int redraws = 0;
    upcalls.redraw_view = [] { ++redraws; };
    in_game = true;
    // The steps build on each other, starting from 24 rows. Any drag above the current height goes
    // to 46 and any below it to 24, so 40 means shrinking once the window has 46. Dragging to the
    // current height redraws nothing, but 20 redraws although the window returns to 24. The
    // redraws are a running total.
    const struct {
        int dragged_rows;
        int rows;
        bool big;
        int redraws;
    } steps[] = {
        {30, 46, true, 1},  {46, 46, true, 1},  {40, 24, false, 2},
        {24, 24, false, 2}, {20, 24, false, 3},
    };
    for (const auto& step : steps) {
        sized_rows = step.dragged_rows;
        snap_main_window();
        EXPECT_EQ(window_terms[0]->h, step.rows) << step.dragged_rows;
        EXPECT_EQ(term_windows[0].rows, step.rows);
        EXPECT_EQ(big_screen, step.big);
        EXPECT_EQ(big_map_active, step.big);
        // Two rows of the window are not map: 46 gives 44 and 24 gives 22.
        EXPECT_EQ(map_view_rows, step.rows - 2);
        EXPECT_EQ(redraws, step.redraws);
    }
}

TEST_F(TermWindows, ActionsThatAreNotHandledAnswerOne) {
    EXPECT_EQ(Term_action(TERM_ACTION_CURSOR, 1), 1);
    EXPECT_EQ(Term_action(TERM_ACTION_ROW_DONE, 3), 1);
    EXPECT_EQ(Term_action(TERM_ACTION_ACTIVATE, 1), 1);
    EXPECT_EQ(Term_action(TERM_ACTION_FRESH_DONE), 0);
}

TEST_F(TermWindows, ApplyingThePaletteRedrawsTheMainWindow) {
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE, "\x7f");
    Term_fresh();
    // This only stages the colour. The Term_fresh() after it must not bring it to the screen,
    // since entries take effect together on the apply call.
    set_palette_entry(TERM_WHITE, 10, 20, 30);
    Term_fresh();
    EXPECT_NE(canvas(0).at(4, 4), platform::rgb(10, 20, 30));
    set_palette_entry(APPLY_STAGED_AND_REDRAW, 0, 0, 0);
    // No Term_fresh() comes before this check: applying redraws by itself. Pixel (4, 4) lies in
    // the first cell, which the solid glyph fills with the foreground.
    EXPECT_EQ(canvas(0).at(4, 4), platform::rgb(10, 20, 30));
}

} // namespace
