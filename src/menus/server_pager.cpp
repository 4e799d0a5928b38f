/*
 * Runs a loop in which each turn requests the page at `special_top_line`, draws the prompt and
 * waits for a key or a wake. A key goes through ServerPager, which changes the shared `special_*`
 * values; the next turn's request carries the new place or search to the server. KEY_WAKE skips
 * the key handling and leads straight to the next request. A search and its direction count for a
 * single request, while the search text and the regex choice stay for later keys. On leaving, the
 * file number and line count are cleared before the queued packets are processed.
 */
#include "menus/server_pager.h"

#include "audio/hooks.h"
#include "common/format.h"
#include "common/keys.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "common/version.h"
#include "menus/guide.h"
#include "net/connection.h"
#include "net/send.h"
#include "state/server.h"
#include "state/session.h"
#include "state/text_pages.h"
#include "state/windows.h"
#include "ui/item_commands.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr version_type PAGER_REGEX_FROM{4, 9, 0, 0};
constexpr char BACKWARD_SEARCH = '\373';
// Nine digits reach 999999999 at most, which still fits the 32-bit top line.
constexpr int GOTO_LENGTH = 9;
// The sideways offset takes the values 0, 40, 80 and 120. The step to 160 is refused because the
// sum must stay below the limit.
constexpr int HSCROLL_STEP = 40, HSCROLL_LIMIT = 160;
/// The pager's mode of the inscription commands.
constexpr int PAGER_ITEM_MODE = 3;

// The 'r' key, the prompt's key list and the request's line offset all ask here, so the three
// agree for any server version.
bool regex_search_offered() {
    return !server_older_than(PAGER_REGEX_FROM);
}

class ServerPager {
public:
    /// False when the pager closes; `then_guide` says whether the guide opens after it.
    bool handle(Key key);
    bool handle_command(Key key);
    void request();
    bool then_guide = false;

private:
    bool ask_search(std::string_view prompt);
    void normalise();

    bool reverse_ = false;
};

void ServerPager::request() {
    std::int32_t line = special_top_line;
    // The regex choice travels inside the line number, as an offset added to a copy;
    // `special_top_line` itself stays a plain line index.
    if (special_search_regexp && regex_search_offered()) line += SPECIAL_REGEX_SEARCH_LINE;
    std::string search;
    if (special_search_active)
        search = (reverse_ ? std::string(1, BACKWARD_SEARCH) : "") + special_search_text;
    Send_special_line(special_file_number, line, search);
    // Without this, an 's' search typed after a 'D' would go backwards too.
    reverse_ = false;
}

bool ServerPager::ask_search(std::string_view prompt) {
    prt(prompt, status_line_row(), 0);
    // The player edits a copy of the last text, so a cancelled prompt leaves the stored one for
    // 'd' and 'D'.
    std::string text = special_search_text;
    if (!input_line(text, MAX_SPECIAL_SEARCH, INPUT_PLAIN)) return false;
    special_search_text = text;
    special_search_active = true;
    return true;
}

/// Past the end wraps to the top, above the top to the last page; without a search the last
/// page is the furthest down a page may start.
void ServerPager::normalise() {
    std::int32_t& top = special_top_line;
    // With 100 lines and 20 rows this is 80: a top of 100 becomes 0, -1 becomes 80, and 90 becomes
    // 80 unless a search is active, which may start its page at 90. A file of 10 lines gives -10,
    // which the clamps raise to 0.
    const std::int32_t last_page = special_line_count - special_page_rows;
    if (top >= special_line_count) top = 0;
    else if (special_search_active || top <= last_page) {
        if (top < 0) top = std::max(last_page, 0);
    } else {
        top = std::max(last_page, 0);
    }
}

/// The keys that leave the page where it is: the screenshot, audio, chat and inscriptions.
/// False for any other key.
bool ServerPager::handle_command(Key key) {
    switch (key) {
    case ctrl('T'): {
        const bool item_details = special_file_number == PAGE_ITEM_DETAILS &&
                                  special_top_line == 0 &&
                                  (contains(special_title, "Item Details") ||
                                   contains(special_title, "Basic Item Information"));
        save_screenshot_xhtml("screenshot????", item_details ? 1 : 0);
        return true;
    }
    case ctrl('V'):
    case ctrl('N'): toggle_audio(1); return true;
    case ctrl('C'):
    case ctrl('X'): toggle_music(1); return true;
    case ':': upcalls.open_chat_line(); return true;
    case '{': cmd_inscribe(PAGER_ITEM_MODE); return true;
    case '}': cmd_uninscribe(PAGER_ITEM_MODE); return true;
    default: return false;
    }
}

bool ServerPager::handle(Key key) {
    std::int32_t& top = special_top_line;
    const std::int32_t page = special_page_rows, lines = special_line_count;
    // A search goes out only with the request that follows its own key. Cleared here, it is set
    // again below by the keys that search.
    special_search_active = false;
    if (handle_command(key)) {
        normalise();
        return true;
    }
    switch (key) {
    case ' ':
    case ctrl('D'):
        top += page;
        // Stops at the last page before wrapping: of 100 lines with 20 rows, 70 goes to 80 rather
        // than 90. From 80 the sum is 100, which normalise() turns into 0.
        if (top > lines - page && top < lines) top = std::max(lines - page, 0);
        break;
    case 'b':
    case 'p':
    case ctrl('U'):
        top -= page;
        // A partial page up stops at the top, so 10 goes to 0. From 0 the result is exactly -20
        // with 20 rows, which is left for normalise() to wrap to the last page.
        if (top < 0 && top > -page) top = 0;
        break;
    case KEY_ENTER:
    case '\n':
    case 'j':
    case '2': ++top; break;
    case 'k':
    case '8':
    case KEY_BACKSPACE: --top; break;
    case '-': top = top >= 1 && top <= 9 ? 0 : top - 10; break;
    case 'g': top = 0; break;
    case 'G': top = lines - page; break;
    case '#': {
        prt(format_str("Goto Line(max %d): ", lines), status_line_row(), 0);
        std::string answer = "0";
        // Text that is no number converts to 0, the top; a number past the end is wrapped there by
        // normalise().
        if (input_line(answer, GOTO_LENGTH, INPUT_PLAIN)) top = std::atoi(answer.c_str());
        break;
    }
    case 's':
        ask_search("Search for text: ");
        special_search_regexp = false;
        break;
    case 'r':
        if (!regex_search_offered()) return true;
        ask_search("Search for regexp: ");
        special_search_regexp = true;
        break;
    case 'd':
    case 'D':
        if (special_search_text.empty()) break;
        special_search_active = true;
        reverse_ = key == 'D';
        break;
    case '!':
        if (!contains_nocase(special_title, "unique monster")) break;
        special_search_text = "strongest unique monster";
        special_search_active = true;
        if (top < 0 || top >= lines) top = 0;
        break;
    case 'h':
    case '4':
    // Sideways moves leave the top line alone and so skip normalise(); the next turn asks for the
    // same page again.
    case '<': special_hscroll = std::max(special_hscroll - HSCROLL_STEP, 0); return true;
    case 'l':
    case '6':
    case '>':
        if (special_hscroll + HSCROLL_STEP < HSCROLL_LIMIT) special_hscroll += HSCROLL_STEP;
        return true;
    case '?':
        if (special_file_number != PAGE_HELP) break;
        // The guide has to wait until browse_special_file() has left the pager's own scope, so
        // only the wish is noted here.
        then_guide = true;
        return false;
    case ESCAPE:
    case ctrl('Q'): return false;
    default: break;
    }
    normalise();
    return true;
}

} // namespace

void draw_special_file_prompt() {
    const std::string_view keys = regex_search_offered() ? "/s/d/D/r" : "/s/d/D";
    const std::string_view best =
        contains_nocase(special_title, "unique monster") ? " ! best," : "";
    // With 100 lines and 20 rows, a top of 80 shows "(81-100/100)" in orange, and a top of 0 shows
    // "(1-20/100)" in white.
    const bool to_the_end = special_top_line + special_page_rows >= special_line_count;
    const std::int32_t last =
        to_the_end ? special_line_count : special_top_line + special_page_rows;
    c_prt(to_the_end ? TERM_ORANGE : TERM_L_WHITE,
          format_str("[Space/p/Enter/BkSpc/g/G/#%s navigate,%s ESC exit.] (%d-%d/%d)", keys, best,
                     special_top_line + 1, last, special_line_count),
          status_line_row(), 0);
}

void browse_special_file() {
    special_top_line = 0;
    special_hscroll = 0;
    special_page_rows = map_view_rows - 2;
    ServerPager pager;
    const ScopedValue macros(macros_disabled, false);
    {
        const ScopedValue open(special_file_open, true);
        const SavedScreen saved;
        Term_clear();
        special_search_active = false;
        // The first answer to a page without lines asks for it once more. A page that the server
        // answers without lines stays empty: asked for again on every answer, it would keep the
        // pager busy with the server for ever, and it waits for the player's key instead.
        bool answered_empty = false;
        for (Key key = KEY_WAKE;;) {
            pager.request();
            draw_special_file_prompt();
            const bool lines_pending = special_line_count == 0 && !answered_empty;
            // Lets the arriving answer end read_key() with KEY_WAKE, so that the loop goes on
            // without a key press.
            if (lines_pending) inkey_mode_bytes.wake = 1;
            {
                const bool players_online = special_file_number == PAGE_PLAYERS;
                const ScopedValue refresh(periodic_wake, players_online);
                // The player list is asked for again on periodic wakes; the interval restarts at
                // each wait, so a key press postpones the next refresh.
                if (players_online) periodic_wake_tick = ticks;
                Term_park_cursor();
                key = read_key();
            }
            if (key == KEY_WAKE) {
                if (lines_pending && special_line_count == 0) answered_empty = true;
                // A refresh must ask for the page at the current top, not repeat the last search.
                special_search_active = false;
                continue;
            }
            if (!pager.handle(key)) break;
        }
        Send_special_line(0, 0);
        special_file_number = 0;
        // The next opening relies on this zero, as it does not clear the count itself: with an old
        // count it would not treat its first page as pending.
        special_line_count = 0;
    }
    // Runs after the inner block has ended, when the pager's screen and its open flag are no
    // longer in force.
    Net_process_queued();
    if (pager.then_guide) {
        browse_guide(0, 0, {});
        Net_process_queued();
    }
}
