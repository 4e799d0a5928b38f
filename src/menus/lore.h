// What the four lore readers share: where an entry of an info file is found, the page of chat
// lines that a reader fills, how a description becomes chat lines, and pasting them.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Line 0 holds the entry's header, lines 1 on the chat lines.
inline constexpr int LORE_PAGE_LINES = 18;
inline constexpr std::size_t LORE_LINE_MAX = 255;
using LorePage = std::array<std::string, LORE_PAGE_LINES>;

/// Condition prefixes taken off. The stats readers drop some lines by their condition.
using PrefixFilter = bool (*)(std::string_view condition, char separator, std::string_view line);
std::optional<std::string_view> strip_lore_prefixes(std::string_view line,
                                                    PrefixFilter drop = nullptr);

/// The lines of the entry with the "N:" number, after its "N:" line, as they stand in the file.
/// Nothing when the file cannot be read or has no such entry.
std::optional<std::vector<std::string>> read_lore_entry(std::string_view file_name, int index);

/// Adds to line n of the page, if the page has one, within its length limit.
void lore_append(LorePage& page, int n, std::string_view text);
void lore_set(LorePage& page, int n, std::string_view text);

/// Cuts description texts into chat lines: as they would wrap under the player's name on the
/// screen, three screen rows to a chat line at most.
class LoreChatLines {
public:
    /// Starts at line 1 of the page. Words of spaces alone are left out when `skip_blank_words`.
    LoreChatLines(LorePage& page, bool skip_blank_words);
    void add(std::string_view text);

private:
    void new_line();

    LorePage& page_;
    bool skip_blank_words_;
    int line_ = 1;
    int rows_ = 1;
    int width_;
    int indent_;
    std::size_t limit_;
};

/// The page's lines from `from` to the first empty one, as they would be sent to the chat.
std::vector<std::string> lore_paste_lines(const LorePage& page, int from);
void paste_lore_page(const LorePage& page, int from);

/// A reader draws the entry from row 5 and fills the page.
using LoreReader = std::function<void(LorePage& lore_page, bool paste)>;

/// The view of one entry: description or statistics, chat pasting, and the common keys.
/// Answers true when the search text is to be cleared (ESC), false for Backspace.
bool run_lore_view(std::string_view title, const LoreReader& lore, const LoreReader& stats,
                   bool& stats_mode, bool readers_take_paste);

/// Writes the title at (5, 0) after the chat line or a screenshot has covered it.
void draw_lore_title(std::string_view title);
/// Ctrl-T in the lore screens: a screenshot, shown for two seconds, then its message wiped.
void lore_screenshot(int mode, std::string_view title);
