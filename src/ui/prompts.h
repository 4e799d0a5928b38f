// Questions on the top line of the main window: a line of text, one key, a direction, yes or no,
// and an amount. Each shows its prompt, reads the answer, clears the line again and then lets the
// server requests that waited meanwhile through.
#pragma once

#include "common/colours.h"
#include "common/keys.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PromptsState {
    /// The prompt opened while a macro played, so that a message may leave it be.
    bool prompt_in_macro = false;
    /// A prompt reads its answer: receive handlers hold back what needs the top line or the keys.
    bool prompt_active = false;
    /// A message stands on the top line: written by a message, gone when the line is erased or a
    /// prompt takes it.
    bool topline_in_use = false;
    /// The next line's first key 'a', 'A' or SPACE answers "a", for all.
    bool quantity_input_mode = false;
};
inline PromptsState prompts_state;
inline auto& prompt_in_macro = prompts_state.prompt_in_macro;
inline auto& prompt_active = prompts_state.prompt_active;
inline auto& topline_in_use = prompts_state.topline_in_use;
inline auto& quantity_input_mode = prompts_state.quantity_input_mode;

/// Erases from the column to the row's end, then writes the text there.
void c_prt(Attr attr, std::string_view text, int row, int column);
void prt(std::string_view text, int row, int column);

void prompt_topline(std::string_view prompt);
void clear_topline();
void clear_topline_force();

/// False on ESC, which leaves the buffer empty. The buffer's content is the initial answer.
bool prompt_string(std::string_view prompt, std::string& buffer, int length);
/// False when the key is ESC; the key is stored either way.
bool prompt_key(std::string_view prompt, Key& key);

// The directions beyond the compass that a direction answer may give.
inline constexpr int DIRECTION_TARGET = 5;
inline constexpr int DIRECTION_ACQUIRED = 10;
inline constexpr int DIRECTION_ACQUIRED_OR_MANUAL = 11;
bool prompt_direction(int& direction);

bool get_check2(std::string_view prompt, bool default_yes);
/// Style 1 defaults to yes, 2 to no, and 0 waits for y or n.
bool get_check3(std::string_view prompt, int style);
enum CheckAllAnswer { CHECK_NO = 0, CHECK_YES = 1, CHECK_ALL = 2 };
int get_check_all(std::string_view prompt, bool default_no = false);

/// With no maximum (-1), "all" is this.
inline constexpr std::int32_t QUANTITY_UNLIMITED_ALL = 2000000000;
/// 0 when cancelled. A maximum below -1 offers its amount as the initial answer.
std::int32_t prompt_quantity(std::optional<std::string_view> prompt, std::int32_t max);
/// What an answer to the quantity prompt amounts to.
std::int32_t parse_quantity(std::string_view answer, std::int32_t max);

/// Everything above as at start-up.
inline void reset_prompts_state() {
    prompts_state = {};
}
