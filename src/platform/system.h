// What the program can learn about where it runs.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> environment_variable(const char* name);

/// The user's home folder, if the environment names one.
std::optional<std::string> home_directory();

/// The folder that holds the executable.
std::string executable_directory();

/// The operating system's name and release.
std::optional<std::string> operating_system_name();

/// Writes text that may come from outside to a console stream, such as standard error, as a
/// terminal shows it and nothing more: line breaks, tabs and printable characters pass (bytes of
/// 160 and up as the characters they stand for), every other control byte becomes '?', so that
/// no escape sequence reaches the terminal. Takes no memory, so that running out of it can be
/// reported.
void write_printable(std::FILE* stream, std::string_view text);

/// Keeps a megabyte of the memory at the top of the heap when it is freed, rather than giving it
/// back to the system and taking it again at once: a script that builds a long text frees and
/// takes back blocks of its size thousands of times a second.
void keep_freed_memory_for_reuse();

} // namespace platform
