// The one blocking key read of the client, with the macro engine below it. While it waits it keeps
// the connection served, so that no screen that waits for the player starves the connection.
#pragma once

#include "common/keys.h"

#include <cstdint>
#include <string>

// ---- The state of the key reader

struct SpecialKeyBuffer {
    std::string keys;
    bool active = false;
};
inline constexpr std::size_t SPECIAL_KEY_MAX = 8;

inline constexpr std::size_t TOPLINE_PROMPT_MAX = 255;

/// Item answers of a playing macro that the client asks no more: the digit or '@' name after them.
enum MacroSkip { SKIP_NONE, SKIP_DIGIT_OR_NAME, SKIP_IN_NAME, SKIP_DIGIT };

inline constexpr int PERIODIC_WAKE_TICKS = 50;

/// Modes for the next read_key(), all cleared when it returns.
struct InkeyModes {
    bool command = false; ///< Command macros may fire.
    /// The wait answers KEY_WAKE when this differs from its value at the wait's start.
    std::uint8_t wake = 0;
    bool scan = false; ///< Answer 0 at once when no key is waiting.
    bool raw = false;  ///< Neither translated nor expanded.
};

struct KeyReaderState {
    /// The next read_key() first throws away the queued keys.
    bool flush_pending = false;
    /// Every key taken is dropped.
    bool key_discard = false;
    /// Inside a literal bracket: keys are not expanded.
    bool key_literal = false;
    /// A special key is being skipped up to the byte that closes it.
    bool key_skip_sequence = false;
    bool key_after_macro_end = false;
    /// The line editor waits: special keys are decoded into its cursor keys.
    bool key_line_mode = false;
    SpecialKeyBuffer special_key_buffer;
    /// A macro action is playing back.
    bool macro_running = false;
    /// A prompt held back while a macro plays, drawn if the macro stops before answering it.
    std::string topline_prompt;
    int macro_skip_state = SKIP_NONE;
    /// The bell rang while a macro played.
    bool macro_bell_rung = false;
    /// The bell rang while a message stood on the top line, since the last macro began.
    bool safe_macro_bell = false;
    /// A spinner wait runs, and whether it must end.
    bool wait_in_progress = false;
    bool wait_abort = false;
    /// Deliver KEY_WAKE every 50 ticks, counting from `periodic_wake_tick`.
    bool periodic_wake = false;
    int periodic_wake_tick = 0;
    /// No macro fires at all.
    bool macros_disabled = false;
    /// A text prompt or a menu reads keys: hybrid and command macros do not fire.
    bool menu_active = false;
    InkeyModes inkey_mode_bytes;
    /// The server closed the store: the wait answers ESC while the store screen is open.
    bool store_leave_requested = false;
    /// A server request prompt is open, and whether the server has withdrawn it.
    bool request_prompt_open = false;
    bool request_abort_requested = false;
    /// The server withdrew the open request prompt.
    bool request_withdrawn = false;
    /// -1 while a spinner wait waits for the server's answer.
    int reply_code = 0;
};
inline KeyReaderState key_reader_state;
inline auto& flush_pending = key_reader_state.flush_pending;
inline auto& key_discard = key_reader_state.key_discard;
inline auto& key_literal = key_reader_state.key_literal;
inline auto& key_skip_sequence = key_reader_state.key_skip_sequence;
inline auto& key_after_macro_end = key_reader_state.key_after_macro_end;
inline auto& key_line_mode = key_reader_state.key_line_mode;
inline auto& special_key_buffer = key_reader_state.special_key_buffer;
inline auto& macro_running = key_reader_state.macro_running;
inline auto& topline_prompt = key_reader_state.topline_prompt;
inline auto& macro_skip_state = key_reader_state.macro_skip_state;
inline auto& macro_bell_rung = key_reader_state.macro_bell_rung;
inline auto& safe_macro_bell = key_reader_state.safe_macro_bell;
inline auto& wait_in_progress = key_reader_state.wait_in_progress;
inline auto& wait_abort = key_reader_state.wait_abort;
inline auto& periodic_wake = key_reader_state.periodic_wake;
inline auto& periodic_wake_tick = key_reader_state.periodic_wake_tick;
inline auto& macros_disabled = key_reader_state.macros_disabled;
inline auto& menu_active = key_reader_state.menu_active;
inline auto& inkey_mode_bytes = key_reader_state.inkey_mode_bytes;
inline auto& store_leave_requested = key_reader_state.store_leave_requested;
inline auto& request_prompt_open = key_reader_state.request_prompt_open;
inline auto& request_abort_requested = key_reader_state.request_abort_requested;
inline auto& request_withdrawn = key_reader_state.request_withdrawn;
inline auto& reply_code = key_reader_state.reply_code;
inline constexpr int AWAITING_REPLY = -1;
/// What the spell line and innate power packets end a wait with.
inline constexpr int REPLY_SPELL_INFO = 155;

// ---- Operations

/// The next key, or 0 where a mode or a dropped special key says so.
Key read_key();
/// One step of the macro engine: a key, or 0 when it consumed keys.
Key read_key_macro();

/// One round of serving the connection while nothing else happens: the ticks, the timers, the
/// socket. The socket may keep it `timeout` microseconds.
void serve_connection(int timeout);

/// Timed waits that keep the connection served. Keys typed meanwhile stay queued.
void wait_with_spinner(int milliseconds);
/// SPACE ends this one early; ESC ends it and throws away the rest of the macro and typed keys.
void wait_with_spinner_skippable(int milliseconds);

void flush_later();
/// Ends macro playback with the bracket and sequence states, and throws away every key typed so
/// far.
void flush_now();
/// The same at the end of a main-loop pass, except that only what is queued goes: a key the window
/// system still holds was typed after the pass's last read, and the next pass reads it.
void flush_after_pass();
void macro_state_reset();

void sound_bell();
void refresh_and_flush_later();
int sound_page();
int sound_warning();

int sleep_usec(int microseconds);
void cursor_to(int row, int column);

/// Draws a held-back prompt on the top line, when a macro stops before answering it.
void show_held_prompt();

/// Everything above as at start-up.
inline void reset_key_reader_state() {
    key_reader_state = {};
}
