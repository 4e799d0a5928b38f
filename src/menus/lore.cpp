/*
 * Looks up an entry in an info file, turns its text into a page of chat lines, and runs the key
 * loop that shows the page and pastes it to the chat. The view empties the page, calls a reader
 * that draws the entry and fills the page, and sends the page's lines on request. The page is what
 * links a reader to the pasting, so it is emptied before each reader call. The lookup hands out
 * raw lines, and the readers strip the condition prefixes themselves.
 */
#include "menus/lore.h"

#include "common/colours.h"
#include "common/paths.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "menus/guide_pager.h"
#include "platform/clock.h"
#include "screens/chat_line.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/screenshot.h"
#include "ui/text_lines.h"
#include "ui/text_output.h"

#include <algorithm>

namespace {
// A letter, a colon and one more character. Callers rely on this minimum when they look at the
// first character or cut off the first two.
constexpr std::size_t SHORTEST_LINE = 3;
constexpr int SCREEN_WIDTH = 80;
constexpr int ROWS_PER_CHAT_LINE = 3;
constexpr int NAME_MARGIN = 3;
constexpr int CHAT_WIDTH = 77;
constexpr int SHOWN_MILLISECONDS = 2000;
constexpr int VIEW_FIRST_ROW = 4;
constexpr int FOOTER_ROW = 23;
} // namespace

// Takes off one prefix per pass, each ending at the next '$' or '!', so "$A$%B!D:text" becomes
// "D:text". A prefix without an end gives nothing. The filter is asked about '$' prefixes only.
std::optional<std::string_view> strip_lore_prefixes(std::string_view line, PrefixFilter drop) {
    while (!line.empty() && (line[0] == '$' || line[0] == '%')) {
        const std::size_t end = line.find_first_of("$!", 1);
        if (end == npos) return std::nullopt;
        if (drop && line[0] == '$' && drop(line.substr(1, end - 1), line[end], line))
            return std::nullopt;
        line.remove_prefix(end + 1);
    }
    if (line.size() < SHORTEST_LINE) return std::nullopt;
    return line;
}

// Scans for the first N line that has the wanted number and a second colon: "N:12:x" is found for
// 12. Lines are then collected until the next N line or until reading stops.
std::optional<std::vector<std::string>> read_lore_entry(std::string_view file_name, int index) {
    std::optional<TextFile> file = open_file(join_path(game_dir, file_name));
    if (!file) return std::nullopt;
    std::string line;
    bool found = false;
    std::vector<std::string> lines;
    while (read_line(*file, line) == LINE_READ) {
        const std::optional<std::string_view> text = strip_lore_prefixes(line);
        const bool entry_line = text && text->starts_with('N');
        if (found) {
            if (entry_line) break;
            // Kept raw, prefixes included, so that a stats reader can still apply its own filter.
            lines.push_back(line);
        } else if (entry_line && text->find(':', 2) != npos &&
                   leading_int(slice(*text, 2)) == index) {
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return lines;
}

void lore_append(LorePage& page, int n, std::string_view text) {
    if (n < 0 || n >= LORE_PAGE_LINES) return;
    std::string& line = page[n];
    // The inner min keeps the unsigned subtraction from wrapping round when the line is already at
    // or over the limit. Text that does not fit is dropped.
    line += text.substr(0, LORE_LINE_MAX - std::min(line.size(), LORE_LINE_MAX));
}

void lore_set(LorePage& page, int n, std::string_view text) {
    if (n < 0 || n >= LORE_PAGE_LINES) return;
    page[n] = cut_to(text, LORE_LINE_MAX);
}

LoreChatLines::LoreChatLines(LorePage& page, bool skip_blank_words)
    : page_(page), skip_blank_words_(skip_blank_words) {
    const int n = length_of(character_name);
    indent_ = n + NAME_MARGIN;
    width_ = indent_;
    // A name of length 10 gives 3 * 67 + 1 = 202 bytes. The floor of 0 keeps a name longer than 77
    // from becoming a huge unsigned limit.
    limit_ = static_cast<std::size_t>(std::max(ROWS_PER_CHAT_LINE * (CHAT_WIDTH - n) + 1, 0));
    lore_set(page_, line_, "\377u");
}

void LoreChatLines::new_line() {
    // This may run past the page. lore_set and lore_append then ignore the line, and add() checks
    // the number before it reads the page.
    ++line_;
    lore_set(page_, line_, "\377u");
}

// Places one word at a time, its trailing space counted in the width. With a name of length 10 the
// indent is 13, which leaves 67 columns a row; a word that would need a fourth row opens a new
// chat line.
void LoreChatLines::add(std::string_view text) {
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space == npos ? text.size() : space + 1);
        text.remove_prefix(word.size());
        if (skip_blank_words_ && trim(word).empty()) continue;
        const int m = length_of(word);
        if (width_ + m <= SCREEN_WIDTH) {
            width_ += m;
        } else {
            if (rows_ == ROWS_PER_CHAT_LINE) {
                new_line();
                rows_ = 1;
            } else {
                ++rows_;
            }
            width_ = indent_ + m;
        }
        // A second limit, in bytes and with the leading colour code included, can end the chat
        // line while its rows still have room.
        if (line_ < LORE_PAGE_LINES && page_[line_].size() + word.size() > limit_) new_line();
        lore_append(page_, line_, word);
    }
}

std::vector<std::string> lore_paste_lines(const LorePage& page, int from) {
    std::vector<std::string> lines;
    // The first empty line ends the paste, so a reader must fill the page without gaps.
    for (int n = std::max(from, 0); n < LORE_PAGE_LINES && !page[n].empty(); ++n) {
        std::string_view line = page[n];
        if (line.ends_with(' ')) line.remove_suffix(1);
        lines.emplace_back(line);
    }
    return lines;
}

void paste_lore_page(const LorePage& page, int from) {
    for (const std::string& line : lore_paste_lines(page, from)) send_chat_message(line);
}

void draw_lore_title(std::string_view title) {
    Term_putstr(5, 0, WHOLE_TEXT, TERM_L_UMBER, title);
}

void lore_screenshot(int mode, std::string_view title) {
    save_screenshot_xhtml("screenshot????", mode);
    // The output has to reach the screen before the sleep, or it would not be seen during the
    // pause.
    Term_fresh();
    platform::sleep_milliseconds(SHOWN_MILLISECONDS);
    // The 50 blanks also cover the title at column 5, hence the redraw. An empty title leaves the
    // row blank.
    Term_putstr(0, 0, WHOLE_TEXT, TERM_L_UMBER, std::string(50, ' '));
    if (!title.empty()) draw_lore_title(title);
}

bool run_lore_view(std::string_view title, const LoreReader& lore, const LoreReader& stats,
                   bool& stats_mode, bool readers_take_paste) {
    LorePage lore_page;
    const auto show = [&] {
        clear_rows_from(VIEW_FIRST_ROW);
        // A reader that finds no entry returns without writing, so lines of the earlier view would
        // otherwise stay and be pasted.
        lore_page = {};
        (stats_mode ? stats : lore)(lore_page, false);
        Term_putstr(5, FOOTER_ROW, WHOLE_TEXT, TERM_WHITE,
                    stats_mode
                        ? "-- press ESC/Backspace to exit, SPACE for lore, c/C to chat-paste --"
                        : "-- press ESC/Backspace to exit, SPACE for stats, c/C to chat-paste --");
        Term_park_cursor();
    };
    show();
    for (;;) {
        Key key;
        {
            // Set only while waiting for the key; readers and pasting run outside this scope.
            const ScopedValue<bool> menu(menu_active, true);
            key = read_key();
        }
        switch (key) {
        case ESCAPE: return true;
        case KEY_BACKSPACE: return false;
        case ' ':
            stats_mode = !stats_mode;
            show();
            break;
        case 'c':
            // Such a reader may word a pasted page differently from a shown one. The call also
            // draws on the screen, so show() has to restore the view and its page afterwards.
            if (readers_take_paste) {
                lore_page = {};
                (stats_mode ? stats : lore)(lore_page, true);
            }
            paste_lore_page(lore_page, 0);
            show();
            break;
        case 'C':
            lore_page = {};
            lore(lore_page, true);
            paste_lore_page(lore_page, 0);
            lore_page = {};
            stats(lore_page, true);
            paste_lore_page(lore_page, 1);
            show();
            break;
        case ':':
            upcalls.open_chat_line();
            draw_lore_title(title);
            break;
        case ctrl('T'):
            lore_screenshot(3, title);
            Term_park_cursor();
            break;
        case '{':
        case '}':
            handle_inscription_key(key);
            draw_lore_title(title);
            break;
        default: break;
        }
    }
}
