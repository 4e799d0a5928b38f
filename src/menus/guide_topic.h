// The typed topic of a guide search, as the alias and the chapter rules compare it.
#pragma once

#include "common/text.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace guide {

using Words = std::initializer_list<std::string_view>;

/// The typed topic, and the three ways the rules compare it, all ignoring case.
struct Topic {
    std::string_view text;

    bool has(std::string_view part) const { return contains_nocase(text, part); }
    bool is(std::string_view word) const { return equals_nocase(text, word); }
    /// The topic abbreviates the word: it occurs inside it.
    bool lies_in(std::string_view word) const { return contains_nocase(word, text); }
    bool starts(std::string_view prefix) const { return starts_with_nocase(text, prefix); }
    bool has_any(Words parts) const {
        return std::ranges::any_of(parts, [&](std::string_view p) { return has(p); });
    }
    bool is_any(Words words) const {
        return std::ranges::any_of(words, [&](std::string_view w) { return is(w); });
    }
    int count_of(Words parts) const {
        return static_cast<int>(std::ranges::count_if(parts, [&](auto p) { return has(p); }));
    }
    bool bonus_table() const { return has_any({"bonus", "boni", "malus", "mali", "tab"}); }
};

/// "prob 3", "prb" and the like: a numbered problem's text (true) or the troubleshooting chapter
/// (false). Nothing when the text is no such word.
std::optional<std::pair<std::string, bool>> problem_topic(const Topic& t);

} // namespace guide
