/*
 * Reads a whole file, cuts it into pieces that serve as the pager's lines, and then alternates
 * between drawing a page and acting on one key. SpoilerPager lives for one opening and holds the
 * lines, the compiled pattern and the marking mode. The top line, search text, search start and
 * jump number live in `spoiler_state`, in the slot chosen by the file's id, so they outlast the
 * pager. Key handling changes only this state, and the next draw() shows the result, with search
 * hits passed as ranges to the line colouring.
 */
#include "menus/spoiler.h"

#include "common/coloured_text.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/term.h"
#include "common/text.h"
#include "menus/guide_pager.h"
#include "menus/spoiler_colours.h"
#include "platform/files.h"
#include "state/message_log.h"
#include "ui/info_files.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace {

constexpr std::size_t SEARCH_TEXT_MAX = 79;
// The pager's line numbers, jumps and searches all count pieces of the text cut with this width.
constexpr std::size_t PIECE_WIDTH = 80;
constexpr int LINE_NUMBER_DIGITS = 7;
constexpr int TITLE_COLUMN = 23;
constexpr int SLOTS = 11;
constexpr std::string_view TRY_UPDATING =
    "\377y Try updating with the Cavrune-Updater or download it manually.";

struct SpoilerState {
    // Where each file was left, by its id; slot 0 serves any other id and forgets at each opening.
    std::array<int, SLOTS> spoiler_top_line{};
    // The top line at the moment a search was entered, to which 'S' returns.
    std::array<int, SLOTS> spoiler_search_start{};
    // The last number typed at the jump prompt, offered again as its default.
    std::array<int, SLOTS> spoiler_jump_number{};
    std::array<std::string, SLOTS> spoiler_search_text;
};
SpoilerState spoiler_state;
// These names refer to the members of `spoiler_state`, so they stay valid only as long as that
// object is assigned to and never replaced.
auto& spoiler_top_line = spoiler_state.spoiler_top_line;
auto& spoiler_search_start = spoiler_state.spoiler_search_start;
auto& spoiler_jump_number = spoiler_state.spoiler_jump_number;
auto& spoiler_search_text = spoiler_state.spoiler_search_text;

// The parts join up by column: the second starts at 7 and is 19 characters long, so the third
// starts at 26 with its own leading space. The help page gets this function too, to show the same
// line.
void draw_legend(int row) {
    Term_putstr(0, row, WHOLE_TEXT, TERM_YELLOW, "?:Help");
    Term_putstr(7, row, WHOLE_TEXT, TERM_SLATE, "SPC/n,p,ENT,BCK,ESC");
    Term_putstr(26, row, WHOLE_TEXT, TERM_L_BLUE,
                " s/r/R,d,D/f,a/A,S,#:src,nx,pv,mark,rs,chpt,line");
}

const std::vector<std::string_view> help_lines{
    "Those keys can be used to navigate the file. Here's a detailed explanation:",
    " Space,'n' / 'p': Move down / up by one page (ENTER/BACKSPACE move by one line).",
    " 's'            : Search for a text string (use all uppercase for strict mode).",
    " 'r' / 'R'      : Search for a regular expression ('R' = case-sensitive).",
    " 'd'            : ..after 's/r/R', this jumps to the next match.",
    " 'D' or 'f'     : ..after 's/r/R', this jumps to the previous match.",
    " 'a' / 'A'      : Mark old/new search results on currently visible file part.",
    " 'S'            : ..resets screen to where you were before you did a search.",
    " '#'            : Jump to a specific line number.",
    " ESC            : The Escape key will exit the file screen.",
    "In addition, the arrow keys and the number pad keys can be used, and the keys",
    "PgUp/PgDn/Home/End should work both on the main keyboard and the number pad.",
    "This might depend on your specific OS flavour and desktop environment though.",
    "Searching for all-caps only gives 'emphasized' results first in a line (flags).",
};

// Needs at least one line, since the searches take remainders by the line count;
// browse_spoiler_file() turns empty files away first.
class SpoilerPager {
public:
    // `lines_` is declared before `spoiler_last_line_` and thus initialised first, so the size is
    // read from the filled member and not from the moved parameter.
    SpoilerPager(std::string_view name, int slot, std::vector<std::string> lines)
        : name_(name), slot_(slot), lines_(std::move(lines)), geometry_(pager_geometry()),
          spoiler_last_line_(static_cast<int>(lines_.size()) - 1) {}

    void run();

private:
    int& top() const { return spoiler_top_line[slot_]; }
    std::string& search_text() const { return spoiler_search_text[slot_]; }
    // Negative when the file is shorter than a page: 5 lines on a page of 20 rows give 4 - 20 =
    // -16. Callers have to clamp it.
    int last_top() const { return spoiler_last_line_ - geometry_.page_rows; }
    void draw() const;
    std::string shown_line(const std::string& line) const;
    bool matches(const std::string& line, std::string_view text) const;
    std::optional<int> scan(int start, bool forwards) const;
    void search_from(int start);
    void act(Key key);
    void text_prompt();
    void regex_prompt(bool exact_case);
    void next(bool forwards);
    void mark_prompt();
    void line_jump_prompt();

    std::string name_;
    int slot_;
    std::vector<std::string> lines_;
    PagerGeometry geometry_;
    int spoiler_last_line_;
    bool open_ = true;
    bool regex_mode_ = false;
    bool marking_ = false;
    std::optional<Regex> regex_;
    bool regex_anchored_ = false;
};

std::string SpoilerPager::shown_line(const std::string& line) const {
    std::vector<TextRange> marks;
    if (marking_) {
        // The ranges must count visible characters only, because the colouring counts them that
        // way too; offsets into the raw line would shift with each colour code.
        const std::string plain = strip_colour_codes(line);
        if (regex_mode_ && regex_) marks = regex_occurrences(plain, *regex_, regex_anchored_);
        else if (!regex_mode_) marks = text_occurrences(plain, search_text());
    }
    return colour_spoiler_line(name_, line, marks);
}

void SpoilerPager::draw() const {
    Term_clear();
    Term_putstr(TITLE_COLUMN, 0, WHOLE_TEXT, TERM_L_BLUE,
                format_str("[%s - line %5d of %5d]", name_, top() + 1, spoiler_last_line_ + 1));
    draw_legend(geometry_.legend_row);
    // Text starts at row 2, below the title in row 0, and the second condition ends a page early
    // at the last line.
    for (int r = 0; r < geometry_.page_rows && top() + r <= spoiler_last_line_; ++r)
        Term_putstr(0, 2 + r, WHOLE_TEXT, TERM_WHITE, shown_line(lines_[top() + r]));
    Term_park_cursor();
}

bool SpoilerPager::matches(const std::string& line, std::string_view text) const {
    // In regex mode the text argument is ignored and the compiled pattern decides; without one no
    // line matches.
    if (regex_mode_) return regex_ && regex_match_skip_colours(line, *regex_).has_value();
    return find_text_skip_colours(line, text) != npos;
}

// Tries every line once, beginning with `start` itself and wrapping round the end. Going forwards,
// `start` must not be negative.
std::optional<int> SpoilerPager::scan(int start, bool forwards) const {
    const int count = spoiler_last_line_ + 1;
    for (int step = 0; step < count; ++step) {
        // The remainder of a negative number is negative in C++, hence the second one: with 5
        // lines, going back from 1, step 2 gives -1, then 4, so the order is 1, 0, 4, 3, 2.
        const int i = forwards ? (start + step) % count : ((start - step) % count + count) % count;
        if (matches(lines_[i], search_text())) return i;
    }
    return std::nullopt;
}

void SpoilerPager::search_from(int start) {
    // Without a hit the page stays where it is.
    if (const std::optional<int> found = scan(start, true)) top() = *found;
    marking_ = true;
}

void SpoilerPager::text_prompt() {
    std::string answer = search_text();
    legend_prompt(geometry_.legend_row, "Enter search string: ", answer, SEARCH_TEXT_MAX);
    // Set before the empty check, so even an empty answer leaves regex mode.
    regex_mode_ = false;
    if (answer.empty()) {
        marking_ = false;
        return;
    }
    // Has to come before search_from() moves the top, or 'S' would return to the hit instead of
    // the place the search began.
    spoiler_search_start[slot_] = top();
    search_text() = answer;
    // Starts below the current top line, so that a hit there does not hold the page in place, but
    // no later than last_top(). In a file shorter than a page that limit is negative and 0 is
    // used.
    search_from(std::max(std::min(top() + 1, last_top()), 0));
}

void SpoilerPager::regex_prompt(bool exact_case) {
    std::string answer = search_text();
    legend_prompt(geometry_.legend_row, "Enter search regexp: ", answer, SEARCH_TEXT_MAX);
    if (answer.empty()) {
        marking_ = false;
        return;
    }
    // The old pattern goes before the new one is compiled. After a failed compilation regex mode
    // therefore has no pattern, and nothing is found or marked until a later prompt supplies one;
    // the stored search text and start remain as they were.
    regex_.reset();
    regex_mode_ = true;
    Regex compiled(answer, exact_case ? Regex::Case::exact : Regex::Case::ignored);
    if (!compiled) {
        c_msg_format("\377yInvalid regular expression (%d).", compiled.error_code());
        marking_ = false;
        return;
    }
    regex_ = std::move(compiled);
    regex_anchored_ = answer.starts_with('^');
    spoiler_search_start[slot_] = top();
    search_text() = answer;
    search_from(std::max(std::min(top() + 1, last_top()), 0));
}

void SpoilerPager::next(bool forwards) {
    if (search_text().empty()) {
        marking_ = false;
        return;
    }
    const int count = spoiler_last_line_ + 1;
    // The current top line is tried last, so a lone hit on it keeps the page still. With 100
    // lines, forwards from 99 starts at 0 and backwards from 0 starts at 99.
    // `spoiler_search_start` is left alone, so 'S' still goes back to before the first search.
    const int start = forwards ? (top() + 1) % count : (top() - 1 + count) % count;
    if (const std::optional<int> found = scan(start, forwards)) top() = *found;
    marking_ = true;
}

// Changes what is highlighted without moving the page or the place for 'S'. The text becomes the
// search text, so 'd' and 'D' look for it afterwards.
void SpoilerPager::mark_prompt() {
    std::string answer = search_text();
    legend_prompt(geometry_.legend_row, "Enter mark string: ", answer, SEARCH_TEXT_MAX);
    regex_mode_ = false;
    if (answer.empty()) return;
    search_text() = answer;
    marking_ = true;
}

void SpoilerPager::line_jump_prompt() {
    std::string answer = std::to_string(spoiler_jump_number[slot_]);
    if (!legend_prompt(geometry_.legend_row, "Enter line number to jump to: ", answer,
                       LINE_NUMBER_DIGITS))
        return;
    // The number is kept as typed; pager_line_jump() turns it into a top line for this file and
    // page size.
    spoiler_jump_number[slot_] = leading_int(answer);
    top() = pager_line_jump(spoiler_jump_number[slot_], spoiler_last_line_, geometry_.page_rows);
}

void SpoilerPager::act(Key key) {
    // The order sets precedence: a key taken by the navigation or the common menu keys never
    // reaches the switch. Navigation moves the slot's top line directly, through the reference.
    if (pager_navigate(key, top(), spoiler_last_line_, geometry_.page_rows)) return;
    if (handle_common_menu_key(key, SHOT_WHOLE) || handle_inscription_key(key)) return;
    switch (key) {
    case ESCAPE: open_ = false; break;
    case '#': line_jump_prompt(); break;
    case 's': text_prompt(); break;
    case 'r': regex_prompt(false); break;
    case 'R': regex_prompt(true); break;
    case 'd': next(true); break;
    case 'D':
    case 'f': next(false); break;
    case 'S':
        // In a slot that has had no search yet this is 0, the start of the file.
        top() = spoiler_search_start[slot_];
        marking_ = false;
        break;
    // Marks can always be switched off, but on only when there is a text to mark.
    case 'a': marking_ = !marking_ && !search_text().empty(); break;
    case 'A': mark_prompt(); break;
    case '?':
        show_pager_help("[File browsing - Navigation Keys]",
                        "At the bottom of the file screen you will see the following line:",
                        draw_legend, help_lines);
        break;
    default: break;
    }
}

void SpoilerPager::run() {
    while (open_) {
        draw();
        act(read_menu_key());
    }
}

} // namespace

void browse_spoiler_file(std::string_view name, int id) {
    const bool kept = id >= 1 && id < SLOTS;
    const int slot = kept ? id : 0;
    // An id such as 12 shares slot 0 with other unlisted files, so the place left by another file
    // must not carry over.
    if (!kept) spoiler_top_line[0] = spoiler_search_start[0] = spoiler_jump_number[0] = 0;

    const std::optional<std::string> contents = platform::read_file(join_path(game_dir, name));
    if (!contents) {
        // The error is read straight after the failed read, before another call could replace it.
        if (const int error = platform::last_error(); error == ENOENT) {
            c_msg_format("\377yThe file %s wasn't found in your lib/game folder.", name);
            message_add(TRY_UPDATING);
        } else {
            c_msg_format("\377yThe file %s couldn't be opened from your lib/game folder (%d).",
                         name, error);
        }
        return;
    }
    std::vector<std::string> lines;
    for (std::string_view piece : text_pieces(*contents, PIECE_WIDTH)) lines.emplace_back(piece);
    if (lines.empty()) {
        c_msg_format("\377yThe file %s seems to be empty.", name);
        message_add(TRY_UPDATING);
        return;
    }
    // The file may have become shorter since it was left: a top of 500 in a file that now has 300
    // lines becomes 299. The size is needed here, before the lines are moved into the pager.
    spoiler_top_line[slot] = std::min(spoiler_top_line[slot], static_cast<int>(lines.size()) - 1);
    // Created after the early returns, so a file that can't be shown only leaves messages.
    const MenuScreen screen;
    SpoilerPager(name, slot, std::move(lines)).run();
}

void reset_spoiler_state() {
    // Assigns new values into the same object, which keeps the references to its members valid.
    spoiler_state = {};
}
