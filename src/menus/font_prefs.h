// The visual pref files that belong to the main window's font and to the tile set: they remap
// monsters, objects and features to the symbols that the font or the tiles draw.
#pragma once

struct FontPrefsState {
    /// A font-custom pref file was read while solid walls are on; the options menu tells the
    /// player.
    bool custom_font_notice = false;
};
inline FontPrefsState font_prefs_state;
inline auto& custom_font_notice = font_prefs_state.custom_font_notice;

/// Reads the prefs of the main font and the tiles afresh and tells the server what they map.
void load_font_prefs();

/// Everything above as at start-up.
inline void reset_font_prefs_state() {
    font_prefs_state = {};
}
