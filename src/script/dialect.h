// The servers' script dialect, turned into source that the embedded interpreter runs with the
// same line numbers. Names that the generated code keeps for itself begin with "__x" followed by
// a letter; a script's own names of that form are renamed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TranslatedChunk {
    std::string code;  ///< Valid when `error` is empty.
    std::string error; ///< The dialect's syntax error text, already naming the line.
};

/// `source_name` is the short name that syntax errors give.
TranslatedChunk translate_chunk(std::string_view source, std::string_view source_name);

/// The runtime helpers that the generated code reaches, in the order in which the chunk receives
/// them; the chunk's first line binds them to locals of these names.
inline constexpr std::string_view chunk_helper_names[] = {
    "__xDiv", "__xPow",  "__xNum",  "__xRet",  "__xArg",
    "__xFor", "__xSelf", "__xLoop", "__xNext", "__xNew",
};

/// How a name of the generated code reads in the dialect: "" for the generator's own names.
std::string_view dialect_name(std::string_view generated);

/// A numeral of the dialect read as a script number: decimal digits with an optional sign, read
/// as a 64-bit integer that saturates and then keeps its low 32 bits. None unless the whole text
/// is one: "1.5" and "1e3" are not numerals.
std::optional<std::int32_t> read_numeral(std::string_view text);
