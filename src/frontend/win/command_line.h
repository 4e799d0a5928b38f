// The command line: one-letter switches after '-', the words and numbers that some of them take,
// and one free word that names the server.
#pragma once

#include "state/login.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

inline constexpr std::size_t CMDLINE_WORD_SIZE = 80;
inline constexpr std::size_t CMDLINE_PATH_SIZE = 1024;

/// What the switches ask for; nothing where a switch is absent.
struct CommandLine {
    std::string server_name_arg;
    bool auto_login = false;
    bool usage = false;
    bool compatibility = false;
    bool keep_numlock = false;
    bool skip_motd = false;
    bool quiet = false;
    bool no_lua_updates = false;
    bool no_weather = false;
    bool auto_reincarnate = false;
    std::optional<int> fps;
    std::optional<int> port;
    std::optional<std::string> nick, password, character, lib_path;
    std::optional<ChatlogMode> chatlog;
};

/// The program's arguments after its name, each taken as it stands: a word may hold blanks and
/// quotes. Malformed input is never an error. Scanning stops at -h.
CommandLine parse_command_line(std::span<const std::string_view> arguments);

/// Puts the switches into effect. With -h the usage text is shown and the program quits.
void apply_command_line(const CommandLine& line);

std::string usage_text();
