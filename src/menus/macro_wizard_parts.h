// What the macro wizard's steps and its categories of actions share: the screen helpers, the
// key and text prompts, and the action that step 2 hands to step 3.
#pragma once

#include "common/colours.h"
#include "common/keys.h"
#include "common/term.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace wizard {

inline constexpr int INPUT_MAX = 159;
inline constexpr int FIRST_FREE_ROW = 8;
/// The lead-in of most actions: leave any prompt, then the key that clears the command line.
inline constexpr std::string_view LEAD_IN = "\\e)";
inline constexpr std::string_view ENTER = "\\r";

/// An action of step 2 in the escaped notation, and what step 3 and the targeting need to know.
struct Action {
    std::string text;
    bool target = false;
    bool delay = false;
};

/// Back to step 1 with an empty chain (or, from step 1, out of the wizard).
struct Restart {};

void erase_from(int row);
void put(int column, int row, Attr attr, std::string_view text);
void put_lines(int column, int row, Attr attr, std::initializer_list<std::string_view> lines);

/// A key among those offered. ESC and Backspace give up, and so does 'p' where it is not offered
/// and `p_gives_up` holds; Ctrl-T and ':' do their own work; other keys are ignored.
std::optional<Key> choose(std::string_view offered, bool p_gives_up = true);
Key choose_or_restart(std::string_view offered);
/// The text typed at the place, exactly as typed; ESC restarts the wizard.
std::string typed_at(Point at, int length = INPUT_MAX);
/// A typed text as it goes into an action: its keys stay the keys that were typed.
std::string as_keys(std::string_view typed);

/// The prompt lines from row 10 on, the label on row 16 and the answer, with Enter after it.
enum class Layout { items, spells };
std::string standard_input(Layout layout, std::initializer_list<std::string_view> lines,
                           std::string_view label);

/// The nine directions around the player; `with_prompt_choice` adds the '%' choice.
void draw_direction_grid(bool with_prompt_choice);

/// Step 2 for one category.
Action category_action(Key category);

} // namespace wizard
