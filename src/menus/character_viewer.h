// The full-screen view of the character sheet: a marker stepped over its fields that opens the
// guide at the selected one, the three modes, the boni grid's two layouts, and the dump.
#pragma once

void browse_character_sheet();

struct CharacterViewerState {
    /// The selected field, 0 to 22; kept between visits.
    int char_sheet_selection = 1;
};
inline CharacterViewerState character_viewer_state;
inline auto& char_sheet_selection = character_viewer_state.char_sheet_selection;

/// Everything above as at start-up.
inline void reset_character_viewer_state() {
    character_viewer_state = {};
}
