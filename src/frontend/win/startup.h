// The front end's part of the program's life: what it prepares before the client starts, what
// runs once the client returns, and the hooks through which the program reports and quits.
#pragma once

#include "common/report.h"
#include "frontend/win/command_line.h"

#include <span>
#include <string_view>

/// Everything up to the client's start: settings, windows, fonts, tiles, hooks and the command
/// line. Gives the command line, whose server and login switch the client takes.
CommandLine frontend_start(std::span<const std::string_view> arguments);
/// After the client has returned: serves the windows until the program is asked to end.
void frontend_finish();

void quit_hook_early(QuitText text);
void core_hook_early(QuitText text);
void message_box_hook_early(std::string_view text);
void message_box_hook(std::string_view text);
/// The quit and fatal-error hook once the windows exist. It returns only when the game is left
/// for another login.
void quit_hook_win(QuitText text);

/// What every way of leaving the game saves, in order: the connection is closed, the text shown,
/// the session's files saved as the client's own quit hook saves them (the chat or message log,
/// the chat history, the guide bookmarks), then the window positions and the settings file.
void save_before_leaving(QuitText text);
/// Closes every window and ends the process.
[[noreturn]] void tear_down_and_exit(QuitText text);
