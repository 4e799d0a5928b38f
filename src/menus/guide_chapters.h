// The guide's topic search: what a typed topic, or a topic asked for by another screen, turns
// into: a text to search for, or a heading to find.
#pragma once

#include <string>
#include <string_view>

/// The kinds of request of browse_guide() that topics concern.
inline constexpr int GUIDE_TEXT_REQUEST = 2;
inline constexpr int GUIDE_CHAPTER_REQUEST = 3;

/// Rewrites a topic that another screen or the server asks for, and may switch its kind.
void apply_topic_aliases(std::string& text, int& kind);

struct ChapterTarget {
    enum class Kind { nothing, text, heading };
    Kind kind = Kind::nothing;
    std::string text;
    /// A text search at the very start of a line in exact case, relaxed when nothing is found.
    bool strict = false;
    /// The search begins at the guide's start instead of after the shown line.
    bool from_start = false;
};

/// Where the chapter search for the input leads.
ChapterTarget chapter_search_target(std::string_view input);

/// The first line of the guide that the heading matches, or -1.
int find_guide_heading(std::string_view heading);

/// The guide line as the browser shows it: chapter references in light green.
std::string colour_chapter_references(std::string_view line);
