// Writing on the active terminal at a place: texts without erasing, a text downwards, rows
// cleared, and a label with its number.
#pragma once

#include "common/colours.h"

#include <string_view>

void c_put_text(Attr attr, std::string_view text, int row, int column);
void put_text(std::string_view text, int row, int column);
/// Downwards from row 2, whatever the row asked for: callers rely on it.
void c_put_vertical(Attr attr, std::string_view text, int row, int column);
void clear_rows_from(int row);
/// The label in white, three blanks, then the number in six places in the colour.
void put_label_number(std::string_view label, int number, int row, int column, Attr attr);
void no_op();
