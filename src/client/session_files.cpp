/*
 * Carries the chat history and the guide bookmarks between memory and two text files, one line to
 * an entry. Saving builds the whole text first and hands it over in one write, and a failed write
 * is only logged. A missing file leaves what is in memory as it was.
 */
#include "client/session_files.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/text.h"
#include "platform/files.h"
#include "state/guide_bookmarks.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <optional>

namespace {

constexpr std::size_t CHAT_LINE_MAX = 255;

std::string chat_history_path() {
    return user_path(plain_file_name(format_str("chathist-%s.tmp", account_name)));
}

std::string bookmarks_path() {
    return user_path("bookmarks.tmp");
}

} // namespace

void load_chat_history() {
    const std::optional<std::string> file = platform::read_file(chat_history_path());
    if (!file) return;
    LineHistory& history = chat_history;
    int count = 0;
    for (const std::string_view line : split_lines(*file)) {
        if (count == HISTORY_LINES) break;
        history.lines[count++] = cut_to(line, CHAT_LINE_MAX);
    }
    // The history is a ring: count is the next slot to fill, and wrapped says that all slots are
    // in use. A full load puts count back to 0, where the oldest line stands.
    history.wrapped = count == HISTORY_LINES;
    history.count = history.wrapped ? 0 : count;
}

void save_chat_history() {
    const LineHistory& history = chat_history;
    if (history.count == 0 && !history.wrapped) return;
    std::string text;
    // Oldest first: in a wrapped ring of 10 slots with count at 3, slots 3 to 9 are written and
    // then 0 to 2.
    const int first = history.wrapped ? history.count : 0;
    const int total = history.wrapped ? HISTORY_LINES : history.count;
    for (int i = 0; i < total; ++i) {
        const std::string& line = history.lines[(first + i) % HISTORY_LINES];
        if (!line.empty()) text += line + '\n';
    }
    if (!platform::write_file(chat_history_path(), text)) log_write_failure(chat_history_path());
}

void load_guide_bookmarks() {
    // Set even when there is no file, or save_guide_bookmarks() would never write the first one.
    guide_bookmarks_loaded = true;
    const std::optional<std::string> file = platform::read_file(bookmarks_path());
    if (!file) return;
    int slot = 0;
    for (const std::string_view line : split_lines(*file)) {
        if (slot == GUIDE_BOOKMARKS) break;
        const std::size_t comma = line.find(',');
        if (comma == npos) continue;
        // The description runs to the line's end: bookmarks are named with blanks in them.
        guide_bookmarks[slot++] = {leading_int(line.substr(0, comma)),
                                   cut_to(line.substr(comma + 1), BOOKMARK_DESCRIPTION_MAX)};
    }
}

void save_guide_bookmarks() {
    if (!guide_bookmarks_loaded) return;
    std::string text;
    for (const guide_bookmark& mark : guide_bookmarks)
        if (mark.line != 0) text += format_str("%d,%s\n", mark.line, mark.description);
    if (!platform::write_file(bookmarks_path(), text)) log_write_failure(bookmarks_path());
}
