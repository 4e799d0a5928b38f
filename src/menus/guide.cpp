/*
 * Shows the guide text a page at a time and lets keys scroll, search, mark and bookmark it.
 * browse_guide checks that a guide is loaded, resolves a bookmark letter and hands the request to
 * GuideBrowser::start, which sets the top line; run then draws and handles one key at a time until
 * open_ is false. Position, search text and chapter input live in the static memory and survive
 * between visits, while the search mode, regex and marking belong to one browser object. Line
 * indexes count from 0, the numbers shown to the player from 1.
 */
#include "menus/guide.h"

#include "common/coloured_text.h"
#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "frontend/win/window_procs.h"
#include "menus/guide_chapters.h"
#include "menus/guide_pager.h"
#include "net/send.h"
#include "state/guide_bookmarks.h"
#include "state/guide_index.h"
#include "state/message_log.h"
#include "ui/key_reader.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

namespace {

constexpr std::size_t SEARCH_TEXT_MAX = 79;
constexpr int LINE_NUMBER_DIGITS = 7;
constexpr int TITLE_COLUMN = 14;
constexpr int MENU_TITLE_COLUMN = 23;
constexpr std::string_view TRY_UPDATING =
    "\377y Try updating it via =U or the Cavrune-Updater or download it manually.";

/// The search modes, from anywhere in a line to the strict one.
constexpr std::array search_modes{TextSearch::anywhere, TextSearch::first_word,
                                  TextSearch::first_word_capital, TextSearch::first_word_exact,
                                  TextSearch::first_column_exact};
// These index search_modes. No request asks for index 3; text_search passes through it when it
// relaxes from 4.
constexpr int MODE_ANYWHERE = 0, MODE_FIRST_WORD = 1, MODE_CAPITAL = 2, MODE_STRICT = 4;

/// What the browser keeps from one call to the next.
struct GuideMemory {
    // Index of the line at the top of the page; the title shows it plus one.
    int top = 0;
    int jump_number = 0;
    // Where 'S' returns to: the top line when the last text search or valid regex search began,
    // whether or not it found anything.
    int before_search = 0;
    std::string search_text;
    // Set by chapter_search alone, yet also the starting answer of the search, topic and mark
    // prompts.
    std::string chapter_input;
};
struct GuideMenuState {
    GuideMemory memory;
};
GuideMenuState guide_menu_state;
// A reference into the state, so a reset has to assign to guide_menu_state in place.
auto& memory = guide_menu_state.memory;

// The columns depend on the text lengths: 19 characters from column 7 end at 25, the next 50 from
// 26 end at 75, and b/B takes 77 to 79. A longer text would run into its neighbour.
void draw_legend(int row) {
    Term_putstr(0, row, WHOLE_TEXT, TERM_YELLOW, "?:Help");
    Term_putstr(7, row, WHOLE_TEXT, TERM_SLATE, "SPC/n,p,ENT,BCK,ESC");
    Term_putstr(26, row, WHOLE_TEXT, TERM_L_BLUE,
                " s/r/R,d,D/f,a/A,S,c,#:src,nx,pv,mark,rs,chpt,line");
    Term_putstr(77, row, WHOLE_TEXT, TERM_L_UMBER, "b/B");
}

const std::vector<std::string_view> help_lines{
    "Those keys can be used to navigate the guide. Here's a detailed explanation:",
    " Space,'n' / 'p': Move down / up by one page (ENTER/BACKSPACE move by one line).",
    " 's'            : Search for a text string (use all uppercase for strict mode).",
    " 'r' / 'R'      : Search for a regular expression ('R' = case-sensitive).",
    " 'd'            : ..after 's/r/R', this jumps to the next match.",
    " 'D' or 'f'     : ..after 's/r/R', this jumps to the previous match.",
    " 'a' / 'A'      : Mark old/new search results on currently visible guide part.",
    " 'S'            : ..resets screen to where you were before you did a search.",
    " 'c' / 'C'      : Chapter Search. A special search that skips most basic text",
    "                  to only match specific topics and keywords. 'C' is like '/?'",
    "                  command, encompassing more. Use 'c' for race, classe, skill,",
    "                  spell, school, technique, dungeon, bosses, events, lineage,",
    "                  depths, stair types, or actual chapter titles or indices.",
    " '#'            : Jump to a specific line number.",
    " 'b' / 'B'      : Open bookmark menu / add bookmark at current position.",
    " ESC            : The Escape key will exit the guide screen.",
    "In addition, the arrow keys and the number pad keys can be used, and the keys",
    "PgUp/PgDn/Home/End should work both on the main keyboard and the number pad.",
    "This might depend on your specific OS flavour and desktop environment though.",
    "Searching for all-caps only gives 'emphasized' results first in a line (flags).",
};

/// The mode that a typed search text asks for.
int mode_for(std::string_view text) {
    // Two characters such as !a or @A ask for the first word of a line: a lower-case second
    // character gives mode 1, anything else, digits too, gives mode 2.
    if (text.size() == 2 && (text[0] == '!' || text[0] == '@'))
        return is_lower(text[1]) ? MODE_FIRST_WORD : MODE_CAPITAL;
    const bool letters = std::ranges::any_of(text, [](char c) { return is_alpha(c); });
    const bool lower = std::ranges::any_of(text, [](char c) { return is_lower(c); });
    const char first = char_at(text, 0);
    // FIREBALL and *HEAL* are strict; Fireball is not, and neither is (3.1), which has no letters.
    if (letters && !lower && (is_alnum(first) || first == '*' || first == '/')) return MODE_STRICT;
    return MODE_ANYWHERE;
}

/// "GOI" alone would match too much.
std::string pattern_for(std::string_view text) {
    return text == "GOI" ? "GOI " : std::string(text);
}

/// The reference "(3)" or "(3.1)" that the line begins with, without its brackets.
std::optional<std::string_view> chapter_reference(std::string_view line) {
    if (!line.starts_with('(')) return std::nullopt;
    std::size_t at = 1;
    const auto digits = [&] {
        const std::size_t from = at;
        while (is_digit(char_at(line, at))) ++at;
        return at > from;
    };
    if (!digits()) return std::nullopt;
    if (char_at(line, at) == '.') {
        ++at;
        if (!digits()) return std::nullopt;
    }
    if (char_at(line, at) != ')') return std::nullopt;
    // For (3.1) the index stops at the closing bracket, 4, so three characters from 1 give 3.1.
    // Forms such as (3.) and (3.1.2) have been turned away above.
    return line.substr(1, at - 1);
}

// One visit to the guide. last_ is taken from the index when the object is made, and a guide with
// no lines must be turned away before that, since next_match takes remainders by last_ + 1.
class GuideBrowser {
public:
    GuideBrowser() : geometry_(pager_geometry()), last_(guide_index.last_line) {}

    void start(int kind, int line, std::string text);
    void run();

private:
    const std::string& line_at(int i) const { return guide_index.lines[i]; }
    int last_top() const { return std::max(last_ - geometry_.page_rows, 0); }

    void draw() const;
    void draw_title() const;
    std::string shown_line(int i) const;
    void act(Key key);

    bool matches(int i, std::string_view pattern, int mode) const;
    std::optional<int> scan(std::string_view pattern, int mode, int start, bool forwards) const;
    bool text_search(std::string_view text, int mode, int start);
    void search_prompt();
    void regex_prompt(bool exact_case);
    void next_match(bool forwards);
    void chapter_search(const std::string& input);
    void chapter_prompt();
    void topic_request();
    void mark_prompt();
    void line_jump_prompt();

    void add_bookmark();
    void bookmark_menu();

    PagerGeometry geometry_;
    int last_;
    bool open_ = true;
    bool marking_ = false;
    /// The page shows where a search has just led: its title names no chapter.
    mutable bool search_shown_ = false;
    // The mode in which the last text search matched, after any relaxing, or the one a mark text
    // asks for. Stepping with d and f uses it, so it looks for the same kind of match.
    int mode_ = MODE_ANYWHERE;
    std::optional<Regex> regex_;
    // While set, matches uses regex_ and ignores the pattern and mode handed to it; text, chapter
    // and mark input clear it.
    bool regex_mode_ = false;
    bool regex_anchored_ = false;
};

std::string GuideBrowser::shown_line(int i) const {
    std::string line = colour_chapter_references(line_at(i));
    if (!marking_) return line;
    // Ranges are worked out on the text without colour codes, while mark_ranges applies them to
    // the line that has its colours.
    const std::string plain = strip_colour_codes(line_at(i));
    std::vector<TextRange> ranges;
    if (regex_mode_) {
        if (regex_) ranges = regex_occurrences(plain, *regex_, regex_anchored_);
    } else if (!memory.search_text.empty()) {
        std::string pattern = pattern_for(memory.search_text);
        // A trailing $$ is not marked: SWORD$$ shrinks to five characters. Modes above 0 still
        // hand the full text to the find and use the short pattern just for the marked length. The
        // size test leaves patterns of two or three characters alone.
        if (pattern.size() >= 4 && pattern.ends_with("$$")) pattern.resize(pattern.size() - 2);
        if (mode_ == MODE_ANYWHERE) {
            ranges = text_occurrences(plain, pattern);
        } else if (const std::size_t at = find_text_skip_colours(
                       plain, pattern_for(memory.search_text), search_modes[mode_]);
                   at != npos) {
            ranges.push_back({at, at + pattern.size()});
        }
    }
    return mark_ranges(line, ranges, "\377R", "\377-");
}

void GuideBrowser::draw_title() const {
    const int top = memory.top;
    // Set by a search that moved the page and cleared here, so this title lasts for one draw. That
    // write is why the field is mutable in a const method.
    if (search_shown_) {
        Term_putstr(MENU_TITLE_COLUMN, 0, WHOLE_TEXT, TERM_L_BLUE,
                    format_str("[The Guide - line %5d of %5d]", top + 1, last_ + 1));
        search_shown_ = false;
        return;
    }
    std::optional<std::string_view> chapter;
    // Walks back from the top line to the nearest line that begins with a chapter reference.
    // Before contents_end the page is the listing itself, so no chapter is looked for; a negative
    // contents_end turns that test off.
    if (guide_index.contents_end < 0 || top >= guide_index.contents_end)
        for (int i = std::min(top, last_); i >= 0 && !chapter; --i)
            chapter = chapter_reference(line_at(i));
    const std::string title =
        chapter
            ? format_str("[The Guide - line %5d of %5d - chapter %s]", top + 1, last_ + 1, *chapter)
            : format_str("[The Guide - line %5d of %5d - contents listing]", top + 1, last_ + 1);
    Term_putstr(TITLE_COLUMN, 0, WHOLE_TEXT, TERM_L_BLUE, title);
}

void GuideBrowser::draw() const {
    Term_clear();
    // Text starts in row 2, under the title in row 0. It stops at the last line because a search
    // may put the top line so near the end that the page is not full.
    for (int r = 0; r < geometry_.page_rows && memory.top + r <= last_; ++r)
        Term_putstr(0, 2 + r, WHOLE_TEXT, TERM_WHITE, shown_line(memory.top + r));
    draw_title();
    draw_legend(geometry_.legend_row);
}

bool GuideBrowser::matches(int i, std::string_view pattern, int mode) const {
    if (regex_mode_) return regex_ && regex_match_skip_colours(line_at(i), *regex_).has_value();
    return find_text_skip_colours(line_at(i), pattern, search_modes[mode]) != npos;
}

std::optional<int> GuideBrowser::scan(std::string_view pattern, int mode, int start,
                                      bool forwards) const {
    const int count = last_ + 1;
    for (int step = 0; step < count; ++step) {
        // A C++ remainder takes the sign of its left side, so the backward walk adds count. With
        // 100 lines and start 1 it visits 1, 0, then -1 + 100 = 99. Each line is tried once, the
        // start line included.
        const int i = forwards ? (start + step) % count : ((start - step) % count + count) % count;
        if (matches(i, pattern, mode)) return i;
    }
    return std::nullopt;
}

/// The first match at or after the start line becomes the top line, the mode relaxing step by
/// step from the one asked for. False when nothing matched.
bool GuideBrowser::text_search(std::string_view text, int mode, int start) {
    memory.before_search = memory.top;
    regex_mode_ = false;
    const std::string pattern = pattern_for(text);
    start = std::clamp(start, 0, std::max(last_top(), 0));
    // Strict mode tries 4, 3, 2 and 1, each over the whole guide before the next, so a strict
    // match far away beats a loose one close by. Mode 2 falls back to 1; modes 1 and 0 get a
    // single pass, and nothing relaxes to 0.
    for (int m = mode;; --m) {
        if (const std::optional<int> found = scan(pattern, m, start, true)) {
            memory.top = *found;
            // Kept without the blank that pattern_for may add, as each later use runs it through
            // pattern_for again.
            memory.search_text = cut_to(text, SEARCH_TEXT_MAX);
            mode_ = m;
            marking_ = true;
            search_shown_ = true;
            return true;
        }
        if (m < MODE_CAPITAL) break;
    }
    // A failed search forgets the text, so d and f do nothing until there is a new one.
    memory.search_text.clear();
    return false;
}

void GuideBrowser::search_prompt() {
    std::string answer = memory.chapter_input;
    if (!legend_prompt(geometry_.legend_row, "Enter search string: ", answer, SEARCH_TEXT_MAX) ||
        answer.empty())
        return;
    text_search(answer, mode_for(answer), memory.top + 1);
}

void GuideBrowser::regex_prompt(bool exact_case) {
    std::string answer;
    if (!legend_prompt(geometry_.legend_row, "Enter search regexp: ", answer, SEARCH_TEXT_MAX) ||
        answer.empty())
        return;
    Regex compiled(answer, exact_case ? Regex::Case::exact : Regex::Case::ignored);
    if (!compiled) {
        // The search before stays as it was.
        c_msg_format("\377yInvalid regular expression (%d).", compiled.error_code());
        return;
    }
    regex_ = std::move(compiled);
    regex_anchored_ = answer.starts_with('^');
    memory.before_search = memory.top;
    // Must be set before the scan, which would otherwise look for the empty pattern in mode 0
    // passed below.
    regex_mode_ = true;
    const int start = std::clamp(memory.top + 1, 0, last_top());
    if (const std::optional<int> found = scan({}, 0, start, true)) {
        memory.top = *found;
        memory.search_text = answer;
        marking_ = true;
        search_shown_ = true;
    }
}

void GuideBrowser::next_match(bool forwards) {
    if (memory.search_text.empty() && !regex_mode_) return;
    const std::string pattern = pattern_for(memory.search_text);
    const int start = forwards ? memory.top + 1 : memory.top - 1;
    if (const std::optional<int> found =
            scan(pattern, mode_, (start + last_ + 1) % (last_ + 1), forwards)) {
        // before_search is left alone, so 'S' still returns to where the search began, however
        // many matches were stepped through.
        memory.top = *found;
        search_shown_ = true;
    }
}

void GuideBrowser::chapter_search(const std::string& input) {
    if (input.empty()) return;
    memory.chapter_input = cut_to(input, SEARCH_TEXT_MAX);
    // text_search replaces this with the text it looked for, or clears it; after a heading jump
    // the input itself stays as the text to mark and step through.
    memory.search_text = memory.chapter_input;
    regex_mode_ = false;
    const ChapterTarget target = chapter_search_target(input);
    switch (target.kind) {
    case ChapterTarget::Kind::nothing: return;
    case ChapterTarget::Kind::text:
        text_search(target.text, target.strict ? MODE_STRICT : MODE_ANYWHERE,
                    target.from_start ? 1 : memory.top + 1);
        return;
    case ChapterTarget::Kind::heading:
        if (const int line = find_guide_heading(target.text); line >= 0) memory.top = line;
        return;
    }
}

void GuideBrowser::chapter_prompt() {
    std::string answer = memory.chapter_input;
    if (legend_prompt(geometry_.legend_row, "Enter chapter to jump to: ", answer, SEARCH_TEXT_MAX))
        chapter_search(answer);
}

void GuideBrowser::topic_request() {
    std::string answer = memory.chapter_input;
    if (!legend_prompt(geometry_.legend_row, "Enter topic to search for: ", answer,
                       SEARCH_TEXT_MAX) ||
        answer.empty())
        return;
    // Nothing is searched here: the topic goes out as a /? message and the browser closes.
    Send_msg(format_str("/? %s", answer));
    open_ = false;
}

void GuideBrowser::mark_prompt() {
    std::string answer = memory.chapter_input;
    if (!legend_prompt(geometry_.legend_row, "Enter mark string: ", answer, SEARCH_TEXT_MAX))
        return;
    // An empty answer turns marking off, while a cancelled prompt changes nothing.
    if (answer.empty()) {
        marking_ = false;
        return;
    }
    memory.search_text = answer;
    regex_mode_ = false;
    // The page stays where it is, but d and f now look for this text too.
    mode_ = mode_for(answer);
    marking_ = true;
}

void GuideBrowser::line_jump_prompt() {
    std::string answer = memory.jump_number ? std::to_string(memory.jump_number) : std::string();
    if (!legend_prompt(geometry_.legend_row, "Enter line number to jump to: ", answer,
                       LINE_NUMBER_DIGITS))
        return;
    memory.jump_number = leading_int(answer);
    memory.top = pager_line_jump(memory.jump_number, last_, geometry_.page_rows);
}

void GuideBrowser::add_bookmark() {
    if (memory.top == 0) {
        message_add("\377ySorry, cannot add a bookmark at the very first line.");
        return;
    }
    bool noted = false;
    for (int slot = 0; slot < GUIDE_BOOKMARKS; ++slot) {
        guide_bookmark& mark = guide_bookmarks[slot];
        // Deleting closes the gap, so the filled slots come first and the first free one ends the
        // loop.
        if (mark.line == 0) {
            std::string description;
            if (!legend_prompt(geometry_.legend_row, "Enter description: ", description,
                               BOOKMARK_DESCRIPTION_MAX) ||
                description.empty())
                return;
            mark = {memory.top, description};
            message_add(format_str("\377wAdded guide bookmark #%d at line %d ('%s')", slot + 1,
                                   memory.top + 1, description));
            return;
        }
        // A repeat is allowed: the note appears once and the loop goes on to a free slot.
        if (mark.line == memory.top && !noted) {
            message_add(
                format_str("\377y(Note: You have already bookmarked line %d in bookmark %c)",
                           memory.top + 1, 'a' + slot));
            noted = true;
        }
    }
    message_add(format_str(
        "\377yMaximum amount of %d bookmarks reached, delete one first to add a new one.",
        GUIDE_BOOKMARKS));
}

void missing_bookmark(int slot) {
    message_add(format_str("\377yBookmark %c) does not exist.", 'a' + slot));
}

void draw_bookmark_menu() {
    Term_clear();
    Term_putstr(MENU_TITLE_COLUMN, 0, WHOLE_TEXT, TERM_L_BLUE, "[The Guide - Bookmarks Menu]");
    Term_putstr(1, 2, WHOLE_TEXT, TERM_WHITE,
                format_str("(You can set a maximum amount of %d bookmarks. Use '\377s/? "
                           "a-t\377w' for quick access.)",
                           GUIDE_BOOKMARKS));
    for (int slot = 0; slot < GUIDE_BOOKMARKS; ++slot) {
        const guide_bookmark& mark = guide_bookmarks[slot];
        const char letter = static_cast<char>('a' + slot);
        // Slot 0 stands on row 3 and the key line on row 23, which leaves room for 20 slots.
        Term_putstr(4, slot + 3, WHOLE_TEXT, TERM_WHITE,
                    mark.line ? format_str("\377y%c\377w) line %5d: %s", letter, mark.line + 1,
                                           mark.description)
                              : format_str("\377y%c\377w)", letter));
    }
    Term_putstr(0, 23, WHOLE_TEXT, TERM_L_BLUE,
                "   Press letter to jump to bookmark, SHIFT+letter to delete it, ESC to leave.");
}

void GuideBrowser::bookmark_menu() {
    for (;;) {
        draw_bookmark_menu();
        const Key key = read_menu_key();
        if (key == ESCAPE) return;
        if (key >= 'a' && key < 'a' + GUIDE_BOOKMARKS) {
            const int slot = key - 'a';
            if (!guide_bookmarks[slot].line) {
                missing_bookmark(slot);
                continue;
            }
            memory.jump_number = guide_bookmarks[slot].line + 1;
            // A bookmark can lie past the last page's top line, for instance in a guide that has
            // become shorter, so the top is capped.
            memory.top = std::min(guide_bookmarks[slot].line, last_top());
            return;
        }
        if (key >= 'A' && key < 'A' + GUIDE_BOOKMARKS) {
            const int slot = key - 'A';
            // A copy, as the shift below moves the next bookmark into this slot before the message
            // names the deleted one.
            const guide_bookmark mark = guide_bookmarks[slot];
            if (!mark.line) {
                missing_bookmark(slot);
                continue;
            }
            std::shift_left(guide_bookmarks.begin() + slot, guide_bookmarks.end(), 1);
            // With a, b and c set, deleting b moves c's bookmark to b. The shift does not empty
            // the last slot, so it is cleared here to count as free.
            guide_bookmarks.back() = {};
            message_add(format_str("\377wDeleted guide bookmark #%d at line %d ('%s')", slot + 1,
                                   mark.line + 1, mark.description));
        }
    }
}

void GuideBrowser::act(Key key) {
    const bool half = char_key_modifiers & KEY_MOD_SHIFT;
    // N and P are folded so that the pager gets the keys it is given for n and p, while half still
    // carries the shift.
    if (key == 'N') key = 'n';
    if (key == 'P') key = 'p';
    // The order matters: a key taken by the pager or by the common menu keys does not reach the
    // switch.
    if (pager_navigate(key, memory.top, last_, geometry_.page_rows, half)) return;
    if (handle_common_menu_key(key, SHOT_WHOLE) || handle_inscription_key(key)) return;
    switch (key) {
    case ESCAPE: open_ = false; break;
    case '#': line_jump_prompt(); break;
    case '?':
        show_pager_help("[The Guide - Navigation Keys]",
                        "At the bottom of the guide screen you will see the following line:",
                        draw_legend, help_lines);
        break;
    case 'b': bookmark_menu(); break;
    case 'B': add_bookmark(); break;
    case 's': search_prompt(); break;
    case 'r': regex_prompt(false); break;
    case 'R': regex_prompt(true); break;
    case 'd': next_match(true); break;
    case 'D':
    case 'f': next_match(false); break;
    case 'S': memory.top = memory.before_search; break;
    case 'a': marking_ = !marking_; break;
    case 'A': mark_prompt(); break;
    case 'c': chapter_prompt(); break;
    case 'C': topic_request(); break;
    default: break;
    }
}

void GuideBrowser::run() {
    while (open_) {
        draw();
        // Cleared before the read, so a shift held for an earlier key does not count for this one.
        char_key_modifiers = 0;
        act(read_menu_key());
    }
}

/// Searches the text of a request in the ways its first characters ask for, else by its kind.
void GuideBrowser::start(int kind, int line, std::string text) {
    const auto search = [&](std::string_view t) { text_search(t, mode_for(t), memory.top + 1); };
    if (kind == GUIDE_TEXT_REQUEST || kind == GUIDE_CHAPTER_REQUEST)
        apply_topic_aliases(text, kind);

    if (kind == GUIDE_LINE_JUMP) {
        memory.jump_number = line;
        memory.top = pager_line_jump(line, last_, geometry_.page_rows);
        return;
    }
    if (text.empty() || kind == GUIDE_AT_TOP_LINE) return;

    const char first = text[0];
    if (text.size() == 2 && (first == '!' || first == '@')) {
        const std::string t = is_lower(text[1]) ? text : to_upper(text);
        text_search(t, mode_for(t), memory.top + 1);
    } else if (text.size() == 2 && first == '-') {
        text_search("WINDOWS COMMAND-LINE OPTIONS", MODE_CAPITAL, memory.top + 1);
    } else if (first == '/' || kind == GUIDE_TEXT_REQUEST) {
        // Upper case makes mode_for choose strict for a text that starts with a letter, digit, *
        // or /: fireball becomes FIREBALL and is tried in modes 4, 3, 2 and 1.
        search(to_upper(text));
    } else if (kind == GUIDE_TEXT_SEARCH) {
        search(text);
    } else if (kind == GUIDE_CHAPTER_REQUEST) {
        chapter_search(text);
    }
    if (memory.top != 0) return;

    // Nothing found: try other ways before giving up.
    if (kind == GUIDE_TEXT_REQUEST) {
        chapter_search(to_lower(text));
        if (memory.top == 0) search(to_lower(text));
    } else if (kind == GUIDE_CHAPTER_REQUEST) {
        search(to_upper(text));
        if (memory.top == 0) search(to_lower(text));
    }
    if (memory.top != 0) return;
    message_add(format_str("Search term '%s' not found.", text));
    // run then returns without drawing a page.
    open_ = false;
}

/// Says why there is no guide to show. True when there is one.
bool guide_loaded() {
    if (guide_index.last_line >= 0) return true;
    const int error = guide_index.open_error;
    // No lines and no open error either, so the file is reported as empty.
    if (error <= 0) {
        message_add("\377yThe file Cavrune-Guide.txt seems to be empty.");
        message_add(TRY_UPDATING);
    } else if (error == ENOENT) {
        c_msg_print("\377yThe file Cavrune-Guide.txt wasn't found in your Cavrune folder.");
        message_add(TRY_UPDATING);
    } else {
        c_msg_format("\377yThe file Cavrune-Guide.txt couldn't be opened from your Cavrune "
                     "folder (%d).",
                     error);
    }
    return false;
}

/// A bookmark's letter: the line number to jump to, or nothing after saying it is unset.
std::optional<int> bookmark_line_number(std::string_view text) {
    // The caller has checked that the text is one letter within the slots.
    const int slot = text[0] - 'a';
    if (!guide_bookmarks[slot].line) {
        missing_bookmark(slot);
        return std::nullopt;
    }
    return guide_bookmarks[slot].line + 1;
}

} // namespace

void browse_guide(int kind, int line, std::string_view text_given) {
    if (!guide_loaded()) return;
    std::string text = cut_to(text_given, SEARCH_TEXT_MAX);
    // A request with text and no line starts from the top; a plain opening resumes at the page of
    // the last visit.
    if (line == 0 && !text.empty()) memory.top = 0;
    // The guide may have been loaded anew since.
    memory.top = std::min(memory.top, guide_index.last_line);

    const bool bookmark = kind == GUIDE_CHAPTER_REQUEST && text.size() == 1 && text[0] >= 'a' &&
                          text[0] < 'a' + GUIDE_BOOKMARKS;
    std::optional<int> bookmark_number;
    if (bookmark) {
        bookmark_number = bookmark_line_number(text);
        if (!bookmark_number) return;
    }

    const MenuScreen screen;
    GuideBrowser browser;
    if (bookmark_number) browser.start(GUIDE_LINE_JUMP, *bookmark_number, {});
    else browser.start(kind, line, std::move(text));
    browser.run();
}

void reset_guide_menu_state() {
    guide_menu_state = {};
}
