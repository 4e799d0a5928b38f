// The macro menu of the '%' key: it binds the current action to a key as one of three kinds of
// macro, tests, deletes, swaps and lists macros, records keys, turns shorthand into an action,
// leads into the macro wizard, and saves and loads macro files.
#pragma once

#include "common/term.h"

#include <optional>
#include <string>
#include <string_view>

void interact_macros();

// ---- What the menu, its file keys and the wizard share

inline constexpr int MACRO_TITLE_ROW = 20;
inline constexpr int MACRO_LABEL_ROW = 21;
inline constexpr std::size_t TRIGGER_MAX = 1023;
inline constexpr std::size_t SHOWN_ACTION_MAX = 159;

/// Shows the label at the place and takes one key, then every key already queued with it, so
/// that a special key becomes one trigger. The trigger is written after the label.
std::string capture_trigger(std::string_view label, Point at);
/// ESC alone and '%' alone never carry a macro; says so.
bool trigger_refused(std::string_view trigger);
/// Keys that type text in the game, which only a command macro leaves typable elsewhere.
bool trigger_wants_command_macro(std::string_view trigger);
/// Binds the action and announces it, or says that the table has no room.
void create_macro(std::string_view trigger, std::string_view action, bool command, bool hybrid,
                  std::string_view announcement);
/// Binds the current action to the trigger as a command macro for keys that type text, else as a
/// hybrid one.
void create_fitting_macro(std::string_view trigger);

void macro_menu_title(std::string_view title);

/// The file keys of the menu: s, S, F, A, l, L, I, G, C, B, U and X. False for another key.
bool macro_file_key(char key);
/// Loads the defaults that the two general pref files give this one trigger.
void reload_default_macro(std::string_view trigger);

/// The action text that a "quick & dirty" line stands for.
std::string quick_macro_text(std::string_view line);
/// The name of a trigger in the list, and which modifiers it holds.
struct TriggerName {
    std::string name;
    bool shift = false, ctrl = false, alt = false;
};
TriggerName trigger_name(std::string_view trigger);
