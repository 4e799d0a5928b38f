/*
 * Runs the full-screen loop in which windows get their bitmap fonts. The font folder is read once
 * on entry into a text list and a graphic list of full paths, and both stay unchanged until ESC.
 * Each pass redraws the rows, waits for a key and applies it to the selected window, asking the
 * window layer for the current font instead of keeping a copy. Stepping and typing a name both end
 * in set_window_font_by_path, so the next redraw shows the font the window has then.
 */
#include "menus/font_menu.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/scope.h"
#include "common/term.h"
#include "common/text.h"
#include "frontend/win/fonts.h"
#include "frontend/win/term_window.h"
#include "platform/files.h"
#include "screens/subwindows.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/prompts.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr std::size_t MAX_LISTED_FONTS = 50;
constexpr int FIRST_WINDOW_ROW = 3;
constexpr int FONT_COLUMN = 20, FONT_FIELD = 59;
constexpr int NAME_ROW = 20;
constexpr int FONT_NAME_MAX = 159;
constexpr std::size_t LIST_LINE_MAX = 78;

struct FontLists {
    std::vector<std::string> text, graphic;
};

FontLists read_font_folder(const std::string& folder) {
    FontLists lists;
    for (const std::string& name : platform::list_directory(folder)) {
        const std::string low = to_lower(name);
        if (low.find(".fon") == std::string::npos) continue;
        // The leading g is tested on the lower-cased name, so G12X18.FON and g12x18.fon both count
        // as graphic. A name that held .fon is not empty, so front() has a character to read.
        std::vector<std::string>& list = low.front() == 'g' ? lists.graphic : lists.text;
        // The limit counts for each list apart and comes before the sort: past 50, the folder's
        // listing order decides which names stay.
        if (list.size() < MAX_LISTED_FONTS) list.push_back(name);
    }
    for (std::vector<std::string>* list : {&lists.text, &lists.graphic}) {
        // Fonts of one size come in the order of their names, not of the folder's listing.
        std::ranges::sort(*list, [](const std::string& a, const std::string& b) {
            const int by_size = compare_font_size(a, b);
            return by_size != 0 ? by_size < 0 : a < b;
        });
        for (std::string& name : *list) name = join_path(folder, name);
    }
    return lists;
}

std::string plural(std::size_t count) {
    return count == 1 ? "" : "s";
}

void draw(const FontLists& fonts, int selected) {
    Term_putstr(0, 0, WHOLE_TEXT, TERM_WHITE,
                "  (<\377ydir\377w>, \377yv\377w (visibility), \377y-\377w/\377y+\377w,\377y=\377w "
                "(smaller/bigger), \377yENTER\377w (enter font name), \377yESC\377w)");
    Term_putstr(0, 1, WHOLE_TEXT, TERM_WHITE,
                format_str<int, std::string, int, std::string>(
                    "  (%d font%s and %d graphic font%s available, \377yl\377w to list in message "
                    "window)",
                    static_cast<int>(fonts.text.size()), plural(fonts.text.size()),
                    static_cast<int>(fonts.graphic.size()), plural(fonts.graphic.size())));
    for (int n = 0; n < MAX_WINDOWS; ++n) {
        const int row = FIRST_WINDOW_ROW + n;
        const Attr attr = use_color && n == selected ? TERM_L_BLUE : TERM_WHITE;
        // A hidden window's font is dark even on the selected row, whose title still turns blue.
        const Attr font_attr = use_color && !is_window_visible(n) ? TERM_L_DARK : attr;
        Term_erase(0, row, REST_OF_ROW);
        Term_putstr(1, row, WHOLE_TEXT, attr, window_titles[n]);
        std::string font(base_name(get_window_font_name(n)));
        // Blanks fill the name to 59 columns, 20 to 78; a longer name keeps its full length.
        font.resize(std::max(font.size(), std::size_t{FONT_FIELD}), ' ');
        Term_putstr(FONT_COLUMN, row, WHOLE_TEXT, font_attr, font);
    }
    Term_park_cursor();
}

/// The list that the window's fonts come from.
const std::vector<std::string>& list_for(const FontLists& fonts, int window) {
    // The & binds tighter than &&, so this is the flag test and a list that has entries. With no
    // graphic fonts, a minimap window steps through the text fonts.
    if (window_flags[window] & PW_MINIMAP && !fonts.graphic.empty()) return fonts.graphic;
    return fonts.text;
}

/// The font `step` places after (or before) the window's own in its list.
void step_font(const FontLists& fonts, int window, int step) {
    const std::vector<std::string>& list = list_for(fonts, window);
    const std::string current(base_name(get_window_font_name(window)));
    const auto at = std::ranges::find_if(
        list, [&](const std::string& path) { return equals_nocase(base_name(path), current); });
    // A font outside the list, such as one typed in by hand, has no neighbours here, so the step
    // does nothing.
    if (at == list.end()) return;
    const auto index = at - list.begin() + step;
    // No wrapping: -1 from index 0 and +1 from the last entry leave the font as it is.
    if (index < 0 || index >= std::ssize(list)) return;
    set_window_font_by_path(window, list[index]);
}

void enter_font_name(int window) {
    c_prt(TERM_L_GREEN, "Enter a font name:", NAME_ROW, 0);
    Term_gotoxy(0, NAME_ROW + 1);
    std::string name;
    const bool entered = input_line(name, FONT_NAME_MAX, INPUT_PLAIN);
    // draw() erases only the window rows, so the prompt's rows down to the bottom of the terminal
    // are cleared here.
    for (int row = NAME_ROW; row < Term_get_size().h; ++row) Term_erase(0, row, REST_OF_ROW);
    // A font that cannot be read leaves the window's own.
    if (entered && !name.empty() && set_window_font_by_path(window, name) != 0)
        c_msg_format<std::string>("\377yCouldn't load the font '%s'.", name);
}

/// The file names in columns: three on the first line, four on the others, and never so many
/// that a line reaches 78 characters.
void list_fonts(const FontLists& fonts) {
    message_add(format_str<int>("-- Fonts (%d): --", static_cast<int>(fonts.text.size())));
    std::string line;
    int on_line = 0, per_line = 3;
    const auto end_line = [&] {
        message_add("  " + line);
        line.clear();
        on_line = 0;
        per_line = 4;
    };
    for (const std::string& path : fonts.text) {
        const std::string column = format_str<std::string_view>("%-18s", base_name(path));
        // With three padded names of 18 on the line, a fourth of 22 characters gives 2 + 54 + 22 =
        // 78 and goes to the next line. The on_line test lets an overlong name stand alone instead
        // of ending an empty line.
        if (on_line > 0 &&
            (on_line == per_line || 2 + line.size() + column.size() >= LIST_LINE_MAX))
            end_line();
        line += column;
        ++on_line;
    }
    if (on_line > 0) end_line();
    if (!fonts.graphic.empty()) {
        message_add(
            format_str<int>("-- Graphic fonts (%d): --", static_cast<int>(fonts.graphic.size())));
        for (const std::string& path : fonts.graphic)
            message_add("  " + std::string(base_name(path)));
    }
    message_add("");
}

} // namespace

void font_menu() {
    const std::string folder = join_path(xtra_dir, "font");
    if (!platform::is_directory(folder)) {
        c_msg_format<std::string>("Couldn't open fonts directory (%s).", folder);
        return;
    }
    const FontLists fonts = read_font_folder(folder);
    // Graphic fonts alone are not enough, as list_for falls back on the text list.
    if (fonts.text.empty()) {
        c_msg_format<std::string>("No .fon font files found in directory (%s).", folder);
        return;
    }
    const ScopedValue<bool> menu(menu_active, true);
    Term_clear();
    int selected = 0;
    for (;;) {
        draw(fonts, selected);
        const Key key = read_key();
        switch (key) {
        case ESCAPE: check_playerlist_window(); return;
        case '+':
        case '=': step_font(fonts, selected, 1); break;
        case '-': step_font(fonts, selected, -1); break;
        case KEY_ENTER: enter_font_name(selected); break;
        case 'v':
            if (selected != 0) toggle_window_visible(selected);
            break;
        case 'l': list_fonts(fonts); break;
        default:
            // Adding MAX_WINDOWS keeps the remainder from going negative: with 10 windows, up from
            // 0 gives 9.
            if (const std::optional<Point> step = menu_direction(key))
                selected = (selected + step->y + MAX_WINDOWS) % MAX_WINDOWS;
            else if (!handle_common_menu_key(key, 2)) sound_bell();
        }
    }
}
