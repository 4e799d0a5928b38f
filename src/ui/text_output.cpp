/*
 * Thin wrappers over the Term_ calls, taking the row before the column where Term_putstr() takes
 * the column first.
 */
#include "ui/text_output.h"

#include "common/format.h"
#include "common/term.h"

namespace {
constexpr int VERTICAL_TEXT_TOP = 2;
}

void c_put_text(Attr attr, std::string_view text, int row, int column) {
    Term_putstr(column, row, WHOLE_TEXT, attr, text);
}

void put_text(std::string_view text, int row, int column) {
    c_put_text(TERM_WHITE, text, row, column);
}

void c_put_vertical(Attr attr, std::string_view text, int, int column) {
    for (int i = 0; i < static_cast<int>(text.size()); ++i)
        Term_putch(column, VERTICAL_TEXT_TOP + i, attr, text[i]);
}

void clear_rows_from(int row) {
    for (int y = row; y < active_term->h; ++y) Term_erase(0, y, REST_OF_ROW);
}

void put_label_number(std::string_view label, int number, int row, int column, Attr attr) {
    Term_putstr(column, row, WHOLE_TEXT, TERM_WHITE, std::string(label) + "   ");
    // Term_addstr() takes no position and goes on where the label's text ended, so nothing may
    // move the cursor in between.
    Term_addstr(WHOLE_TEXT, attr, format_str<int>("%6d", number));
}

void no_op() {}
