#include "ui/key_reader.h"

#include "audio/hooks.h"
#include "common/report.h"
#include "common/term.h"
#include "common/upcalls.h"
#include "net/connection.h"
#include "net/net_hooks.h"
#include "net/send.h"
#include "net/timing.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "state/map_view.h"
#include "state/options.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/macros.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t GATHER_MAX = 1024;
constexpr int NO_SOCKET = -1;
constexpr int DELAY_UNIT_MILLISECONDS = 100;

term_type* main_term() {
    return window_terms[0] ? window_terms[0] : active_term;
}

bool is_digit_key(Key key) {
    return key >= '0' && key <= '9';
}

/// Takes the key queue's head, or 0.
Key poll_key() {
    return Term_read_key(KeyWait::poll, KeyUse::take);
}

void idle_without_connection() {
    update_ticks();
    net_hooks.update_weather_display(false);
    // Until the next frame, as with a connection: a key or a window event ends the wait sooner.
    platform::wait_for_events(frame_time_left());
}

/// Reads `digits` keys of a delay code, each waiting, into a number of tenths of a second.
int read_delay_digits(int digits) {
    std::string text(digits, '0');
    for (char& digit : text) {
        const Key key = Term_read_key(KeyWait::block, KeyUse::take);
        if (key != 0) digit = key;
    }
    return std::atoi(text.c_str());
}

/// A delay code of a playing macro waits, and gives no key.
bool play_delay(Key key) {
    if (!macro_running || (key != DELAY_KEY_SHORT && key != DELAY_KEY_LONG)) return false;
    if (key == DELAY_KEY_SHORT) wait_with_spinner(read_delay_digits(2) * DELAY_UNIT_MILLISECONDS);
    else wait_with_spinner_skippable(read_delay_digits(4) * DELAY_UNIT_MILLISECONDS);
    return true;
}

bool store_blocks_macros() {
    return store_screen_open && !macros_in_stores;
}

bool macro_eligible(int i) {
    if (macro_hyb[i]) return !menu_active && !store_blocks_macros();
    if (macro_cmd[i]) return inkey_mode_bytes.command && !menu_active && !store_blocks_macros();
    return true;
}

/// The cursor block without modifiers (Home to Delete, scan codes 47 to 53) belongs to the line
/// editor: its macros, which walk and move in menus, do not fire there. Function keys still do.
bool is_editor_special_key(std::string_view trigger) {
    if (trigger.size() != 5 || !trigger.starts_with("\x1Fx") || trigger.back() != '\r')
        return false;
    const std::string_view code = trigger.substr(2, 2);
    return code >= "47" && code <= "53" && code != "4A" && code != "4E";
}

/// Whether a macro's trigger starts with the gathered keys and is longer than them.
bool some_trigger_extends(std::string_view gathered) {
    for (int i = 0; i < macro_count; ++i) {
        const std::string& trigger = macro_pattern[i];
        if (macro_eligible(i) && trigger.size() > gathered.size() && trigger.starts_with(gathered))
            return true;
    }
    return false;
}

int longest_matching_macro(std::string_view gathered) {
    int best = -1;
    for (int i = 0; i < macro_count; ++i) {
        const std::string& trigger = macro_pattern[i];
        if (!macro_eligible(i) || !gathered.starts_with(trigger)) continue;
        if (key_line_mode && is_editor_special_key(trigger)) continue;
        if (best < 0 || trigger.size() > macro_pattern[best].size()) best = i;
    }
    return best;
}

/// Puts keys back in front of the queue so that they come out in their order.
void push_back_keys(std::string_view keys) {
    if (!keys.empty()) Term_requeue_string(keys);
}

Key skip_item_answer(Key key) {
    switch (macro_skip_state) {
    case SKIP_DIGIT_OR_NAME:
        if (key == '@') {
            macro_skip_state = SKIP_IN_NAME;
            return 0;
        }
        macro_skip_state = SKIP_NONE;
        return is_digit_key(key) ? 0 : key;
    case SKIP_IN_NAME:
        if (key != '\r') return 0;
        macro_skip_state = SKIP_NONE;
        return key;
    case SKIP_DIGIT: macro_skip_state = SKIP_NONE; return is_digit_key(key) ? 0 : key;
    default: return key;
    }
}

/// Expands a macro that the key starts, or gives the key back.
Key expand_macros(Key key) {
    const auto first = static_cast<unsigned char>(key);
    if (key_skip_sequence || key_literal || macros_disabled || macro_first_key[first] == 0)
        return key;
    const bool store_blocks = store_blocks_macros();
    const bool command_context = inkey_mode_bytes.command && !menu_active && !store_blocks;
    if (macro_first_key[first] == FIRST_KEY_COMMAND && !command_context) return key;
    if (macro_first_key[first] == FIRST_KEY_HYBRID && (menu_active || store_blocks)) return key;

    // The front end queues a whole special key at once, so only keys already queued count.
    std::string gathered(1, key);
    while (gathered.size() < GATHER_MAX && some_trigger_extends(gathered)) {
        const Key next = poll_key();
        if (next == 0) break;
        gathered += next;
    }

    const int found = longest_matching_macro(gathered);
    if (found < 0) {
        push_back_keys(gathered);
        return Term_read_key(KeyWait::block, KeyUse::take);
    }
    push_back_keys(std::string_view(gathered).substr(macro_pattern[found].size()));
    if (Term_requeue_key(MACRO_END_KEY) != 0) return 0;
    macro_running = true;
    wait_abort = false;
    macro_skip_state = SKIP_NONE;
    macro_bell_rung = false;
    safe_macro_bell = false;
    push_back_keys(macro_action[found]);
    return 0;
}

Key take_key(Key key) {
    if (key == MACRO_END_KEY) {
        macro_running = false;
        show_held_prompt();
        return key;
    }
    if (key == LITERAL_BRACKET_KEY) return key;
    if (macro_running) return skip_item_answer(key);
    return expand_macros(key);
}

/// While the world map is open over the game, its markers blink: for three ticks of six the
/// player's place shows '@' and the selection cursor 'X', then what lies there. A marker left
/// behind by a closed world map stays off other screens.
void blink_map_markers() {
    constexpr int BLINK_TICKS = 6, LIT_TICKS = 3;
    if (!map_view_active || screen_save_depth == 0 || minimap_marker.x == NO_MARKER) return;
    const bool lit = ticks % BLINK_TICKS < LIT_TICKS;
    const MinimapMarker& marker = minimap_marker;
    Term_draw(marker.x, marker.y, lit ? TERM_WHITE : marker.attr, lit ? U'@' : marker.ch);
    const MinimapCursor& cursor = minimap_cursor_marker;
    if (cursor.x == NO_MARKER) return;
    Term_draw(cursor.x, cursor.y, lit ? TERM_ORANGE : cursor.attr, lit ? U'X' : cursor.ch);
}

/// A key in raw mode: the connection is served, but nothing is translated.
Key read_raw_key() {
    const int socket = Net_fd();
    for (;;) {
        animate_colours();
        if (socket == NO_SOCKET && !inkey_mode_bytes.scan)
            return Term_read_key(KeyWait::block, KeyUse::take);
        if (const Key key = poll_key(); key != 0) return key;
        if (inkey_mode_bytes.scan) return 0;
        serve_connection(frame_time_left());
        upcalls.refresh_subwindows();
    }
}

/// The special key collected in line mode, once it is complete: a cursor key, or 0.
Key decode_special_key(std::string_view keys) {
    static constexpr struct {
        std::string_view code;
        Key key;
    } editor_keys[] = {{"4D", KEY_EDIT_RIGHT},
                       {"4B", KEY_EDIT_LEFT},
                       {"4F", KEY_EDIT_END},
                       {"47", KEY_EDIT_START},
                       {"53", KEY_EDIT_DELETE}};
    if (keys.size() != 5 || keys[1] != 'x') return 0;
    for (const auto& editor_key : editor_keys)
        if (keys.substr(2, 2) == editor_key.code) return editor_key.key;
    return 0;
}

/// Restores the active terminal and its cursor on every way out of read_key().
class KeyReadScope : Pinned {
public:
    KeyReadScope() : entry_(active_term), cursor_visible_(Term_get_cursor_visible()) {
        if (!inkey_mode_bytes.scan && !inkey_mode_bytes.command) Term_set_cursor(true);
        Term_activate(main_term());
    }
    ~KeyReadScope() {
        Term_activate(entry_);
        Term_set_cursor(cursor_visible_);
        inkey_mode_bytes = {};
        if (wait_in_progress) wait_abort = true;
    }
    term_type* entry() const { return entry_; }

private:
    term_type* entry_;
    bool cursor_visible_;
};

/// Applies the key reader's own meanings to a key from the macro engine. 0 swallows it; the
/// optional is empty when read_key() must answer 0 at once.
std::optional<Key> translate_key(Key key) {
    const Key read = key;
    if (key_skip_sequence && static_cast<unsigned char>(key) <= ' ') {
        key_skip_sequence = false;
        key_discard = false;
        key = 0;
    }
    if (key == LITERAL_BRACKET_KEY) {
        if (!key_literal) {
            key_literal = true;
            key_discard = key_after_macro_end;
        } else {
            key_literal = false;
            key_discard = false;
        }
        key = 0;
    }
    if (key == MACRO_END_KEY || key == DELAY_KEY_LONG) key = 0;
    if (key == SPECIAL_KEY_PREFIX) {
        if (key_line_mode) special_key_buffer = {std::string(1, SPECIAL_KEY_PREFIX), true};
        else {
            key_skip_sequence = true;
            key_discard = true;
        }
        key = 0;
    }
    if (key == DELAY_KEY_SHORT) key = ESCAPE;
    if (key != 0 && special_key_buffer.active) {
        special_key_buffer.keys += key;
        if (special_key_buffer.keys.size() > SPECIAL_KEY_MAX) {
            special_key_buffer = {};
            return std::nullopt;
        }
        key = 0;
        if (special_key_buffer.keys.back() == '\r') {
            key = decode_special_key(special_key_buffer.keys);
            special_key_buffer = {};
        }
    }
    if (read != 0) key_after_macro_end = read == MACRO_END_KEY;
    if (key_discard) key = 0;
    return key;
}

} // namespace

void serve_connection(int timeout) {
    update_ticks();
    if (!quitting) {
        Send_keepalive();
        process_timed_events();
    }
    Net_flush();
    Term_fresh();
    if (quitting) {
        platform::sleep_milliseconds(1);
        return;
    }
    // A closed connection fails too: otherwise the wait would spin on it for ever. A failure that
    // has already asked to quit, such as a death that leads to the next login, is no fault of the
    // connection's and says nothing more.
    if (net_wait(timeout) == 1 && Net_input() < 0 && !quit_requested)
        quit_with_message("Net_input failed.");
}

namespace {
/// The server withdrew the question that the open request prompt asks: it ends as ESC would.
bool take_request_abort() {
    if (!request_prompt_open || !request_abort_requested) return false;
    request_abort_requested = false;
    return true;
}
} // namespace

Key read_key_macro() {
    const std::uint8_t wake_at_start = inkey_mode_bytes.wake;
    const int socket = Net_fd();
    Key key = 0;

    if (socket == NO_SOCKET) {
        for (;;) {
            animate_colours();
            key = poll_key();
            // Delays play here too, so that a macro behaves the same before the game starts.
            if (play_delay(key)) continue;
            if (key != 0) break;
            if (take_request_abort()) return ESCAPE;
            idle_without_connection();
        }
        return take_key(key);
    }

    for (;;) {
        animate_colours();
        blink_map_markers();
        key = poll_key();
        if (play_delay(key)) continue;
        // A key that was typed is not given up for the wake key: that comes on the next pass.
        if (key == 0 && periodic_wake && ticks - periodic_wake_tick >= PERIODIC_WAKE_TICKS) {
            periodic_wake_tick = ticks;
            key = KEY_WAKE;
        }
        if (key != 0) break;
        if (inkey_mode_bytes.wake != wake_at_start) {
            key = KEY_WAKE;
            break;
        }
        serve_connection(frame_time_left());
        // The connection ended during the wait (a death, say): the screen that waits gives up,
        // so that the way back to the login is open.
        if (Net_fd() == NO_SOCKET) return ESCAPE;
        if (store_screen_open && store_leave_requested) return ESCAPE;
        if (take_request_abort()) return ESCAPE;
        upcalls.refresh_subwindows();
    }
    return take_key(key);
}

Key read_key() {
    if (flush_pending) flush_now();
    const KeyReadScope scope;
    bool refreshed = false;
    // Raw mode's bracket is its own: it hides keys from the caller for this read only.
    bool raw_bracket_open = false;

    for (;;) {
        animate_colours();
        if (inkey_mode_bytes.raw) {
            const Key key = read_raw_key();
            if (key == 0) return 0;
            if (key == LITERAL_BRACKET_KEY) raw_bracket_open = !raw_bracket_open;
            else if (!raw_bracket_open) return key;
            continue;
        }
        const bool waiting = Term_read_key(KeyWait::poll, KeyUse::peek) != 0;
        if (inkey_mode_bytes.scan && !waiting) return 0;
        if (!waiting && !refreshed) {
            const ActiveTerm entry(scope.entry());
            Term_fresh();
            refreshed = true;
        }
        const std::optional<Key> key = translate_key(read_key_macro());
        if (!key) return 0;
        if (*key != 0) return *key;
    }
}
