// The pattern of the spell, power, technique and skill menus: a one-line question asked a key at a
// time, and a list over the map that ' ', '*' and '?' show and hide, shown at once with the option
// `always_show_lists`. While the list covers the map, the map keeps updating around it.
#pragma once

#include "common/keys.h"
#include "common/scope.h"

#include <string_view>

class [[nodiscard]] ListPrompt : Pinned {
public:
    /// `replay_on_hide`: hiding the list also answers the requests that the server made meanwhile.
    ListPrompt(void (*draw)(), bool replay_on_hide);
    /// Removes a shown list and switches the mirror off.
    ~ListPrompt();

    /// The next key that is not a list key; ESC too.
    Key ask(std::string_view question);
    void show();
    void hide();
    bool shown() const { return shown_; }
    /// Draws the list again while it is shown.
    void redraw();

private:
    void (*draw_)();
    bool replay_;
    bool shown_ = false;
};

/// The question cut as the prompts' line holds it.
inline constexpr std::size_t LIST_QUESTION_MAX = 78;

/// With `safe_macros` on, a message on the top line means the keys that follow were typed ahead of
/// it: a key that selects nothing then throws them away and ends the menu.
bool safe_macros_stop();
/// Rings the bell, then flushes the input when safe_macros_stop() holds: true when it did.
bool bell_and_maybe_stop();
