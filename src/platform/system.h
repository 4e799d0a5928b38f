// What the program can learn about where it runs.
#pragma once

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> environment_variable(const char* name);

/// The user's home folder, if the environment names one.
std::optional<std::string> home_directory();

/// The folder that holds the executable.
std::string executable_directory();

/// The operating system's name and release.
std::optional<std::string> operating_system_name();

} // namespace platform
