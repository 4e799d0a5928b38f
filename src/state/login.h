// How the login stands: what the contact reply announced and what the screens of the login share.
#pragma once

#include <cstdint>

/// The flag word of the contact reply. Once its version block is read, what is left chooses the
/// stat phase of character creation.
inline std::int32_t contact_flags = 0;
inline constexpr std::int32_t CONTACT_HAS_VERSION = 0x2;
inline constexpr std::int32_t STATS_BY_ORDER = 0, STATS_BY_POINTS = 1;

/// The first run after installation. It keeps some choices out of a newcomer's reach.
/// Until the front end has read the settings file, every run counts as the first.
inline bool first_start = true;

/// Set by the character overview when the server wants only the password again.
inline bool password_only_prompt = false;

/// The main window has been forced back to 80 by 24 for a server that knows no other size.
inline bool screen_reset_done = false;

/// The first map row after a login loads the font pref files.
inline bool font_prefs_pending = false;

inline bool insanity_death = false;
inline bool char_prefs_loaded = false;

/// What leaving does with the chat log; the command line chooses.
enum class ChatlogMode : std::uint8_t { ask, save_chat, save_all, save_nothing };
inline ChatlogMode chatlog_mode = ChatlogMode::ask;

/// Everything above as at start-up.
inline void reset_login_state() {
    contact_flags = 0;
    first_start = true;
    password_only_prompt = false;
    screen_reset_done = false;
    font_prefs_pending = false;
    insanity_death = false;
    char_prefs_loaded = false;
    chatlog_mode = ChatlogMode::ask;
}
