/*
 * Drives the client while a connection is up. Each pass serves the network and timers, runs the
 * waiting commands and then updates the windows. client_state decides whether another pass
 * follows, and end_connection reads it afterwards to tell quitting from a new login.
 */
#include "client/main_loop.h"

#include "audio/hooks.h"
#include "client/commands.h"
#include "common/report.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/file_transfer.h"
#include "net/send.h"
#include "net/timing.h"
#include "platform/socket.h"
#include "screens/subwindows.h"
#include "screens/weather.h"
#include "state/items.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "state/text_pages.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

namespace {

bool still_playing() {
    return client_state == ClientState::logging_in || client_state == ClientState::playing;
}

/// False when the connection has ended.
bool serve_connection() {
    Send_keepalive();
    idle_hook();
    animate_colours();
    do_xfers();
    process_timed_events();
    // A failed flush ends the loop only while playing; during login the pass goes on to the wait.
    if (Net_flush() == -1 && client_state == ClientState::playing) {
        log_message("Bad net flush");
        return false;
    }
    // What the last pass drew is shown before the wait, not a frame later.
    Term_fresh();
    const int readable = net_wait(frame_time_left());
    if (readable == -1) return false;
    // 0 from net_wait means that nothing arrived in time, which is no error, so the pass carries
    // on without reading.
    return readable == 0 || Net_input() >= 0;
}

void handle_waiting_commands() {
    flush_count = 0;
    read_command();
    while (command_key != 0) {
        // Once a quit is requested, the remaining commands are read and dropped.
        if (!quit_requested) process_command();
        command_key = 0;
        read_command();
    }
}

} // namespace

void run_main_loop() {
    while (still_playing()) {
        if (!serve_connection()) return;
        handle_waiting_commands();
        update_ticks();
        flush_after_pass();
        update_subwindows();
    }
}

bool end_connection() {
    Net_close();
    // A state still at logging in or playing means that no new login was asked for; false is
    // reached only if quit_with_message returns.
    if (still_playing()) {
        quit_with_message();
        return false;
    }
    if (client_state == ClientState::leaving_for_login) fade_out_all_audio();
    return true;
}
