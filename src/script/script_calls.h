// The program's ways to ask its scripts: a number, a text, or a named function with typed
// arguments and results; and the small file functions that scripts call back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct object_type;

/// The one way to put text from outside into script source: a string literal of the dialect that
/// stands for exactly these bytes.
std::string script_quote(std::string_view text);

/// The first result as a number; 0 when the chunk fails, gives nothing, or no number.
int exec_lua(std::string_view code);
/// The first result as a text; empty when the chunk fails or gives no text.
std::string string_exec_lua(std::string_view code);
/// The same, but none when the chunk gives nothing, nil, or a value that is no text.
std::optional<std::string> string_exec_lua_result(std::string_view code);
void exec_lua_noresult(std::string_view code);

/// An argument by input letter: 'd' or 'l' a number, 's' a text (std::nullopt is nil), 'O' an
/// item.
using ScriptArgument = std::variant<std::int32_t, std::string_view, std::nullopt_t, object_type*>;
/// A result by output letter: 'd' or 'l' a number, 's' a text (none when it is no text), 'O' an
/// item (null when it is none).
using ScriptResult = std::variant<std::int32_t*, std::optional<std::string>*, object_type**>;

/// Calls the global function `name`. Letters of the input format other than d, l, s and O are
/// skipped, so that "(s,d)" passes a text and a number. False after a reported failure.
bool call_lua(std::string_view name, std::string_view input_format, std::string_view output_format,
              std::initializer_list<ScriptArgument> arguments = {},
              std::initializer_list<ScriptResult> results = {});

/// Runs a file of the script folder; 1 when loading or running it failed.
int vell_dofile(std::string_view file);
/// Shows a file of the script folder on the message line.
void cat_script(std::string_view file);

void open_lua_file(std::string_view file, char mode);
void write_lua_file(std::string_view line);
void close_lua_file();
void dump_lua_stack(int from, int to);
void dump_lua_stack_stdout(int from, int to);

/// A tval other than 0 limits the next item prompt to it; 0 makes the named script function
/// decide on every item.
void lua_set_item_tester(int tval, std::string_view function);
bool lua_item_tester(const object_type& item);

/// No item tester named and no output file open, as at start-up.
void reset_script_calls_state();
