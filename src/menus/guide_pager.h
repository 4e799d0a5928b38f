// What the guide browser and the spoiler-file pager share: the page's size, moving through the
// pages, the prompts on the key legend's row, the help page and the marking of matches.
#pragma once

#include "common/keys.h"
#include "common/regex.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PagerGeometry {
    int page_rows;  ///< P: the text rows, from screen row 2.
    int legend_row; ///< Where the keys are listed and prompts are asked.
};
/// 20 rows on the normal map view, 42 on the big one.
PagerGeometry pager_geometry();

/// Moves the top line by a navigation key of both pagers; `last` is L, the last line's index.
/// `half` halves a page. False for any other key.
bool pager_navigate(Key key, int& top, int last, int page_rows, bool half = false);

/// The top line for a line number typed by the player (from 1).
int pager_line_jump(int number, int last, int page_rows);

/// Erases the legend row, asks there in yellow and reads the answer into the buffer. False on ESC.
bool legend_prompt(int row, std::string_view prompt, std::string& buffer, int length);

/// Clears the screen for the help page and writes its frame: title, the legend, the lines, and
/// the way back; then waits for a key.
void show_pager_help(std::string_view title, std::string_view legend_intro,
                     void (*draw_legend)(int row), const std::vector<std::string_view>& lines);

/// A stretch of a line without its colour codes: [start, end).
struct TextRange {
    std::size_t start, end;
};

/// Where the text occurs in the line (colour codes skipped), each occurrence, case ignored.
std::vector<TextRange> text_occurrences(std::string_view plain, std::string_view text);
/// Where the expression matches without being empty; only the first match for one that begins
/// with '^'.
std::vector<TextRange> regex_occurrences(std::string_view plain, const Regex& regex, bool anchored);

/// The line with `open` before every range and `close` after it. Ranges count the characters
/// of the line without its colour codes; overlapping ranges are marked as one.
std::string mark_ranges(std::string_view line, std::vector<TextRange> ranges, std::string_view open,
                        std::string_view close);

/// '}' in the pagers and lore screens: asks for an item and tells the server to uninscribe it.
void uninscribe_an_item();
/// The inscription and uninscription keys of the pagers and lore screens. True when it was one.
bool handle_inscription_key(Key key);
