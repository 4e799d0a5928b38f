// The three ways to speak of trouble: report it, quit, or fail. The front end's hooks decide how
// each looks.
#pragma once

#include "common/format.h"

#include <optional>
#include <string_view>

using QuitText = std::optional<std::string_view>;

/// Shows a warning. Without it the text goes to standard error.
inline void (*message_hook)(std::string_view text) = nullptr;
/// Tidies up before the program ends. It may end the program itself.
inline void (*quit_hook)(QuitText text) = nullptr;
/// The first step of a fatal error.
inline void (*core_hook)(QuitText text) = nullptr;

/// Put before a text that goes to standard error.
inline std::string_view program_name = "???";

enum class ClientState { logging_in, playing, leaving_after_death, leaving_for_login };
inline ClientState client_state = ClientState::logging_in;

/// Whether the connection is ending only to be followed by another login.
inline bool leaving_for_relogin() {
    return client_state > ClientState::playing;
}

/// While set, quit_with_message() only sets `quit_requested` and returns, so that a failed login
/// step or a death leads back to the login loop.
inline bool quit_deferred = false;
inline bool quit_requested = false;
/// Set when the system tells the program to end, as a signal does: the way out then asks nothing
/// and waits for no key, and what it would have asked is answered no.
inline bool quit_without_questions = false;

void log_message(std::string_view text);
/// Warns that a file could not be written, with the reason that the failed platform file
/// operation left: for the files saved on the way out, when the message line is gone.
void log_write_failure(std::string_view path);

/// Ends the program, unless quitting is deferred: every caller must be ready for it to return.
/// No text exits with 0, and a text that begins with a sign exits silently with that number.
void quit_with_message(QuitText text = std::nullopt);

/// A fatal error.
void core(QuitText text);

/// Makes a failed allocation end the program with a message.
void quit_when_out_of_memory();

template <class... Args>
void log_format(Format<Args...> format, const Args&... args) {
    log_message(format_str<Args...>(format, args...));
}

template <class... Args>
void quit_format(Format<Args...> format, const Args&... args) {
    quit_with_message(format_str<Args...>(format, args...));
}

template <class... Args>
void core_format(Format<Args...> format, const Args&... args) {
    core(format_str<Args...>(format, args...));
}

/// Everything above as at start-up.
inline void reset_report_state() {
    message_hook = nullptr;
    quit_hook = nullptr;
    core_hook = nullptr;
    program_name = "???";
    client_state = ClientState::logging_in;
    quit_deferred = false;
    quit_requested = false;
    quit_without_questions = false;
}
