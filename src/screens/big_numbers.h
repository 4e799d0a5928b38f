// Numbers in coloured groups of three digits, as the sidebar and the chat show large amounts.
#pragma once

#include <cstdint>
#include <string>

/// The value as coloured digit groups in a field of nine or ten characters. `kind` picks the
/// width and colours; a value equal to `maximum` has a colour of its own. An unknown kind gives
/// the empty text.
std::string format_bignum(std::int64_t value, std::int64_t maximum, int kind, bool bright);
