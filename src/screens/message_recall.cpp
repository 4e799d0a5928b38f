/*
 * Shows the message log full screen with scrolling, searching, marking and copying, and writes it
 * to a file. The log is first copied into entries with the newest at index 0, and the browser
 * works on that copy. RecallBrowser keeps one position, the entry on the bottom line, and draws
 * upwards from there before each key; drawn_ records the result for copying. Neighbours that share
 * stored text are folded into one line with a count, both on screen and in the dump. Dumps read
 * the log anew instead of using the browser's copy.
 */
#include "screens/message_recall.h"

#include "common/coloured_text.h"
#include "common/colours.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/paths.h"
#include "common/regex.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "common/version.h"
#include "net/connection.h"
#include "platform/files.h"
#include "state/message_log.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/clipboard.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int MAX_ENTRIES = MESSAGE_SLOTS;
constexpr int OFFSET_STEP = 40;
// With steps of 40 the offsets reached are 0, 40, 80 and 120; the step to 160 is refused.
constexpr int MAX_OFFSET = 159;
constexpr int REPEAT_COUNT_MAX_COLUMN = 72;
constexpr int FIELD_LENGTH = 79;
constexpr char IMPORTANT_MARK = MESSAGE_IMPORTANT;

/// One message as the browser shows it. The text is a copy, so that messages arriving while the
/// browser is open cannot change what it shows.
struct Entry {
    std::string text;
    /// Where the log stored the text: neighbours that share it are repeats of one message.
    std::int32_t stored_at;
};

bool left_out_of_main_log(std::string_view text) {
    return contains(text, "Target selected.") || contains(text, "Map sector ");
}

/// The main log's messages newest first, without the ones that only clutter it. `chat_only` keeps
/// just the messages marked important.
std::vector<Entry> collect_main_log(bool chat_only) {
    std::vector<Entry> entries;
    // The limit applies before filtering, so messages left out use up places and fewer than
    // MAX_ENTRIES may come back.
    const int count = std::min(message_count(), MAX_ENTRIES);
    for (int age = 0; age < count; ++age) {
        std::string_view text = message_get(age);
        if (left_out_of_main_log(text)) continue;
        const bool important = !text.empty() && text.front() == IMPORTANT_MARK;
        if (chat_only && !important) continue;
        if (important) text.remove_prefix(1);
        // offset_of() is given the same age as message_get(), not the index in entries, which
        // falls behind once a message is left out.
        entries.push_back({std::string(text), message_log_main.offset_of(age)});
    }
    return entries;
}

// The entries get the negative places -1, -2 and so on, so shares_text() holds for no pair of them
// and repeats stay separate lines.
std::vector<Entry> collect_important_log() {
    std::vector<Entry> entries;
    const int count = std::min(message_count_important(), MAX_ENTRIES);
    for (int age = 0; age < count; ++age)
        entries.push_back({std::string(message_get_important(age)), -1 - age});
    return entries;
}

bool shares_text(const std::vector<Entry>& entries, std::size_t a, std::size_t b) {
    return entries[a].stored_at >= 0 && entries[a].stored_at == entries[b].stored_at;
}

/// The colour in effect where the shown part of a text begins.
Attr colour_at(std::string_view text, std::size_t offset) {
    // Follows the codes that lie wholly before the offset. In "\377rab\377gcd\377.ef" offset 6 has
    // the colour of 'g', while at offset 10 the '.' has gone back to that of 'r'. Just one earlier
    // colour is remembered, not a stack of them.
    Attr colour = TERM_WHITE, before = TERM_WHITE;
    for (std::size_t i = 0; i + 1 < offset && i + 1 < text.size(); ++i) {
        if (text[i] != COLOUR_CODE) continue;
        const char code = text[i + 1];
        if (is_alnum(code)) {
            before = colour;
            colour = static_cast<Attr>(colour_letter_to_attr(code));
        } else if (code == '.') {
            colour = before;
        }
        ++i;
    }
    return colour;
}

enum class Matching { plain, regex };

class RecallBrowser {
public:
    RecallBrowser(bool important, std::vector<Entry> entries)
        : important_(important), entries_(std::move(entries)) {}

    void run();

private:
    int count() const { return static_cast<int>(entries_.size()); }
    int rows() const { return map_view_rows; }
    // Text lines run from row 2 to rows() - 1, so 22 rows give a page of 20 lines; row 0 has the
    // title and row 23 the key help or a prompt.
    int page() const { return rows() - 2; }
    int prompt_row() const { return rows() + 1; }

    void draw();
    bool marked(std::string_view shown) const;
    /// False when the browser closes.
    bool handle(Key key);
    void move_to(int position);
    void go_to_line();
    void search(Matching mode);
    void set_mark();
    void save();
    void copy_bottom_line();
    /// Reads a line at the bottom prompt; nothing on ESC.
    std::optional<std::string> ask(std::string_view prompt, std::string initial);

    bool important_;
    std::vector<Entry> entries_;
    // Index of the entry on the bottom line: 0 is the newest, and larger values are older.
    int position_ = 0;
    int offset_ = 0;
    std::string search_text_;
    std::string mark_;
    // How marked() reads mark_; search() sets it according to the key that started it.
    Matching matching_ = Matching::plain;
    /// The entries drawn, from the bottom line up; empty when the last redraw drew none.
    std::vector<int> drawn_;
};

// Tests only the part of the text on show, so a hit scrolled off to the left does not light up its
// line. A regex match of length 0 does not count, or "x*" would mark every line.
bool RecallBrowser::marked(std::string_view shown) const {
    if (mark_.empty()) return false;
    if (matching_ == Matching::plain) return str_find_nocase(shown, mark_) != npos;
    const Regex regex(mark_, Regex::Case::ignored);
    const auto match = regex.search(shown);
    return match && match->length > 0;
}

void RecallBrowser::draw() {
    Term_clear();
    drawn_.clear();
    const int n = count();
    if (rows() > 2 && position_ < n) {
        int row = rows() - 1;
        int run = 0;
        int run_row = row;
        int run_column = 0;
        // The count is known only when a run ends, so run_row and run_column remember where its
        // line was drawn. Entries 0 to 2 sharing one text give a single line followed by " (x3)".
        auto end_run = [&] {
            if (run > 1)
                Term_putstr(std::min(run_column, REPEAT_COUNT_MAX_COLUMN), run_row, WHOLE_TEXT,
                            TERM_WHITE, format_str(" (x%d)", run));
        };
        bool screen_full = false;
        for (int i = position_; i < n && !screen_full; ++i) {
            if (!important_ && !drawn_.empty() && shares_text(entries_, i, drawn_.back())) {
                ++run;
                continue;
            }
            end_run();
            run = 0;
            // Tested after the check for repeats, so the topmost line can still count its own
            // repeats before drawing stops.
            if (row < 2) {
                screen_full = true;
                continue;
            }
            const std::string_view text = entries_[i].text;
            // substr() throws when its start lies past the end, so a text shorter than the offset
            // becomes an empty line, which still takes up its row.
            const std::string_view shown = text.size() < static_cast<std::size_t>(offset_)
                                               ? std::string_view()
                                               : text.substr(offset_);
            if (marked(shown))
                Term_putstr(0, row, WHOLE_TEXT, TERM_SELECTOR, strip_colour_codes(shown));
            else Term_putstr(0, row, WHOLE_TEXT, colour_at(text, offset_), shown);
            drawn_.push_back(i);
            run = 1;
            run_row = row;
            run_column = static_cast<int>(shown.size());
            --row;
        }
        end_run();
    }
    const int lines = static_cast<int>(drawn_.size());
    const int last = position_ + lines - 1;
    prt(important_
            ? format_str("Important-Message Recall (%d-%d of %d), Offset %d", position_, last, n,
                         offset_)
            : format_str("Message Recall (%d-%d of %d), Offset %d", position_, last, n, offset_),
        0, 0);
    prt("[p/n/g/G/# navi, f file, CTRL+K copy last line, / search, r regexp, = mark, ESC]",
        prompt_row(), 0);
}

// Callers pass the current position when a move would go too far, and the bell reports it.
void RecallBrowser::move_to(int position) {
    if (position == position_) sound_bell();
    position_ = position;
}

std::optional<std::string> RecallBrowser::ask(std::string_view prompt, std::string initial) {
    const ScopedValue menu(menu_active, true);
    prt(prompt, prompt_row(), 0);
    // input_line() edits the parameter in place, so initial holds the answer once it succeeds.
    if (!input_line(initial, FIELD_LENGTH, INPUT_PLAIN)) return std::nullopt;
    return initial;
}

void RecallBrowser::go_to_line() {
    const int n = count();
    int target = position_;
    if (auto answer = ask(format_str("Goto Line(max %d): ", n), "0")) {
        target = std::atoi(answer->c_str());
        // atoi() gives 0 for text that is no number, which leads to the newest entry. With 120
        // entries 500 ends at 119; an empty list gives -1, which std::max() below lifts to 0. ESC
        // keeps the old position, so the bell rings.
        if (target < 1) target = 0;
        if (target >= n) target = n - 1;
    }
    move_to(std::max(target, 0));
}

void RecallBrowser::search(Matching mode) {
    const auto answer = ask("Find: ", search_text_);
    if (!answer) return;
    search_text_ = *answer;
    std::optional<Regex> regex;
    if (mode == Matching::regex) {
        regex.emplace(search_text_, Regex::Case::ignored);
        // A bad expression returns before matching_, mark_ or the position change, so the view
        // stays as it was.
        if (!*regex) {
            c_msg_format("\377yInvalid regular expression (%d).", regex->error_code());
            return;
        }
    }
    matching_ = mode;
    // Goes from the oldest entry down to the bottom line, so the oldest match is found first and
    // entries newer than position_ are not looked at.
    for (int i = count() - 1; i >= position_; --i) {
        const std::string_view text = entries_[i].text;
        bool found;
        if (regex) {
            const auto match = regex->search(text);
            found = match && match->length > 0;
        } else {
            found = str_find_nocase(text, search_text_) != npos;
        }
        if (!found) continue;
        // Places the match in the upper part of the screen. With 22 rows the shift is 171 / 12 =
        // 14, so a match at entry 40 gives position 26 and stands 14 lines above the bottom, fewer
        // if repeats between are folded. Matches near the newest end stop at 0.
        position_ = std::max(0, i - (9 * rows() - 27) / 12);
        mark_ = search_text_;
        return;
    }
    sound_bell();
}

void RecallBrowser::set_mark() {
    const auto answer = ask("Mark: ", mark_);
    // ESC clears the mark just as an empty answer does, and marked() then highlights nothing.
    mark_ = answer.value_or(std::string());
}

void RecallBrowser::save() {
    std::string name =
        plain_file_name(character_name) + (important_ ? "-important.txt" : "-msg.txt");
    if (!prompt_string("Filename: ", name, FIELD_LENGTH) || name.empty() || name.front() == ' ') {
        sound_bell();
        return;
    }
    // Writes from the log as it is now, not from entries_. For the important browser that means
    // the marked messages of the main log, since the dump goes through collect_main_log(true).
    dump_message_log(name, MAX_ENTRIES, important_);
}

/// Skips the important mark; says whether the text continues a longer message, and where its
/// own words begin.
struct LinePiece {
    bool continuation;
    std::string words;
};

LinePiece piece_of(std::string_view text) {
    if (!text.empty() && text.front() == IMPORTANT_MARK) text.remove_prefix(1);
    std::size_t start = 0;
    if (text.size() >= 2 && text[0] == COLOUR_CODE) start = 2;
    // A blank right after the mark and one colour code is the sign of a continuation. Its words
    // keep exactly one leading blank: "\377w   and falls" becomes " and falls". Other text is
    // returned whole, its colour code included.
    if (start >= text.size() || text[start] != ' ') return {false, std::string(text)};
    while (start < text.size() && text[start] == ' ') ++start;
    return {true, " " + std::string(text.substr(start))};
}

void drop_one_trailing_blank(std::string& text) {
    if (!text.empty() && text.back() == ' ') text.pop_back();
}

void RecallBrowser::copy_bottom_line() {
    if (drawn_.empty()) {
        sound_bell();
        return;
    }
    LinePiece bottom = piece_of(entries_[drawn_.front()].text);
    // A message that begins on the bottom line has no earlier pieces to collect.
    if (!bottom.continuation) {
        copy_to_clipboard(bottom.words);
        return;
    }
    std::string collected = std::move(bottom.words);
    drop_one_trailing_blank(collected);
    if (drawn_.size() > 1) {
        // Starts at the second drawn line, which skips folded repeats of the bottom one, and
        // covers at most rows() - 3 older entries: one page, together with the bottom line.
        const int last = std::min(count() - 1, drawn_[1] + rows() - 4);
        for (int i = drawn_[1]; i <= last; ++i) {
            LinePiece piece = piece_of(entries_[i].text);
            drop_one_trailing_blank(piece.words);
            collected = piece.words + collected.substr(1);
            // The first piece that is no continuation is where the message begins, so older
            // entries do not belong to it.
            if (!piece.continuation) break;
        }
    }
    copy_to_clipboard(collected);
}

bool RecallBrowser::handle(Key key) {
    const int n = count();
    // A page past the oldest entry is refused with the bell, while paging towards the newest stops
    // at 0. 'g' goes to the last full page: 50 entries and a page of 20 give position 30.
    const int older_page = position_ + page();
    switch (key) {
    case ESCAPE:
    case ctrl('Q'): return false;
    case '8':
    case 'k':
    case KEY_BACKSPACE: move_to(position_ + 1 < n ? position_ + 1 : position_); break;
    case '2':
    case 'j':
    case KEY_ENTER:
    case '\n': move_to(std::max(position_ - 1, 0)); break;
    case '+': move_to(position_ + 10 < n ? position_ + 10 : position_); break;
    case '-': move_to(std::max(position_ - 10, 0)); break;
    case 'p':
    case ctrl('P'):
    case 'b':
    case ctrl('U'): move_to(older_page < n ? older_page : position_); break;
    case 'n':
    case ctrl('N'):
    case ' ': move_to(std::max(position_ - page(), 0)); break;
    case 'g': move_to(std::max(n - page(), 0)); break;
    case 'G': move_to(0); break;
    case '4':
    case '<':
    case 'h': offset_ = std::max(offset_ - OFFSET_STEP, 0); break;
    case '6':
    case '>':
    case 'l':
        if (offset_ + OFFSET_STEP <= MAX_OFFSET) offset_ += OFFSET_STEP;
        break;
    case '#': go_to_line(); break;
    case '/': search(Matching::plain); break;
    case 'r': search(Matching::regex); break;
    case '=': set_mark(); break;
    case 'f':
    case 'F': save(); break;
    case ctrl('K'): copy_bottom_line(); break;
    case ctrl('T'): save_screenshot_xhtml("screenshot????", 0); break;
    case ':': upcalls.open_chat_line(); break;
    default:
        // An additional key for paging back that works only in the important log; elsewhere it
        // rings the bell like an unknown key.
        if (important_ && key == ctrl('O')) move_to(older_page < n ? older_page : position_);
        else sound_bell();
    }
    return true;
}

void RecallBrowser::run() {
    {
        // The inner block ends the saved screen's life, so the map is back before queued network
        // data is processed.
        const SavedScreen saved;
        do draw();
        while (handle(read_key()));
    }
    Net_process_queued();
}

/// What a dump writes of a text: line ends as '\n', and colour codes dropped or shown as '{'.
std::string dump_text(std::string_view text, bool clean) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "\377rHi" gives "{rHi", or "Hi" when clean, where the code and its letter go together. A
        // code byte at the very end has no letter to skip, and the clean text stops there.
        if (c == COLOUR_CODE) {
            if (!clean) {
                out += '{';
                continue;
            }
            if (i + 1 >= text.size()) break;
            ++i;
            continue;
        }
        out += c == '\r' ? '\n' : c;
    }
    return out;
}

} // namespace

void show_message_recall() {
    RecallBrowser(false, collect_main_log(false)).run();
}

void show_important_message_recall() {
    RecallBrowser(true, collect_important_log()).run();
}

std::string messages_text(int max, bool chat, bool clean) {
    const std::vector<Entry> entries = collect_main_log(chat);
    const int m = std::min(max, static_cast<int>(entries.size()));
    // max counts entries before folding, so repeats use it up too; zero or less gives just the two
    // line ends.
    if (m <= 0) return "\n\n";
    std::string out;
    int run = 0;
    for (int i = m - 1; i >= 0; --i) {
        // Entries are newest first, so counting down writes the oldest first. The test of run
        // keeps the first round from comparing with entry m, which may not exist.
        if (run > 0 && shares_text(entries, i, i + 1)) {
            ++run;
            continue;
        }
        // The count belongs to the line before and is written when the next one starts, so the
        // last run needs its own ending after the loop. An A followed by two Bs gives the lines
        // "A" and "B (x2)".
        if (run > 1) out += format_str(" (x%d)", run);
        out += '\n';
        out += dump_text(entries[i].text, clean);
        run = 1;
    }
    if (run > 1) out += format_str(" (x%d)\n", run);
    out += "\n\n";
    return out;
}

// Passes clean as false, so colour codes reach the file as '{' and their letter. Returns 0 when
// the file was written and -1 when not, with a message in both cases.
int dump_message_log(std::string_view name, int max, bool chat) {
    const char* kind = chat ? "Chat" : "Message";
    const std::string path = user_path(name);
    const std::string dump =
        format_str("  [Cavrune %d.%d.%d%s @ %s %s Dump]\n\n", client_version.major,
                   client_version.minor, client_version.patch, "-Test", server_name, kind) +
        messages_text(max, chat, false) + "\n\n";
    const bool written = platform::write_file(path, dump);
    if (written) {
        c_msg_format("%s dump successful.", kind);
    } else {
        report_write_failure(path);
        c_msg_format("%s dump failed!", kind);
    }
    clear_topline_force();
    return written ? 0 : -1;
}
