// The key reader's, the macro table's, the pref reader's and the line editor's state, fresh for a
// test and fresh again after it, so that tests that share one process do not see each other's
// macros, modes or histories.
#pragma once

#include "common/term.h"
#include "state/options.h"
#include "state/windows.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"

class FreshKeyState {
public:
    FreshKeyState() { reset(); }
    ~FreshKeyState() { reset(); }
    FreshKeyState(const FreshKeyState&) = delete;
    FreshKeyState& operator=(const FreshKeyState&) = delete;

private:
    static void reset() {
        macros_clear();
        macro_state_reset();
        key_line_mode = false;
        special_key_buffer = {};
        topline_prompt.clear();
        macro_bell_rung = false;
        periodic_wake = false;
        periodic_wake_tick = 0;
        macros_disabled = false;
        menu_active = false;
        inkey_mode_bytes = {};
        store_screen_open = false;
        store_leave_requested = false;
        request_prompt_open = false;
        request_abort_requested = false;
        reply_code = 0;
        chat_history.clear();
        line_history.clear();
        chat_mode = CHAT_NORMAL;
        quantity_input_mode = false;
        pending_macro_action.reset();
        macro_trigger_filter.clear();
        macros_only_mode = false;
        pref_char_offset = 0;
        window_flags = {};
        reset_options_to_defaults();
    }
};
