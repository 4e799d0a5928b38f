// The guide text file held in memory: its lines, the chapters of its contents listing, and the
// topic names that the scripts give for its chapter search.
#pragma once

#include <string>
#include <vector>

inline constexpr int GUIDE_LINES_MAX = 35000;
/// A longer text line is stored as several lines of this width.
inline constexpr std::size_t GUIDE_LINE_WIDTH = 80;
inline constexpr int GUIDE_CHAPTERS_MAX = 256;
inline constexpr std::size_t GUIDE_CHAPTER_CODE_MAX = 7;
inline constexpr std::size_t GUIDE_NAME_MAX = 79;
inline constexpr std::string_view GUIDE_FILE_NAME = "Cavrune-Guide.txt";

struct guide_chapter {
    std::string code; ///< Such as "3" or "3.1".
    std::string title;
};

struct guide_index_type {
    /// The index of the last stored line, -1 when there is none.
    int last_line = -1;
    /// The error number of a failed open, else 0.
    int open_error = 0;
    /// Without their line ends.
    std::vector<std::string> lines;
    std::vector<guide_chapter> chapters;
    /// The first empty line after the contents listing, -1 when there is none.
    int contents_end = -1;

    std::vector<std::string> races, classes, skills, schools, spells;
};
struct GuideIndexState {
    guide_index_type guide_index{};
};
inline GuideIndexState guide_index_state;

inline guide_index_type& guide_index = guide_index_state.guide_index;

/// Everything above as at start-up.
inline void reset_guide_index_state() {
    guide_index_state = {};
}
