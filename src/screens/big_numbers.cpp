// A label with a large number after it, in columns or in coloured groups.

#include "screens/big_numbers.h"

#include "common/format.h"
#include "common/term.h"
#include "state/options.h"

void prt_label_number(std::string_view label, std::int32_t number, int row, int column, Attr attr) {
    Term_putstr(column, row, WHOLE_TEXT, TERM_WHITE, label);
    const int at = column + static_cast<int>(label.size()) + 1;
    std::string text;
    if (colourize_bignum && attr != TERM_L_UMBER)
        text = format_bignum(number, -1, attr == TERM_YELLOW ? 3 : 1, true);
    if (text.empty()) text = format_str("%10d", number);
    Term_putstr(at, row, WHOLE_TEXT, attr, text);
}
