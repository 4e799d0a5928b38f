/*
 * Writes the active terminal as an XHTML page and has a headless browser draw that page as a PNG.
 * save_screenshot_xhtml() settles the file name, then screenshot_page() walks the chosen rows cell
 * by cell, turning tiles into symbols, escaping markup and opening a new span where the colour
 * changes. A successful save leaves its name and row count in last_screenshot_name and
 * last_screenshot_rows. screenshot_to_png() works from those two and the saved file, not from the
 * screen, so a save has to come first in the same run.
 */
#include "ui/screenshot.h"

#include "common/format.h"
#include "common/paths.h"
#include "common/term.h"
#include "common/text.h"
#include "common/version.h"
#include "platform/account.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "state/animated_colours.h"
#include "state/options.h"
#include "ui/messages.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::string_view AUTOMATIC_NAME = "????";
// With the 6 characters of EXTENSION, a name of full length comes to 255. The prefix limit is
// lower because the time stamp adds 20 characters.
constexpr std::size_t NAME_MAX = 249, PREFIX_MAX = 200;
constexpr std::string_view EXTENSION = ".xhtml";
constexpr int MENU_ROWS = 24;
constexpr Attr EXTRA_COLOURS_FROM = 64, EXTRA_COLOURS_TO = 79;

// Indexed by palette number 0 to 15; the entry at 16 serves for a number outside that range.
constexpr std::array<std::string_view, 17> page_colours{
    "#000000", "#ffffff", "#9d9d9d", "#ff8d00", "#b70000", "#009d44",
    "#0033ff", "#8d6600", "#666666", "#cdcdcd", "#af00ff", "#ffff00",
    "#ff3030", "#00ff00", "#00ffff", "#c79d55", "#f0f0f0"};

// Folds 64 to 79 onto 0 to 15, so 70 becomes 6; other values pass unchanged.
Attr reduced_attr(Attr attr) {
    return attr >= EXTRA_COLOURS_FROM && attr <= EXTRA_COLOURS_TO ? attr - EXTRA_COLOURS_FROM
                                                                  : attr;
}

std::string_view colour_of(Attr attr) {
    const int palette = attr_to_palette(reduced_attr(attr));
    return page_colours[palette >= 0 && palette < 16 ? palette : 16];
}

// The monster map is asked first, so a character in both maps shows its monster symbol. A
// character in neither keeps just its low byte: 0x141 becomes 0x41, 'A'.
char symbol_of(char32_t ch) {
    if (const auto m = monster_tile_symbols.find(ch); m != monster_tile_symbols.end())
        return m->second;
    if (const auto f = feature_tile_symbols.find(ch); f != feature_tile_symbols.end())
        return f->second;
    return static_cast<char>(ch & 0xFF);
}

// Each byte yields one character on the rendered page, so columns stay aligned even where a code
// has no printable form.
void append_symbol(std::string& page, char c) {
    switch (static_cast<unsigned char>(c)) {
    case '&': page += "&amp;"; return;
    case '<': page += "&lt;"; return;
    case '>': page += "&gt;"; return;
    case 1: page += '$'; return;
    case 2:
    case 127: page += '#'; return;
    case 31: page += '.'; return;
    default: page += is_printable(static_cast<unsigned char>(c)) ? c : '~';
    }
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) append_symbol(out, c);
    return out;
}

// Compares characters and not colours, so blanks with any attribute count as blank.
bool row_is_blank(int y) {
    for (int x = 0; x < active_term->w; ++x)
        if (active_term->screen.at(x, y).ch != ' ') return false;
    return true;
}

/// The rows that a mode writes.
std::pair<int, int> rows_of(int mode) {
    const int h = active_term->h;
    switch (mode) {
    case SHOT_TEXT_PAGE: {
        int y = 2;
        for (; y < h; ++y) {
            if (!row_is_blank(y)) continue;
            // One blank row alone does not end the page: with rows 10, 12 and 13 blank it ends
            // before 12. Testing y + 1 == h first keeps row_is_blank() from reading below the
            // screen and lets a blank last row end the page.
            if (y + 1 == h || row_is_blank(y + 1)) break;
        }
        return {std::min(2, h), y};
    }
    case SHOT_FULL_MENU: return {0, std::min(MENU_ROWS, h)};
    case SHOT_KNOWLEDGE: {
        // The search starts at row 7, so rows 5 and 6 are written even when blank. The end row is
        // not included: a blank row 7 gives {5, 7}.
        int y = std::min(7, h);
        while (y < h && !row_is_blank(y)) ++y;
        return {std::min(5, h), y};
    }
    default: return {0, h};
    }
}

std::string span_for(Attr attr) {
    return format_str<std::string_view>("<span style=\"color: %s\">", colour_of(attr));
}

/// A name of the player's own keeps every character that a file name can hold. One that would
/// leave the user folder, or that holds what no file name can, is made plain as a name from
/// outside is.
std::string file_name_of(std::string_view name) {
    const bool leaves = name == "." || name == ".." || name.starts_with('~') ||
                        contains(name, '/') || contains(name, '\0');
    return leaves ? plain_file_name(name) : std::string(name);
}

// Both ways out return a name, so the caller reads the optional without testing it.
std::optional<std::string> automatic_name(std::string_view prefix) {
    if (screenshot_format) {
        const platform::LocalTime t = platform::local_time();
        return format_str<std::string_view, int, int, int, int, int, int>(
            "%s_%04d-%02d-%02d_%02d-%02d-%02d", prefix, t.year, t.month, t.day, t.hour, t.minute,
            t.second);
    }
    // One more than the highest number in use, so gaps are not refilled: with shot0003.xhtml and
    // shot0007.xhtml the next is shot0008. Without a match it is 0001.
    int highest = 0;
    for (const std::string& file : platform::list_directory(user_dir)) {
        const std::string_view name = file;
        if (!name.starts_with(prefix) || !name.ends_with(EXTENSION)) continue;
        const std::string_view rest = name.substr(prefix.size());
        // Time-stamped names go on with '_' after the prefix and are passed over here.
        if (rest.empty() || !is_digit(rest[0])) continue;
        // atoi() stops at the first character that is no digit, so the extension need not be cut
        // off.
        highest = std::max(highest, std::atoi(std::string(rest).c_str()));
    }
    return format_str<std::string_view, int>("%s%04d", prefix, highest + 1);
}

} // namespace

std::string screenshot_page(std::string_view title, int mode, int& rows_written) {
    std::string page;
    page += "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
    page += "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
            "\"DTD/xhtml1-strict.dtd\">\n";
    page += "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n";
    page += format_str<int, int, int, std::string_view>(
        "<meta name=\"GENERATOR\" content=\"Cavrune %d.%d.%d%s\"/>\n", client_version.major,
        client_version.minor, client_version.patch, "-Test");
    page += "<title>" + escaped(title) + "</title>\n";
    page += "</head>\n<body>\n<pre style=\"color: #ffffff; background-color: #000000; "
            "font-family: monospace\">\n";

    // From here on exactly one span is open, closed after the last row. Comparing reduced
    // attributes keeps 70 and 6 in the same span. If the first cell written has another colour
    // than the top left one, it simply opens its own span.
    Attr current = reduced_attr(active_term->screen.at(0, 0).attr);
    page += span_for(current);
    const auto [first, end] = rows_of(mode);
    for (int y = first; y < end; ++y) {
        for (int x = 0; x < active_term->w; ++x) {
            const Cell cell = active_term->screen.at(x, y);
            if (const Attr attr = reduced_attr(cell.attr); attr != current) {
                current = attr;
                page += "</span>" + span_for(attr);
            }
            append_symbol(page, symbol_of(cell.ch));
        }
        page += '\n';
    }
    page += "</span>\n</pre>\n</body>\n</html>\n";
    rows_written = end - first;
    return page;
}

bool save_screenshot_xhtml(std::string_view given, int mode) {
    std::string name;
    if (given.ends_with(AUTOMATIC_NAME)) {
        // Cut before file_name_of(), so that its checks see the shortened name.
        const std::string prefix =
            file_name_of(cut_to(given.substr(0, given.size() - AUTOMATIC_NAME.size()), PREFIX_MAX));
        name = *automatic_name(prefix);
    } else name = file_name_of(cut_to(given, NAME_MAX));

    int rows = 0;
    const std::string page = screenshot_page(name, mode, rows);
    const std::string path = user_path(name + std::string(EXTENSION));
    // On failure the last_ values and silent_screenshot stay as they were, so a PNG can still be
    // made from the previous screenshot.
    if (!platform::write_file(path, page, platform::Backup::keep_as_bak)) {
        std::fputs("fwrite failed\n", stderr);
        report_write_failure(path);
        c_msg_print("\377rScreenshot could not be written!");
        return false;
    }
    if (silent_screenshot) silent_screenshot = false;
    else c_msg_format<std::string>("Screenshot saved to %s.xhtml", name);
    last_screenshot_name = name;
    last_screenshot_rows = rows;
    return true;
}

// ---- PNG

namespace {

// The list of programs does not own its names; they last because the two browsers below are
// constants at namespace scope.
struct Browser {
    std::string_view title;
    std::initializer_list<std::string_view> programs;
    int height_big, height_normal, row_height, extra_height;
};

const Browser chrome{"Chrome", {"google-chrome", "chromium", "chromium-browser"}, 650, 365, 13, 52};
const Browser firefox{"Firefox", {"firefox", "firefox-esr"}, 835, 470, 17, 60};

// Row counts 46 and 24 have fixed heights, which may differ slightly from the formula: Chrome has
// 365 for 24 rows, not 13 * 24 + 52 = 364. For 30 rows the formula gives 442.
int window_height(const Browser& browser, int rows) {
    if (rows == 46) return browser.height_big;
    if (rows == 24) return browser.height_normal;
    return browser.row_height * rows + browser.extra_height;
}

platform::CommandLine browser_command(const Browser& browser, const std::string& program,
                                      const std::string& picture, const std::string& page) {
    const std::string height = std::to_string(window_height(browser, last_screenshot_rows));
    // Compares addresses, so the caller must pass one of the two constants itself and not a copy.
    if (&browser == &firefox)
        return {program, "--headless", "--window-size", "660," + height, "--screenshot",
                picture, page};
    platform::CommandLine command{program,
                                  "--headless",
                                  "--disable-gpu",
                                  "--default-background-color=00000000",
                                  "--window-size=640x" + height,
                                  "--screenshot=" + picture};
    // Chromium will not run for the administrator inside its sandbox.
    if (platform::running_as_root()) command.push_back("--no-sandbox");
    command.push_back(page);
    return command;
}

} // namespace

bool screenshot_to_png() {
    if (last_screenshot_name.empty()) {
        c_msg_print("\377yYou have not made a screenshot yet this session (CTRL+T).");
        return false;
    }
    // Chrome is preferred; Firefox is looked for when none of the Chrome programs is found.
    const Browser* browser = &chrome;
    std::optional<std::string> program = platform::find_program(chrome.programs);
    if (!program) {
        browser = &firefox;
        program = platform::find_program(firefox.programs);
    }
    if (!program) {
        c_msg_print("\377yFor PNG creation, either Chrome or Firefox must be installed!");
        return false;
    }

    // A file URL needs an absolute path, so a relative user folder is taken from the program's
    // folder.
    const std::string folder =
        user_dir.starts_with('/') ? user_dir : join_path(program_dir, user_dir);
    const std::string base = join_path(folder, last_screenshot_name);
    // An old picture is removed before the browser starts, so that finding the file afterwards
    // shows that this run made it.
    const std::string picture = base + ".png";
    (void)platform::remove_path(picture);

    std::optional<platform::Process> process = platform::Process::start(
        browser_command(*browser, *program, picture, file_url(base + std::string(EXTENSION))));
    // Blocks until the browser exits; -1 stands for a browser that could not be started.
    const int status = process ? process->wait() : -1;
    if (status != 0 || !platform::file_exists(picture)) {
        c_msg_format<std::string_view, int>("Automatic PNG screenshot with '%s' failed (%d).",
                                            browser->title, status);
        return false;
    }
    c_msg_format<std::string_view, std::string>("PNG screenshot via '%s' saved to %s.",
                                                browser->title, last_screenshot_name + ".png");
    return true;
}
