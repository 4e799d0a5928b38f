// Numbers in coloured groups of three digits, as the sidebar and the chat show large amounts.
#pragma once

#include "common/colours.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The value as coloured digit groups in a field of nine or ten characters. `kind` picks the
/// width and colours; a value equal to `maximum` has a colour of its own. An unknown kind gives
/// the empty text.
std::string format_bignum(std::int64_t value, std::int64_t maximum, int kind, bool bright);

/// The label in white, and one column after it the value in ten characters: in digit groups while
/// the option `colourize_bignum` is on, unless the colour is light umber.
void prt_label_number(std::string_view label, std::int64_t value, int row, int column, Attr attr);
