// How the login stands: what the contact reply announced and what the screens of the login share.
#pragma once

#include <cstdint>

inline constexpr std::int32_t CONTACT_HAS_VERSION = 0x2;
inline constexpr std::int32_t STATS_BY_ORDER = 0, STATS_BY_POINTS = 1;

/// What leaving does with the chat log; the command line chooses.
enum class ChatlogMode : std::uint8_t { ask, save_chat, save_all, save_nothing };
struct LoginState {
    /// The flag word of the contact reply. Once its version block is read, what is left chooses the
    /// stat phase of character creation.
    std::int32_t contact_flags = 0;
    /// The first run after installation. It keeps some choices out of a newcomer's reach.
    /// Until the front end has read the settings file, every run counts as the first.
    bool first_start = true;
    /// Set by the character overview when the server wants only the password again.
    bool password_only_prompt = false;
    /// The main window has been forced back to 80 by 24 for a server that knows no other size.
    bool screen_reset_done = false;
    /// The first map row after a login loads the font pref files.
    bool font_prefs_pending = false;
    bool insanity_death = false;
    bool char_prefs_loaded = false;
    ChatlogMode chatlog_mode = ChatlogMode::ask;
};
inline LoginState login_state;

inline std::int32_t& contact_flags = login_state.contact_flags;
inline bool& first_start = login_state.first_start;
inline bool& password_only_prompt = login_state.password_only_prompt;
inline bool& screen_reset_done = login_state.screen_reset_done;
inline bool& font_prefs_pending = login_state.font_prefs_pending;
inline bool& insanity_death = login_state.insanity_death;
inline bool& char_prefs_loaded = login_state.char_prefs_loaded;
inline ChatlogMode& chatlog_mode = login_state.chatlog_mode;

/// Everything above as at start-up.
inline void reset_login_state() {
    login_state = {};
}
