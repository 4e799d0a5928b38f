/*
 * Prints game messages and files them in the message logs. c_msg_print clears the top line, strips
 * the leading marks that choose the logs, stores the text, and then shows and echoes it. The write
 * failure reports end in the same kind of message.
 */
#include "ui/messages.h"

#include "common/paths.h"
#include "common/term.h"
#include "platform/files.h"
#include "platform/system.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"

#include <cstdio>
#include <string>

namespace {

void clear_topline_for_message() {
    if (topline_no_msg || prompt_active) return;
    // The old text stays only when all three flags hold; otherwise the row is erased.
    if (!(keep_topline && macro_running && prompt_in_macro)) {
        Term_erase(0, 0, REST_OF_ROW);
        topline_in_use = false;
    }
    if (keep_topline) topline_prompt.clear();
}

/// Colour codes go with the byte after them; one left at the very end ends the text.
std::string without_colour_codes(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == COLOUR_CODE) ++i;
        else plain += text[i];
    }
    return plain;
}

void echo(std::string_view text) {
    if (!clone_to_stdout && !clone_to_file) return;
    const std::string line = without_colour_codes(text) + '\n';
    if (clone_to_stdout) {
        platform::write_printable(stdout, line);
        std::fflush(stdout);
    }
    if (clone_to_file) (void)platform::append_to_file(user_path(MESSAGE_ECHO_FILE), line);
}

bool skip_mark(std::string_view& text, char mark) {
    if (text.empty() || text.front() != mark) return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

void report_write_failure(std::string_view path) {
    // The error is taken as the call begins, so call this before other work that may set a new
    // one.
    report_write_failure(path, platform::last_error());
}

void report_write_failure(std::string_view path, int error) {
    c_msg_format<std::string_view, std::string>("\377rCould not write %s: %s.", path,
                                                platform::error_text(error));
}

void c_msg_print(std::optional<std::string_view> message) {
    // Remembered before the top line is erased, which takes the cursor there: a message leaves it
    // where it was, hidden over a full screen.
    const KeepCursor cursor;
    clear_topline_for_message();
    if (!message) {
        player_ptr->window |= PW_NONCHAT | PW_MESSAGE | PW_CHAT;
        return;
    }
    // The text ends at the first null byte. This copy has to outlive the views taken from it
    // below.
    const std::string given(message->substr(0, message->find('\0')));
    // A message that is too long is dropped whole, though the top line has been cleared by then.
    if (given.size() > MESSAGE_PRINT_MAX) return;

    std::string_view text = given;
    const bool chat_and_game = skip_mark(text, MESSAGE_CHAT_AND_GAME);
    const bool chat = skip_mark(text, MESSAGE_CHAT);
    // Added before the important mark is stripped, so this log keeps that mark while the separate
    // ones get the text without it. The marks are looked for in a fixed order, so they have to
    // stand in it.
    message_add(text);
    const bool important = skip_mark(text, MESSAGE_IMPORTANT);

    if (chat_and_game) {
        message_add_chat(text);
        message_add_nonchat(text);
        message_add_important(text);
    } else if (chat) {
        message_add_chat(text);
        message_add_important(text);
    } else {
        message_add_nonchat(text);
        if (important) message_add_important(text);
    }

    // This also skips the echo. An active prompt, by contrast, only keeps the message off the top
    // line.
    if (topline_no_msg) return;
    if (!prompt_active) {
        const int width = std::min<int>(TOPLINE_MESSAGE_WIDTH, static_cast<int>(given.size()));
        Term_putstr(0, 0, width, TERM_WHITE, text);
        if (!text.empty()) topline_in_use = true;
    }
    echo(text);
}
