// The one blocking key read of the client, with the macro engine below it. While it waits it keeps
// the connection served, so that no screen that waits for the player starves the connection.
#pragma once

#include "common/keys.h"

#include <cstdint>
#include <string>

// ---- The state of the key reader

/// The next read_key() first throws away the queued keys.
inline bool flush_pending = false;
/// Every key taken is dropped.
inline bool key_discard = false;
/// Inside a literal bracket: keys are not expanded.
inline bool key_literal = false;
/// A special key is being skipped up to the byte that closes it.
inline bool key_skip_sequence = false;
inline bool key_after_macro_end = false;
/// The line editor waits: special keys are decoded into its cursor keys.
inline bool key_line_mode = false;

struct SpecialKeyBuffer {
    std::string keys;
    bool active = false;
};
inline SpecialKeyBuffer special_key_buffer;
inline constexpr std::size_t SPECIAL_KEY_MAX = 8;

/// A macro action is playing back.
inline bool macro_running = false;
/// A prompt held back while a macro plays, drawn if the macro stops before answering it.
inline std::string topline_prompt;
inline constexpr std::size_t TOPLINE_PROMPT_MAX = 255;

/// Item answers of a playing macro that the client asks no more: the digit or '@' name after them.
enum MacroSkip { SKIP_NONE, SKIP_DIGIT_OR_NAME, SKIP_IN_NAME, SKIP_DIGIT };
inline int macro_skip_state = SKIP_NONE;
/// The bell rang while a macro played.
inline bool macro_bell_rung = false;
/// The bell rang while a message stood on the top line, since the last macro began.
inline bool safe_macro_bell = false;

/// A spinner wait runs, and whether it must end.
inline bool wait_in_progress = false;
inline bool wait_abort = false;

/// Deliver KEY_WAKE every 50 ticks, counting from `periodic_wake_tick`.
inline bool periodic_wake = false;
inline int periodic_wake_tick = 0;
inline constexpr int PERIODIC_WAKE_TICKS = 50;

/// No macro fires at all.
inline bool macros_disabled = false;
/// A text prompt or a menu reads keys: hybrid and command macros do not fire.
inline bool menu_active = false;

/// Modes for the next read_key(), all cleared when it returns.
struct InkeyModes {
    bool command = false; ///< Command macros may fire.
    /// The wait answers KEY_WAKE when this differs from its value at the wait's start.
    std::uint8_t wake = 0;
    bool scan = false; ///< Answer 0 at once when no key is waiting.
    bool raw = false;  ///< Neither translated nor expanded.
};
inline InkeyModes inkey_mode_bytes;

/// The server closed the store: the wait answers ESC while the store screen is open.
inline bool store_leave_requested = false;
/// A server request prompt is open, and whether the server has withdrawn it.
inline bool request_prompt_open = false;
inline bool request_abort_requested = false;

/// -1 while a spinner wait waits for the server's answer.
inline int reply_code = 0;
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
    flush_pending = false;
    key_discard = false;
    key_literal = false;
    key_skip_sequence = false;
    key_after_macro_end = false;
    key_line_mode = false;
    special_key_buffer = SpecialKeyBuffer{};
    macro_running = false;
    topline_prompt = std::string{};
    macro_skip_state = SKIP_NONE;
    macro_bell_rung = false;
    safe_macro_bell = false;
    wait_in_progress = false;
    wait_abort = false;
    periodic_wake = false;
    periodic_wake_tick = 0;
    macros_disabled = false;
    menu_active = false;
    inkey_mode_bytes = InkeyModes{};
    store_leave_requested = false;
    request_prompt_open = false;
    request_abort_requested = false;
    reply_code = 0;
}
