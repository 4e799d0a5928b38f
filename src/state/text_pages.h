// What the server's text pages and messages leave behind: the page that the text pager shows,
// the state of a note being copied to the notes file, and the count of flush signals.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

/// The server's text pages, by the numbers that ask for them.
enum TextPage {
    PAGE_UNIQUES = 1,
    PAGE_ARTIFACTS = 2,
    PAGE_PLAYERS = 3,
    PAGE_ITEM_DETAILS = 4,
    PAGE_SCORES = 5,
    PAGE_HELP = 6,
    PAGE_EQUIPMENT = 7
};

/// Added to the line asked for, it tells the server that the search is a regular expression.
inline constexpr std::int32_t SPECIAL_REGEX_SEARCH_LINE = 1000000000;
/// The furthest a first line or a line count from the server may reach: below the lines that
/// mark a regular-expression search, so that a page more or less either way stays a number.
inline constexpr std::int32_t SPECIAL_LINE_MAX = SPECIAL_REGEX_SEARCH_LINE - 1;
/// A first line or a line count as the server sent it, taken into the range the pager counts in.
inline std::int32_t special_line_in_range(std::int64_t line) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(line, 0, SPECIAL_LINE_MAX));
}
inline constexpr int MAX_SPECIAL_SEARCH = 59;
inline constexpr std::size_t MAX_SPECIAL_TITLE = 159;

struct TextPagesState {
    /// The server text page being browsed, 0 for none.
    int special_file_number = 0;
    /// The first line shown, the lines of the file and the lines per page.
    std::int32_t special_top_line = 0;
    std::int32_t special_line_count = 0;
    std::int32_t special_page_rows = 0;
    /// A search runs: the server chooses the first line.
    bool special_search_active = false;
    /// The last search, kept for the next opening of the pager.
    std::string special_search_text{};
    bool special_search_regexp = false;
    /// Characters scrolled off to the left.
    std::int32_t special_hscroll = 0;
    std::string special_title{};
    /// The last message was a note, copied to the notes file, whose continuation lines follow it.
    bool note_in_progress = false;
    /// Flush signals since the main loop last reset the count.
    std::uint16_t flush_count = 0;
};
inline TextPagesState text_pages_state;

inline int& special_file_number = text_pages_state.special_file_number;
inline std::int32_t& special_top_line = text_pages_state.special_top_line;
inline std::int32_t& special_line_count = text_pages_state.special_line_count;
inline std::int32_t& special_page_rows = text_pages_state.special_page_rows;
inline bool& special_search_active = text_pages_state.special_search_active;
inline std::string& special_search_text = text_pages_state.special_search_text;
inline bool& special_search_regexp = text_pages_state.special_search_regexp;
inline std::int32_t& special_hscroll = text_pages_state.special_hscroll;
inline std::string& special_title = text_pages_state.special_title;
inline bool& note_in_progress = text_pages_state.note_in_progress;
inline std::uint16_t& flush_count = text_pages_state.flush_count;

/// Everything above as at start-up.
inline void reset_text_pages_state() {
    text_pages_state = {};
}
