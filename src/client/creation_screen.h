// What the phases of character creation share: their keys, their layout and their results.
#pragma once

#include "common/colours.h"
#include "common/keys.h"
#include "state/birth.h"
#include "ui/text_output.h"

#include <string>
#include <string_view>
#include <vector>

enum class PhaseEnd { next, back, quit };

// The summary column on the left, and where a phase writes its choice into it.
inline constexpr int SUMMARY_COL = 1;
inline constexpr int CHOICE_COL = 9;
inline constexpr int NAME_ROW = 2, SEX_ROW = 4, CLASS_ROW = 5, RACE_ROW = 6, TRAIT_ROW = 7,
                     BODY_ROW = 8, MODE_ROW = 9, STAT_ORDER_ROW = 11;
/// A description of the highlighted entry fills these rows from this column.
inline constexpr int DESCRIPTION_COL = 29, DESCRIPTION_TOP = 2;
inline constexpr int DESCRIPTION_LINES = 12, DESCRIPTION_WIDTH = 60;

inline constexpr int MAX_RACE_DESCRIPTIONS = 34, MAX_CLASS_DESCRIPTIONS = 32,
                     MAX_TRAIT_DESCRIPTIONS = 48;
using Description = std::vector<std::string>;
struct CreationScreenState {
    /// By race, class and trait number. Entries beyond the first few dozen have none.
    std::vector<Description> race_descriptions, class_descriptions, trait_descriptions;
};
inline CreationScreenState creation_screen_state;
inline auto& race_descriptions = creation_screen_state.race_descriptions;
inline auto& class_descriptions = creation_screen_state.class_descriptions;
inline auto& trait_descriptions = creation_screen_state.trait_descriptions;

// The reincarnate keys in a prompt.
#define REINCARNATE_KEYS "\377B#\377s/\377B%\377s"

void put_text(int row, int col, Attr attr, std::string_view text);
/// Every row from this one down.
void erase_rows(int first, int last, int col);
void show_choice(int row, std::string_view text);
void show_prompt_line(int row, std::string_view text);
void draw_side_column();
void show_description(const std::vector<Description>& table, int number);
void blank_description_area();
/// The trait's name, or "" for a number the table does not have.
std::string_view trait_name(int number);
/// The summary's trait line: the previous character's trait, or blank.
void show_previous_trait();

/// The next key of a phase: '#' by itself while reincarnating, and '%' starts that.
Key creation_key();
/// Quit, back, the guide: the keys that every phase answers alike. Sets the end when the phase
/// must end; true when the key was one of them.
bool common_phase_key(Key key, std::string_view chapter, PhaseEnd& end);
/// When a previous choice cannot be taken: ends reincarnation so that a key is awaited.
void refuse_previous(bool forget_previous);

inline bool is_enter(Key key) {
    return key == '\r' || key == '\n';
}

/// A grid of entries chosen by letter or by moving a highlight.
struct ChoiceGrid {
    std::vector<std::string> names;
    std::vector<bool> allowed;
    int per_row;
    std::vector<int> columns;
    int first_row;
    int highlighted = 0;

    int size() const { return static_cast<int>(names.size()); }
    void draw() const;
    /// Moves the highlight for a cursor key; false for any other key.
    bool navigate(Key key);
    /// The entry that a letter or Enter picks, or -1.
    int picked_by(Key key) const;
    void highlight_first_allowed();
    bool any_allowed() const;
};

bool choose_trait();
bool choose_stats();

/// Everything above as at start-up.
inline void reset_creation_screen_state() {
    creation_screen_state = {};
}
