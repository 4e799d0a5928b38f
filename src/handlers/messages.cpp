// The packets that put text before the player or end the connection: messages, with the notes
// file and the highlight of the player's own name in chat; the lines of server text pages; the
// quit packet, which recognises a death; the guide and character-dump requests; and the flush,
// bell and page signals.

#include "ui/messages.h"
#include "client/death_record.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "handlers/receive.h"
#include "handlers/server_question.h"
#include "menus/char_dump.h"
#include "menus/guide.h"
#include "menus/server_pager.h"
#include "net/connection.h"
#include "net/packet.h"
#include "platform/files.h"
#include "state/animated_colours.h"
#include "state/login.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/text_pages.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/text_output.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>

namespace {

constexpr version_type SPECIAL_LINE_WIDE_AFTER{4, 4, 7, 0};
constexpr version_type DUMP_HAS_SUFFIX_AFTER{4, 4, 2, 4};

// ---- Messages

/// The byte that starts the messages' colour codes and marks, and those of the marks.
constexpr unsigned char FIRST_MARK = 0xFC;
constexpr unsigned char LAST_MARK = 0xFE;
constexpr unsigned char COLOUR_BYTE = 0xFF;

bool is_mark(unsigned char byte) {
    return byte >= FIRST_MARK && byte <= LAST_MARK;
}

/// A message's first two bytes are text, a mark or a colour code, or it is dropped.
bool starts_well(std::string_view text) {
    for (std::size_t i = 0; i < 2; ++i) {
        const auto byte = static_cast<unsigned char>(char_at(text, i));
        if ((byte < 0x20 || byte > 0x7F) && byte < FIRST_MARK) return false;
    }
    return true;
}

constexpr std::string_view NOTE_FROM = "Note from ";
constexpr std::size_t NOTE_FROM_AT = 6;

/// The text without colour codes and marks: what a note file holds.
std::string note_line(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == COLOUR_BYTE) {
            if (i + 1 >= text.size()) break;
            ++i;
        } else if (!is_mark(byte)) {
            line += text[i];
        }
    }
    return line;
}

/// Copies notes to the player and their continuation lines to the notes file.
void file_note(std::string_view text) {
    std::size_t from;
    if (slice(text, NOTE_FROM_AT, NOTE_FROM.size()) == NOTE_FROM)
        from = NOTE_FROM_AT + NOTE_FROM.size();
    else if (char_at(text, 2) == ' ' && note_in_progress) from = 2;
    else {
        note_in_progress = false;
        return;
    }
    note_in_progress = true;
    const std::string name = format_str("notes-%s.txt", plain_file_name(account_name));
    // A notes file that cannot be written is no reason to bother the player.
    (void)platform::append_to_file(user_path(name), note_line(slice(text, from)) + "\n");
}

// ---- The player's own name in chat

constexpr std::size_t SPEAKER_MAX = 30;
constexpr std::size_t BRACKET_LATEST = 16;
constexpr std::size_t BRACKET_LATEST_IRC = 7;
constexpr std::size_t MATCH_AFTER_BRACKET = 2;
constexpr std::size_t PAREN_WITHIN = 3;
constexpr std::size_t MATCH_AFTER_PAREN = 6;
constexpr std::size_t HIGHLIGHT_TEXT_MAX = 251;

/// The character's name without a Roman numeral that ends it.
std::string name_without_numeral(std::string_view name) {
    const std::size_t suffix = find_roman_suffix(name);
    if (suffix != npos && suffix > 0) name = name.substr(0, suffix - 1);
    return to_lower(name);
}

/// Where the name stands in the text as a whole word, searching from `from`, or npos.
std::size_t find_word(std::string_view lower_text, std::string_view name, std::size_t from) {
    if (name.empty()) return npos;
    const std::size_t at = lower_text.find(name, std::min(from, lower_text.size()));
    if (at == npos) return npos;
    if (at > 0 && is_lower(lower_text[at - 1])) return npos;
    if (is_lower(char_at(lower_text, at + name.size()))) return npos;
    return at;
}

struct NameMatch {
    std::size_t at, length;
};

/// Where a chat line from someone else names the player, by character or by account.
std::optional<NameMatch> find_own_name(std::string_view text) {
    const std::size_t bracket = text.find('[');
    if (bracket == npos || text.size() <= 2) return std::nullopt;
    const bool irc = text.find("(IRC)", BRACKET_LATEST_IRC) != npos;
    if (bracket > (irc ? BRACKET_LATEST_IRC : BRACKET_LATEST)) return std::nullopt;
    if (bracket > 0 && text[bracket - 1] == 'g') return std::nullopt;
    if (is_alpha(char_at(text, 2))) return std::nullopt;

    const std::string_view after = slice(text, bracket + 1, SPEAKER_MAX);
    const std::size_t close = after.find(']');
    std::size_t from = 0;
    if (close != npos) {
        const std::string speaker = replace_all(after.substr(0, close), "\\", "");
        if (speaker != character_name) from = text.find(']');
    }

    const std::string lower = to_lower(text);
    const std::string character = name_without_numeral(character_name);
    const std::string account = to_lower(account_name);
    const std::size_t by_character = find_word(lower, character, from);
    const std::size_t by_account = find_word(lower, account, 0);

    std::optional<NameMatch> match;
    if (by_character != npos && (by_account == npos || by_character <= by_account))
        match = NameMatch{by_character, character.size()};
    else if (by_account != npos) match = NameMatch{by_account, account.size()};
    if (!match || match->at <= bracket + MATCH_AFTER_BRACKET) return std::nullopt;

    const std::size_t paren = slice(text, bracket + 1, PAREN_WITHIN).find('(');
    if (paren != npos && match->at <= bracket + 1 + paren + MATCH_AFTER_PAREN) return std::nullopt;
    return match;
}

/// The colour letter in force at a position: the one after the last colour code before it.
char colour_letter_at(std::string_view text, std::size_t at) {
    const std::size_t code = text.substr(0, at).rfind(static_cast<char>(COLOUR_BYTE));
    if (code == npos || code + 1 >= at) return 'w';
    return text[code + 1];
}

std::string highlight_own_name(std::string_view text) {
    if (!hilite_chat && !hibeep_chat) return std::string(text);
    const std::optional<NameMatch> match = find_own_name(text);
    if (!match) return std::string(text);

    std::string shown(text);
    if (hilite_chat && text.size() <= HIGHLIGHT_TEXT_MAX) {
        const std::string back{static_cast<char>(COLOUR_BYTE), colour_letter_at(text, match->at)};
        shown.insert(match->at + match->length, back);
        shown.insert(match->at, "\377R");
    }
    if (hibeep_chat) sound_page();
    return shown;
}

} // namespace

int Receive_message() {
    std::string text;
    if (int n = Packet_scan(rbuf, "%c%S", skip, text); n <= 0) return n;

    if (!no_lite_fainting && slice(text, 2) == "Your light is growing faint.")
        light_faint_timer = LIGHT_FAINT_PASSES;
    if (slice(text, 4) == "You turn into an unthinking vegetable.") insanity_death = true;
    file_note(text);

    if (text == "\377") {
        c_msg_print(std::nullopt);
        return 1;
    }
    if (!starts_well(text)) return 1;

    // A store screen shows its messages itself, unless the text pager runs over it.
    std::optional<DrawUnderMenu> under_menu;
    if (screen_save_depth != 0 && (!store_screen_open || special_file_open)) under_menu.emplace();
    c_msg_print(highlight_own_name(text));
    return 1;
}

// ---- Server text pages

namespace {

/// Draws a page line scrolled to the left: the colour codes of the part scrolled off still
/// choose the colour of what is shown.
void draw_scrolled(int row, Attr colour, std::string_view text) {
    Attr previous = colour;
    std::int32_t skipped = 0;
    std::size_t i = 0;
    while (i < text.size() && skipped < special_hscroll) {
        if (static_cast<unsigned char>(text[i]) == COLOUR_BYTE) {
            const char letter = char_at(text, i + 1);
            if (letter == '.') colour = previous;
            else if (is_alnum(letter)) {
                if (const int attr = colour_letter_to_attr(letter); attr >= 0)
                    previous = std::exchange(colour, static_cast<Attr>(attr));
            }
            i += 2;
            continue;
        }
        ++skipped;
        ++i;
    }
    if (skipped == special_hscroll && i <= text.size())
        Term_putstr(0, row, WHOLE_TEXT, colour, slice(text, i));
}

void draw_page_line(std::int32_t line, Attr colour, std::string_view text) {
    const KeepCursor cursor;
    if (line == -1) {
        special_title = cut_to(text, MAX_SPECIAL_TITLE);
        // Whatever the top line held, a message such as a screenshot's, goes.
        Term_erase(0, 0, REST_OF_ROW);
        Term_putstr(0, 0, WHOLE_TEXT, colour, text);
        return;
    }
    int row = line + 1;
    if (special_page_rows != map_view_rows - 1) ++row;
    if (special_page_rows < map_view_rows - 2) ++row;
    Term_erase(0, row, REST_OF_ROW);
    if (special_hscroll <= 0) Term_putstr(0, row, WHOLE_TEXT, colour, text);
    else draw_scrolled(row, colour, text);
}

} // namespace

int Receive_special_line() {
    std::int32_t total, line;
    std::uint8_t colour;
    std::string text;
    if (server_newer_than(SPECIAL_LINE_WIDE_AFTER)) {
        if (int n = Packet_scan(rbuf, "%c%d%d%c%I", skip, total, line, colour, text); n <= 0)
            return n;
    } else {
        std::int16_t narrow_total, narrow_line;
        if (int n =
                Packet_scan(rbuf, "%c%hd%hd%c%I", skip, narrow_total, narrow_line, colour, text);
            n <= 0)
            return n;
        total = narrow_total;
        line = narrow_line;
    }

    const bool browsing = special_file_number != 0;
    const KeepCursor cursor;
    // A new page clears the screen below the title, the pager's prompt too: the prompt is put
    // back at once, with the first line that an offset packet may just have moved.
    if (browsing && line == 0) {
        clear_rows_from(2);
        draw_special_file_prompt();
    }

    // A line beyond the page carries the page's height.
    if (line >= map_view_rows - 1) {
        const int step = line - (map_view_rows - 2);
        special_page_rows = (map_view_rows - 1) / step * step;
        return 1;
    }
    total = special_line_in_range(total);
    if (total != special_line_count) {
        special_line_count = total;
        if (browsing) draw_special_file_prompt();
    }
    if (line == map_view_rows - 2) special_page_rows = map_view_rows - 1;

    const std::int32_t last_page_top = total - special_page_rows;
    if (special_top_line > last_page_top && special_top_line < total && !special_search_active)
        special_top_line = std::max(last_page_top, 0);
    if (special_top_line < 0) special_top_line = 0;
    inkey_mode_bytes.wake = 0;

    if (browsing) draw_page_line(line, colour, text);
    return 1;
}

int Receive_special_line_offset() {
    std::int32_t offset;
    if (int n = Packet_scan(rbuf, "%c%d", skip, offset); n <= 0) return n;
    special_top_line = special_line_in_range(offset);
    return 1;
}

// ---- Leaving

int Receive_quit() {
    // The reason is waited for whole: a death whose reason arrived in a later read would
    // otherwise end the program instead of leading to the next login.
    std::string reason;
    const int n = Packet_scan(rbuf, "%c%s", skip, reason);
    if (n == 0) return 0;
    if (n < 0) {
        log_message("Can't read quit packet");
        return -1;
    }
    if (reason.empty()) reason = "unknown reason";

    if (screen_save_depth != 0) Term_restore_screen();
    prompt_active = false;

    if (contains(reason, "Killed by") || contains(reason, "Committed suicide")) {
        quit_deferred = true;
        client_state = ClientState::leaving_after_death;
        net_connected = false;
        show_death_record(reason);
    }
    quit_with_message(reason);
    return -1;
}

int Receive_guide() {
    std::uint8_t kind;
    std::int32_t line;
    std::string text;
    if (int n = Packet_scan(rbuf, "%c%c%d%s", skip, kind, line, text); n <= 0) return n;
    ask_server_question([&] { browse_guide(kind, line, text); });
    return 1;
}

namespace {
constexpr std::size_t MAX_DUMP_NAME = 159;

struct CharDumpState {
    /// Character dumps that the server asked for over this connection.
    int server_dumps_written = 0;
};
CharDumpState char_dump_state;

/// Whether the server may still have a dump written over this connection. A server asks for one
/// at a death and now and then besides; one that keeps asking would fill the user folder.
bool dump_allowed() {
    int& written = char_dump_state.server_dumps_written;
    if (written > SERVER_DUMPS_MAX) return false;
    if (written++ < SERVER_DUMPS_MAX) return true;
    // Said once: the count now stands past the bound.
    c_msg_print("\377yThe server asked for too many character dumps: no more are saved.");
    return false;
}
} // namespace

void reset_char_dump_state() {
    char_dump_state = {};
}

int Receive_char_dump() {
    std::string suffix = "-death";
    if (server_newer_than(DUMP_HAS_SUFFIX_AFTER)) {
        if (int n = Packet_scan(rbuf, "%c%s", skip, suffix); n <= 0) return n;
    } else {
        if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    }
    if (!dump_allowed()) return 1;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    upcalls.refresh_subwindows();

    // Both names come from the server; they name files.
    const std::string stem = plain_file_name(character_name + suffix);
    const auto stamped = [&](std::string_view end) {
        return format_str("%s_%04d-%02d-%02d_%02d-%02d-%02d%s", stem, local.tm_year + 1900,
                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, end);
    };
    {
        const DrawUnderMenu under_menu;
        silent_screenshot = true;
        save_screenshot_xhtml(stamped("_screenshot"), 0);
    }
    write_char_dump(cut_to(stamped(".txt"), MAX_DUMP_NAME), true);
    return 1;
}

// ---- Signals

namespace {
constexpr int FLUSH_DELAY_MS = 1;
/// With `thin_down_flush`, only this many flush signals after each reset wait.
constexpr int FLUSH_WAITS_KEPT = 10;
} // namespace

int Receive_flush() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    Term_fresh();
    if (flush_count < UINT16_MAX) ++flush_count;
    if (!disable_flush && (!thin_down_flush || flush_count <= FLUSH_WAITS_KEPT))
        Term_action(TERM_ACTION_DELAY, FLUSH_DELAY_MS);
    return 1;
}

int Receive_bell() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    sound_warning();
    return 1;
}

int Receive_page() {
    if (int n = Packet_scan(rbuf, "%c", skip); n <= 0) return n;
    if (allow_paging) sound_page();
    return 1;
}
