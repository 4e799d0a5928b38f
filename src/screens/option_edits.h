// What the options menu brings up to date when it closes: the sidebar fields and windows whose
// look depends on an option that was changed meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int SNAPSHOT_OPTIONS = 10;
struct OptionEditsState {
    /// The options that the fields depend on, as the menu found them: `load_form_macros`,
    /// `colourize_bignum`, `equip_set_colour`, `equip_text_colour`, `st_bar`, `mp_bar`, `hp_bar`,
    /// `font_map_solid_walls`, `exp_bar`, `exp_need`.
    std::array<std::uint8_t, SNAPSHOT_OPTIONS> option_snapshot{};
};
inline OptionEditsState option_edits_state;
inline auto& option_snapshot = option_edits_state.option_snapshot;

/// True takes the snapshot; false redraws what changed since.
void options_snapshot_or_apply(bool take);
void apply_option_edits();

/// The character's pref file for the body it has now: "name^form.prf", or "name.prf" in the
/// player's own form. Both names are made plain file names.
std::string form_pref_file_name();

/// Everything above as at start-up.
inline void reset_option_edits_state() {
    option_edits_state = {};
}
