// The client's own quit and warning hooks, used where the front end installs none, and the notice
// box that they draw.
#pragma once

#include "common/report.h"
#include "state/login.h"

#include <cstdint>
#include <string_view>

/// Saves the chat log, the chat history and the bookmarks. The windows go only when the program
/// is ending rather than logging in again.
void client_quit_hook(QuitText text);
void client_warning_hook(std::string_view text);

/// Offers to save the chat log or all messages, as `chatlog_mode` says, when there are any.
void save_chat_log();
/// The chat log, then with the audio faded out the chat history and the guide bookmarks: what
/// both quit hooks save.
void save_session_files();

/// Shows a titled text over the screen until a key is pressed.
void show_notice_box(std::string_view text, std::string_view title);

/// The name that a saved chat log gets by default.
std::string chat_log_file_name(bool chat_only);
