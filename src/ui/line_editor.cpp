/*
 * Lets the user edit one line in place and hands the result back through the caller's string. The
 * field begins at the cursor, so the prompt has to be on the screen before input_line is called.
 * Each round of run brings the field up to date, reads one key and passes it to handle, which
 * first decides whether the offered text gives way, then tries the command keys and last the
 * editing keys. The caller's string changes only after that loop ends. The chat mode and both
 * histories are shared state that outlives a run.
 */
#include "ui/line_editor.h"

#include "audio/hooks.h"
#include "common/term.h"
#include "common/text.h"
#include "net/connection.h"
#include "net/send.h"
#include "net/timing.h"
#include "state/party.h"
#include "state/session.h"
#include "ui/clipboard.h"
#include "ui/key_reader.h"
#include "ui/macros.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <optional>

// Lines are compared after the cut, so two that differ only past HISTORY_LINE_MAX count as equal.
// A match leaves count alone, because the number of lines stays the same: with the match at age 2,
// ages 1 and 0 move to 2 and 1, and the line goes in at age 0.
void LineHistory::store(std::string_view given) {
    const std::string line = cut_to(given, HISTORY_LINE_MAX);
    for (int age = 0; age < in_use(); ++age) {
        if (lines[slot_of_age(age)] != line) continue;
        // The later lines move up one, and the line becomes the newest.
        for (int a = age; a > 0; --a) lines[slot_of_age(a)] = std::move(lines[slot_of_age(a - 1)]);
        lines[slot_of_age(0)] = line;
        return;
    }
    lines[count] = line;
    // After slot 1999 is filled count returns to 0, and slot_of_age(0) still finds the newest
    // line: (0 - 1 + 4000) % 2000 = 1999.
    if (++count == HISTORY_LINES) {
        count = 0;
        wrapped = true;
    }
}

void LineHistory::clear() {
    for (std::string& line : lines) line.clear();
    count = 0;
    wrapped = false;
}

namespace {

constexpr int SCREEN_WIDTH = 80;
// With the prompt in front, both kinds of field end at the same column: 9 + 69 for "Message: " and
// 7 + 71 for "Party: " are both 78.
constexpr int CHAT_FIELD_WIDTH = 71, MESSAGE_FIELD_WIDTH = 69;

struct ChatPrompt {
    std::string_view text;
    Attr attr;
    std::string_view prefix;
};
// Indexed by chat mode, so the rows have to keep the order of ChatMode.
constexpr ChatPrompt chat_prompts[] = {
    {"Message: ", TERM_WHITE, ""},
    {"Party: ", TERM_L_GREEN, "!:"},
    {"Floor: ", TERM_YELLOW, "#:"},
    {"Guild: ", TERM_L_UMBER, "$:"},
};
constexpr std::string_view chat_prefixes[] = {"!:", "#:", "$:", "%:", "+:"};

bool is_word_char(char c) {
    return is_alnum(static_cast<unsigned char>(c));
}

// Steps from normal to party, floor, guild and back, passing over party or guild while its name is
// empty.
std::uint8_t next_chat_mode(std::uint8_t mode) {
    const bool party = !party_info.name.empty(), guild = !guild_info.name.empty();
    switch (mode) {
    case CHAT_NORMAL: return party ? CHAT_PARTY : CHAT_FLOOR;
    case CHAT_PARTY: return CHAT_FLOOR;
    case CHAT_FLOOR: return guild ? CHAT_GUILD : CHAT_NORMAL;
    default: return CHAT_NORMAL;
    }
}

std::uint8_t previous_chat_mode(std::uint8_t mode) {
    const bool party = !party_info.name.empty(), guild = !guild_info.name.empty();
    switch (mode) {
    case CHAT_NORMAL: return guild ? CHAT_GUILD : CHAT_FLOOR;
    case CHAT_GUILD: return CHAT_FLOOR;
    case CHAT_FLOOR: return party ? CHAT_PARTY : CHAT_NORMAL;
    default: return CHAT_NORMAL;
    }
}

/// One run of the editor.
class LineEditor {
public:
    LineEditor(std::string& buffer, int length, int flags)
        : buffer_(buffer), length_(length), masked_(flags & INPUT_MASKED),
          chat_(flags & INPUT_CHAT) {
        const Point at = Term_get_cursor_pos();
        x_ = at.x >= SCREEN_WIDTH - 1 ? 0 : at.x;
        y_ = at.y;
        // Keeps the field out of column 79, which leaves a cell for the cursor behind a full
        // field. At column 9 a length of 100 gives 79 - 9 = 70 cells.
        width_ = x_ + length_ < SCREEN_WIDTH ? length_ : SCREEN_WIDTH - 1 - x_;
        // Where history_ stays null, browsing, searching and storing are all off.
        if (chat_) history_ = &chat_history;
        else if (length_ >= HISTORY_MIN_FIELD && !masked_) history_ = &line_history;
        // Starts just past the newest line, so that the first Ctrl-P lands on it.
        if (history_) position_ = history_->count >= HISTORY_LINES ? 0 : history_->count;

        line_ = cut_to(buffer_, length_);
        cursor_ = static_cast<int>(line_.size());
        show_initial();
    }

    bool run();

private:
    void show_initial();
    void draw();
    void ring();
    /// False when the key ends the editing.
    bool handle(Key key);
    bool handle_command(Key key);
    void take_over_initial(Key key);
    void insert(char c);
    void insert_text(std::string_view text);
    void browse(int step);
    void search(int direction, bool restart);
    void set_chat_mode(std::uint8_t mode);
    void paste();
    void set_line(std::string_view text) {
        line_ = cut_to(text, length_);
        cursor_ = static_cast<int>(line_.size());
    }

    std::string& buffer_;
    int length_;
    bool masked_, chat_;
    int x_ = 0, y_ = 0, width_ = 0;
    LineHistory* history_ = nullptr;
    int position_ = 0;

    std::string line_;
    int cursor_ = 0;
    bool pristine_ = true;
    bool accepted_ = false;

    bool searching_ = false;
    int search_age_ = -1;
};

void LineEditor::show_initial() {
    Term_erase(x_, y_, width_);
    if (masked_) {
        if (!line_.empty()) Term_putstr(x_, y_, WHOLE_TEXT, TERM_YELLOW, "(default)");
    } else {
        const std::size_t shown = std::min<std::size_t>(line_.size(), width_);
        Term_putstr(x_, y_, width_, TERM_YELLOW,
                    std::string_view(line_).substr(line_.size() - shown));
        if (history_) history_->lines[history_->count % HISTORY_LINES] = line_;
    }
}

void LineEditor::draw() {
    Term_erase(x_, y_, width_);
    if (masked_) {
        Term_putstr(x_, y_, width_, TERM_WHITE, std::string(line_.size(), 'x'));
        Term_gotoxy(x_ + std::min(cursor_, width_), y_);
        return;
    }
    const int size = static_cast<int>(line_.size());
    int from = 0;
    // A long line shows its end while the cursor is within that part; further left, the view
    // begins at the cursor. With 100 characters in 70 cells, cursor 50 shows the text from 30 and
    // cursor 10 shows it from 10.
    if (size > width_) from = cursor_ >= size - width_ ? size - width_ : cursor_;
    Term_putstr(x_, y_, width_, TERM_WHITE, std::string_view(line_).substr(from, width_));
    Term_gotoxy(x_ + std::min(cursor_ - from, width_), y_);
}

void LineEditor::ring() {
    sound_bell();
}

void LineEditor::insert(char c) {
    if (static_cast<int>(line_.size()) >= length_) {
        ring();
        return;
    }
    line_.insert(line_.begin() + cursor_, c);
    ++cursor_;
}

void LineEditor::insert_text(std::string_view text) {
    // Negative when a field longer than INPUT_LINE_MAX already holds more than that; it then
    // counts as 0. Text that does not fit is cut off with a bell.
    const int room = std::min(length_, INPUT_LINE_MAX) - static_cast<int>(line_.size());
    const bool fits = static_cast<int>(text.size()) <= room;
    text = text.substr(0, std::max(room, 0));
    line_.insert(cursor_, text);
    cursor_ += static_cast<int>(text.size());
    if (!fits) ring();
}

// Walks slots rather than ages and goes round at both ends: with 3 lines stored, Ctrl-P visits 2,
// 1, 0 and then 2 again. The line being edited is replaced.
void LineEditor::browse(int step) {
    const LineHistory& history = *history_;
    const int last = history.wrapped ? HISTORY_LINES - 1 : history.count - 1;
    if (last < 0) return;
    if (step < 0) position_ = position_ == 0 ? last : position_ - 1;
    else position_ = position_ + 1 > last ? 0 : position_ + 1;
    set_line(history.lines[position_]);
}

// The edited line is the pattern, and direction 1 goes to older lines, -1 to newer ones. A restart
// begins at age -1, so the newest line is tried first; an empty pattern matches it at once. With
// no history the line is emptied and the search ends.
void LineEditor::search(int direction, bool restart) {
    const LineHistory& history = *history_;
    if (history.in_use() == 0) {
        line_.clear();
        cursor_ = 0;
        searching_ = false;
        return;
    }
    searching_ = true;
    int age = restart ? -1 : search_age_;
    const auto matches = [&](int a) {
        return wildcard_match(history.lines[history.slot_of_age(a)], line_);
    };
    for (age += direction; age >= 0 && age < history.in_use(); age += direction)
        if (matches(age)) {
            search_age_ = age;
            return;
        }
    // Without a restart a miss keeps the present match, so Ctrl-C on the oldest match stays there.
    if (restart) search_age_ = -1;
}

// The prompts differ in length, so the start of the field is read back from the cursor once the
// prompt is drawn.
void LineEditor::set_chat_mode(std::uint8_t mode) {
    chat_mode = mode;
    draw_chat_prompt();
    x_ = Term_get_cursor_pos().x;
    width_ = chat_mode == CHAT_NORMAL ? MESSAGE_FIELD_WIDTH : CHAT_FIELD_WIDTH;
}

void LineEditor::paste() {
    // The flag holds in normal mode while no colon lies before the cursor: in "ab:cd" for cursor 0
    // to 2, but not from 3 on.
    const std::size_t colon = line_.find(':');
    const bool double_colons =
        chat_mode == CHAT_NORMAL && (colon == npos || cursor_ <= static_cast<int>(colon));
    std::optional<std::string> text;
    if (line_.size() < INPUT_LINE_MAX) text = paste_from_clipboard(double_colons);
    if (!text) {
        ring();
        return;
    }
    insert_text(*text);
}

// Acts on the first key only. Enter keeps the offered line, a printable key replaces it, and a
// cursor key keeps it for editing. A masked line is emptied by any key but Enter and Escape.
void LineEditor::take_over_initial(Key key) {
    if (!pristine_) return;
    pristine_ = false;
    if (key == '\r' || key == '\n' || key == ESCAPE) return;
    if (masked_ || (is_printable(key) && !searching_)) {
        line_.clear();
        cursor_ = 0;
    }
}

/// The keys that leave the line as it is: the history, the chat modes, the clipboard and the
/// screenshot. False for any other key.
bool LineEditor::handle_command(Key key) {
    const bool in_history = history_ != nullptr;
    switch (key) {
    case ctrl('P'):
        if (in_history) browse(-1);
        return true;
    case ctrl('N'):
        if (in_history) browse(1);
        return true;
    case ctrl('C'):
        if (in_history) search(1, !searching_);
        return true;
    case ctrl('F'):
        // During a search Ctrl-F returns to newer matches, so it chooses the floor mode only
        // outside one.
        if (searching_) search(-1, false);
        else if (chat_) set_chat_mode(CHAT_FLOOR);
        return true;
    case ctrl('Y'):
        if (chat_) set_chat_mode(CHAT_PARTY);
        return true;
    case ctrl('G'):
        if (chat_) set_chat_mode(CHAT_GUILD);
        return true;
    case ctrl('R'):
        if (chat_) set_chat_mode(CHAT_NORMAL);
        return true;
    case KEY_TAB:
        if (chat_) set_chat_mode(next_chat_mode(chat_mode));
        return true;
    case ctrl('U'):
        if (chat_) set_chat_mode(previous_chat_mode(chat_mode));
        return true;
    case ctrl('K'):
        // A masked line is a password: it never goes to the clipboard.
        if (!masked_) copy_to_clipboard(line_);
        return true;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 0); return true;
    default: return false;
    }
}

bool LineEditor::handle(Key key) {
    if (quantity_input_mode && pristine_ && (key == 'a' || key == 'A' || key == ' ')) key = 'a';
    take_over_initial(key);

    // Skips separators first and then the word before them: in "foo bar, " it goes from 9 back to
    // 4, so Ctrl-E there leaves "foo ".
    const auto word_start_before = [&](int at) {
        while (at > 0 && !is_word_char(line_[at - 1])) --at;
        while (at > 0 && is_word_char(line_[at - 1])) --at;
        return at;
    };
    const int size = static_cast<int>(line_.size());
    if (handle_command(key)) return true;

    // Cases that edit the text break, so that a running search is renewed below; those that only
    // move the cursor return and leave the match as it is.
    switch (key) {
    case '\r':
    case '\n':
        // In a search Enter only brings the found line into the editor, and another Enter accepts
        // it. Without a match the pattern stays as the line.
        if (searching_) {
            if (search_age_ >= 0) set_line(history_->lines[history_->slot_of_age(search_age_)]);
            searching_ = false;
            return true;
        }
        accepted_ = true;
        return false;
    case ESCAPE:
        line_.clear();
        cursor_ = 0;
        // Escape in a search ends just the search; editing goes on with an empty line.
        if (searching_) {
            searching_ = false;
            return true;
        }
        return false;
    case KEY_BACKSPACE:
    case KEY_DELETE:
        if (cursor_ > 0) line_.erase(--cursor_, 1);
        break;
    case ctrl('D'):
    case KEY_EDIT_DELETE:
        if (cursor_ < size) line_.erase(cursor_, 1);
        break;
    case ctrl('A'):
    case KEY_EDIT_LEFT: cursor_ = std::max(cursor_ - 1, 0); return true;
    case ctrl('S'):
    case KEY_EDIT_RIGHT: cursor_ = std::min(cursor_ + 1, size); return true;
    case ctrl('V'):
    case KEY_EDIT_START: cursor_ = 0; return true;
    case ctrl('B'):
    case KEY_EDIT_END: cursor_ = size; return true;
    case ctrl('Q'): cursor_ = word_start_before(cursor_); return true;
    case ctrl('W'):
        while (cursor_ < size && !is_word_char(line_[cursor_])) ++cursor_;
        while (cursor_ < size && is_word_char(line_[cursor_])) ++cursor_;
        return true;
    case ctrl('E'): {
        const int start = word_start_before(cursor_);
        line_.erase(start, cursor_ - start);
        cursor_ = start;
        break;
    }
    case ctrl('L'): paste(); break;
    default:
        if (!is_printable(key)) return true;
        insert(key);
        break;
    }
    // The line changed: a search starts again with it as the pattern.
    if (searching_) search(1, true);
    return true;
}

bool LineEditor::run() {
    prompt_active = true;
    for (;;) {
        // Until the first key the yellow text from show_initial stays, and only the cursor is
        // placed.
        if (!searching_ && !pristine_) draw();
        else if (searching_) {
            Term_erase(x_, y_, width_);
            const bool found = search_age_ >= 0;
            Term_putstr(x_, y_, width_, found ? TERM_YELLOW : TERM_ORANGE, line_ + ": ");
            if (found) {
                Term_addstr(WHOLE_TEXT, TERM_L_BLUE,
                            history_->lines[history_->slot_of_age(search_age_)]);
            }
        } else Term_gotoxy(x_ + std::min(cursor_, width_), y_);

        key_line_mode = true;
        const Key key = read_key();
        key_line_mode = false;
        if (!handle(key)) break;
    }

    quantity_input_mode = false;
    prompt_active = false;
    // Comes after prompt_active is cleared, so that messages printed from here on can use the top
    // line again.
    if (!quitting) Net_process_queued();
    if (!accepted_) {
        buffer_.clear();
        return false;
    }
    // Stored before the prefix goes in, so the history gives back the line as typed, whatever mode
    // is on by then.
    if (history_ && !line_.empty()) history_->store(line_);
    // In party mode "hi" becomes "!:hi", while "/hi" and "#:hi" stay as they are. The prefix is
    // not counted in length_, so the result can be CHAT_PREFIX_LENGTH longer.
    if (chat_ && chat_mode != CHAT_NORMAL && !line_.starts_with('/') &&
        std::ranges::none_of(chat_prefixes, [&](auto p) { return line_.starts_with(p); }))
        line_.insert(0, chat_prompts[chat_mode].prefix);
    buffer_ = line_;
    return true;
}

} // namespace

void draw_chat_prompt() {
    const ChatPrompt& prompt = chat_prompts[chat_mode < 4 ? chat_mode : 0];
    Term_erase(0, 0, REST_OF_ROW);
    topline_in_use = false;
    Term_putstr(0, 0, WHOLE_TEXT, prompt.attr, prompt.text);
}

bool input_line(std::string& buffer, int length, int flags) {
    LineEditor editor(buffer, length, flags);
    return editor.run();
}
