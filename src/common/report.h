// The three ways to speak of trouble: report it, quit, or fail. The front end's hooks decide how
// each looks.
#pragma once

#include "common/format.h"

#include <optional>
#include <string_view>

using QuitText = std::optional<std::string_view>;

using MessageHook = void (*)(std::string_view text);
using QuitHook = void (*)(QuitText text);

enum class ClientState { logging_in, playing, leaving_after_death, leaving_for_login };

struct ReportState {
    /// Shows a warning. Without it the text goes to standard error.
    MessageHook message_hook = nullptr;
    /// Tidies up before the program ends. It may end the program itself.
    QuitHook quit_hook = nullptr;
    /// The first step of a fatal error.
    QuitHook core_hook = nullptr;
    /// Put before a text that goes to standard error.
    std::string_view program_name = "???";
    ClientState client_state = ClientState::logging_in;
    /// While set, quit_with_message() only sets `quit_requested` and returns, so that a failed
    /// login step or a death leads back to the login loop.
    bool quit_deferred = false;
    bool quit_requested = false;
    /// Set when the system tells the program to end, as a signal does: the way out then asks
    /// nothing and waits for no key, and what it would have asked is answered no.
    bool quit_without_questions = false;
};
inline ReportState report_state;

inline MessageHook& message_hook = report_state.message_hook;
inline QuitHook& quit_hook = report_state.quit_hook;
inline QuitHook& core_hook = report_state.core_hook;
inline std::string_view& program_name = report_state.program_name;
inline ClientState& client_state = report_state.client_state;
inline bool& quit_deferred = report_state.quit_deferred;
inline bool& quit_requested = report_state.quit_requested;
inline bool& quit_without_questions = report_state.quit_without_questions;

/// Whether the connection is ending only to be followed by another login.
inline bool leaving_for_relogin() {
    return client_state > ClientState::playing;
}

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
void reset_report_state();
