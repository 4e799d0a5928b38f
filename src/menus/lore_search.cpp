/*
 * Runs the search list as one loop: find the matches, cut out a page, draw it, then act on one
 * key. Text, page, cursor and stats mode live here, and the callbacks that take them by reference
 * may change them.
 */
#include "menus/lore_search.h"

#include "common/scope.h"
#include "common/upcalls.h"
#include "menus/guide_pager.h"
#include "menus/lore.h"
#include "menus/lore_layout.h"
#include "ui/key_reader.h"
#include "ui/menu.h"

#include <algorithm>

namespace {

constexpr int LIST_ROWS = 17;
// Pages count from 0, so '3' stops at page 100 even when more matches follow.
constexpr int LAST_PAGE = 100;
/// The screenshot mode that the search list saves in.
constexpr int LORE_SCREENSHOT = 2;

} // namespace

void run_lore_search(const LoreSearch& search) {
    const MenuScreen screen;
    search.intro();
    std::string text;
    int page = 0, cursor = 0;
    bool stats_mode = false;
    for (;;) {
        const std::vector<int> all = search.matches(text);
        const auto [shown, more] = lore_match_page(all, page, LIST_ROWS);
        // A new search or page may have fewer rows, so the cursor moves up to the last one, or to
        // 0 on an empty page.
        if (cursor >= std::ssize(shown)) cursor = std::max(static_cast<int>(shown.size()) - 1, 0);
        search.draw(text, shown, cursor);

        Key key;
        {
            // Set only while waiting for the key, so whatever the key opens runs with the earlier
            // value.
            const ScopedValue<bool> menu(menu_active, true);
            key = read_key();
        }
        const int count = static_cast<int>(shown.size());
        if (key == ':') {
            upcalls.open_chat_line();
        } else if (key == ctrl('T')) {
            lore_screenshot(LORE_SCREENSHOT, {});
        } else if (handle_inscription_key(key) || search.type_first(text, key, page)) {
        } else if (key == '8') {
            // Digits get here only when type_first() didn't take them. The cursor wraps at both
            // ends.
            if (count) cursor = cursor == 0 ? count - 1 : cursor - 1;
        } else if (key == '2') {
            if (count) cursor = cursor + 1 >= count ? 0 : cursor + 1;
        } else if (key == '9') {
            if (page > 0) --page;
        } else if (key == '3') {
            if (page < LAST_PAGE && more) ++page;
        } else if (key == '7') {
            page = 0;
        } else if (key == KEY_BACKSPACE || key == KEY_DELETE) {
            if (!text.empty()) text.pop_back();
            page = 0;
        } else if (key == KEY_ENTER || key == '\n') {
            if (!count) continue;
            if (search.open(shown[cursor], stats_mode)) {
                text.clear();
                search.intro();
            }
        } else if (key == ESCAPE) {
            if (text.empty()) return;
            text.clear();
        } else if (search.type_last) {
            search.type_last(text, key, page);
        }
    }
}
