#include "common/report.h"

#include "common/text.h"
#include "platform/files.h"
#include "platform/system.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

/// Longer texts are cut before they reach the hooks.
constexpr std::size_t MAX_QUIT_TEXT = 1023;

constexpr int EXIT_QUIT_WITH_TEXT = -1;
constexpr int EXIT_TERMINATING = -2;

constexpr std::string_view STALE_LOGIN_TEXT = "Not a reply packet after play (3,0,0)";
constexpr std::string_view STALE_LOGIN_EXPLANATION =
    "You were disconnected, probably because a server update happened meanwhile.\n"
    "Please log in again.";

[[noreturn]] void exit_for(std::string_view text) {
    if (text.starts_with('+') || text.starts_with('-')) std::exit(leading_int(text));
    log_message(text);
    log_message("Quitting!");
    std::exit(text == "Terminating" ? EXIT_TERMINATING : EXIT_QUIT_WITH_TEXT);
}

struct OutOfMemoryState {
    /// Set while a failed allocation is being reported.
    bool reporting = false;
};
OutOfMemoryState out_of_memory_state;

void on_out_of_memory() {
    // The hooks that report and tidy up may need memory themselves. Failing again, they would
    // come back here without end.
    if (out_of_memory_state.reporting) {
        std::fputs("Out of Memory!\n", stderr);
        std::_Exit(EXIT_QUIT_WITH_TEXT);
    }
    out_of_memory_state.reporting = true;
    quit_with_message("Out of Memory!");
    out_of_memory_state.reporting = false;
    // Deferred: the allocation fails, and whoever asked for it unwinds.
    throw std::bad_alloc();
}

} // namespace

void log_message(std::string_view text) {
    if (message_hook) {
        message_hook(text);
        return;
    }
    // Without building a text: this also reports running out of memory. The text may be a
    // server's, such as the reason it gave for a quit.
    platform::write_printable(stderr, program_name);
    std::fputs(": ", stderr);
    platform::write_printable(stderr, text);
    std::fputc('\n', stderr);
}

void log_write_failure(std::string_view path) {
    log_format<std::string_view, std::string>("Could not write %s: %s.", path,
                                              platform::last_error_text());
}

void quit_with_message(QuitText text) {
    if (text == STALE_LOGIN_TEXT) log_message(STALE_LOGIN_EXPLANATION);

    // Cut, without taking memory: running out of it ends the program through here.
    const std::string_view copy = text ? text->substr(0, MAX_QUIT_TEXT) : std::string_view();
    const QuitText passed = text ? QuitText(copy) : std::nullopt;
    const auto defer = [&] {
        quit_requested = true;
        if (!leaving_for_relogin() && text && !copy.empty()) log_message(copy);
    };

    if (quit_deferred) {
        if (leaving_for_relogin() && quit_hook) quit_hook(passed);
        defer();
        return;
    }
    if (quit_hook) quit_hook(passed);
    if (quit_deferred && leaving_for_relogin()) {
        quit_requested = true;
        return;
    }
    if (!text) std::exit(0);
    exit_for(copy);
}

void core(QuitText text) {
    if (core_hook) core_hook(text);
    if (text) log_message(*text);
    quit_with_message("core() failed");
}

void quit_when_out_of_memory() {
    std::set_new_handler(on_out_of_memory);
}

void reset_report_state() {
    report_state = {};
    out_of_memory_state = {};
}
