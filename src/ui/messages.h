// Telling the player: a message goes to the top line of the main window and into the message
// logs that its first byte chooses.
#pragma once

#include "common/format.h"

#include <optional>
#include <string_view>

// A message's first bytes may say what kind it is, in this order, each optional.
inline constexpr char MESSAGE_CHAT_AND_GAME = '\374';
inline constexpr char MESSAGE_CHAT = '\375';
inline constexpr char MESSAGE_IMPORTANT = '\376';

/// Longer texts are neither shown nor logged.
inline constexpr std::size_t MESSAGE_PRINT_MAX = 1000;
inline constexpr std::size_t MESSAGE_FORMAT_MAX = 1023;
inline constexpr int TOPLINE_MESSAGE_WIDTH = 80;

/// No text only clears the top line and has the message windows drawn again.
void c_msg_print(std::optional<std::string_view> text);

template <class... Args>
void c_msg_format(Format<Args...> format, const Args&... args) {
    c_msg_print(format_to<Args...>(MESSAGE_FORMAT_MAX, format, args...));
}

/// Says which file could not be written and why, from the error that the failed platform file
/// operation left: a full disk and a folder that cannot be written read differently.
void report_write_failure(std::string_view path);
/// The same for an error number (as in <cerrno>).
void report_write_failure(std::string_view path, int error);

/// The file in the user folder that the option `clone_to_file` appends every message to.
inline constexpr std::string_view MESSAGE_ECHO_FILE = "stdout.txt";
