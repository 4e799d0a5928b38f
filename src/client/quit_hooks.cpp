/*
 * Ends a session: shows the closing notice, saves the session's files and takes down the windows.
 * client_quit_hook fixes the order, since the notice and the chat log questions need the terminals
 * that it destroys last. With quit_without_questions set, notices go to stderr and the question
 * whether to save the log counts as answered with no.
 */
#include "client/quit_hooks.h"

#include "audio/hooks.h"
#include "client/session_files.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/term.h"
#include "common/text.h"
#include "net/connection.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/system.h"
#include "screens/message_recall.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <cstdio>
#include <string>

namespace {

constexpr int NOTICE_WIDTH = 79;
constexpr int SHORT_PAUSE_MS = 800, LONG_PAUSE_MS = 1500;
constexpr int MAX_FILE_NAME = 79;

} // namespace

void save_chat_log() {
    if (chatlog_mode == ChatlogMode::save_nothing || message_count() == 0) return;
    int choice = 0;
    switch (chatlog_mode) {
    case ChatlogMode::save_nothing: return;
    case ChatlogMode::ask:
        // 0 saves nothing, 1 saves chat only and any other answer saves all messages, matching the
        // numbers the fixed modes set below.
        choice = quit_without_questions ? 0 : get_check_all("Save chat log/all messages?", true);
        break;
    case ChatlogMode::save_chat: choice = 1; break;
    case ChatlogMode::save_all: choice = 2; break;
    }
    if (choice == 0) return;
    const bool chat_only = choice == 1;
    std::string name = chat_log_file_name(chat_only);
    // Escape, or a name erased, is the player's way of saying no after all.
    if (chatlog_mode == ChatlogMode::ask && !prompt_string("Filename:", name, MAX_FILE_NAME))
        return;
    if (name.empty()) return;
    const std::string path = user_path(plain_file_name(name));
    if (!platform::write_file(path, messages_text(message_count(), chat_only, false)))
        log_write_failure(path);
}

void save_session_files() {
    save_chat_log();
    fade_out_all_audio();
    save_chat_history();
    save_guide_bookmarks();
}

std::string chat_log_file_name(bool chat_only) {
    const platform::LocalTime t = platform::local_time();
    // Zero-padded fields from year to second make names with the same prefix sort by time. Two
    // saves of one kind within the same second get the same name.
    return format_str("%s%04d-%02d-%02d_%02d-%02d-%02d.txt",
                      chat_only ? "cavrune-chat_" : "cavrune-messages_", t.year, t.month, t.day,
                      t.hour, t.minute, t.second);
}

void client_quit_hook(QuitText text) {
    Net_close();
    quitting = true;
    if (quit_without_questions) message_hook = nullptr;
    if (text && !text->empty()) show_notice_box(*text, "Quitting");
    save_session_files();
    // A relogin leaves here with the files saved but the windows still open for the next session.
    if (leaving_for_relogin()) return;
    for (int w = MAX_WINDOWS - 1; w >= 0; --w)
        if (window_terms[w]) term_destroy(*window_terms[w]);
    message_hook = nullptr;
}

void client_warning_hook(std::string_view text) {
    if (!text.empty()) show_notice_box(text, "Warning");
}

void show_notice_box(std::string_view text, std::string_view title) {
    // This path returns without waiting for a key, so an unattended quit isn't held up by the
    // notice.
    if (quit_without_questions) {
        platform::write_printable(stderr, title);
        std::fputs(": ", stderr);
        platform::write_printable(stderr, text);
        std::fputc('\n', stderr);
        return;
    }
    if (!active_term) return;
    const SavedScreen saved;
    Term_erase(0, 0);
    Term_putstr(0, 0, WHOLE_TEXT, TERM_YELLOW,
                cut_to(format_str("======== %s ========", title), NOTICE_WIDTH));
    Term_erase(0, 1);
    int row = 2;
    for (std::string_view line : split_lines(text)) {
        // Cuts the line into pieces of at most 79: 200 characters take three rows of 79, 79 and
        // 42. An empty line takes no row at all.
        while (!line.empty()) {
            Term_erase(0, row);
            Term_putstr(0, row++, WHOLE_TEXT, TERM_WHITE, line.substr(0, NOTICE_WIDTH));
            line = slice(line, NOTICE_WIDTH);
        }
    }
    Term_erase(0, row);
    Term_fresh();
    // The pause comes before the key is asked for, so the notice stays up at least this long: 800
    // ms for a text with " wait for " in it, 1500 ms otherwise.
    platform::sleep_milliseconds(contains(text, " wait for ") ? SHORT_PAUSE_MS : LONG_PAUSE_MS);
    Term_erase(0, row + 1);
    Term_putstr(0, row + 1, WHOLE_TEXT, TERM_L_BLUE, "Press any key to continue...");
    Term_fresh();
    read_key();
}
