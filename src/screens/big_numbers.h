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

/// The label in white, then one column after it the number as "%10d", or in coloured groups with
/// the option `colourize_bignum` unless the colour is light umber.
void prt_label_number(std::string_view label, std::int32_t number, int row, int column, Attr attr);
