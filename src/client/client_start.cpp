#include "client/client_start.h"

#include "audio/engine.h"
#include "client/contact.h"
#include "client/creation.h"
#include "client/main_loop.h"
#include "client/quit_hooks.h"
#include "client/server_list.h"
#include "client/session_files.h"
#include "client/startup_prefs.h"
#include "common/format.h"
#include "common/paths.h"
#include "common/report.h"
#include "common/settings.h"
#include "common/term.h"
#include "common/text.h"
#include "common/upcalls.h"
#include "frontend/win/settings_file.h"
#include "menus/motd.h"
#include "net/connection.h"
#include "net/scramble.h"
#include "net/send.h"
#include "net/timing.h"
#include "platform/socket.h"
#include "script/interpreter.h"
#include "state/account.h"
#include "state/audio_settings.h"
#include "state/birth.h"
#include "state/character_status.h"
#include "state/items.h"
#include "state/login.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "ui/guide_index.h"
#include "ui/info_files.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"
#include "ui/sound_indices.h"

#include <span>

namespace {

constexpr version_type TILES_FROM{4, 8, 1};
/// Servers up to this one know only the 80 by 24 screen.
constexpr version_type SCREEN_SIZES_AFTER{4, 4, 9, 1, 0, 1};
constexpr std::size_t MAX_SERVER_NAME = 95;
constexpr int SIDEBAR_WIDTH = 14;

// Login results that lead back to the top of the login loop.
constexpr int LOGIN_ACCOUNT_AGAIN = 255;
constexpr int LOGIN_CHARACTER_AGAIN = 254;
constexpr int LOGIN_NEW_CHARACTER = 3;
constexpr int LOGIN_QUIT_PACKET = -2;

struct LoginLoop {
    bool auto_login;
    bool relogin = false;
    bool ambient = false;
    /// A server has answered since the start, so the state is no longer the start's.
    bool contacted = false;
    std::string host_name;
};

/// One text of five lines, so that a front end that shows it in a box shows one box.
void log_audio_hint() {
    const std::string stars(43, '*');
    log_message(stars + "\nCavrune supports music and sound effects!\n" +
                "To enable those, you need to have audio packs installed,\n" + "see " +
                std::string(settings::website_url) + " for the forum and downloads.\n" + stars);
}

void prepare() {
    if (!message_hook) message_hook = client_warning_hook;
    for (std::string& name : inventory_name) name.clear();
    ensure_lua_initialised();
    if (hint_sound) log_audio_hint();
    look_up_special_sounds();
    init_local_info_lists();
    init_guide();
    if (!quit_hook) quit_hook = client_quit_hook;
}

/// False when no server was chosen and ending the program returned.
bool choose_the_server(std::optional<std::string_view> server) {
    if (server) {
        take_server_argument(*server);
    } else {
        std::string name;
        int port = game_port;
        if (!choose_server(name, port)) {
            quit_with_message("No server specified.");
            return false;
        }
        server_name = cut_to(name, MAX_SERVER_NAME);
        game_port = port;
    }
    // "localhost" is not replaced by the machine's name: that name may stand for another address
    // (127.0.1.1 on many installations), which a server listening on the loopback does not take.
    return true;
}

void clear_subwindows() {
    for (int w = 1; w < MAX_WINDOWS; ++w) {
        if (!window_terms[w]) continue;
        const ActiveTerm active(window_terms[w]);
        Term_clear();
        Term_fresh();
    }
}

void set_main_window_rows(int rows) {
    resize_hook(map_view_cols + SIDEBAR_WIDTH, rows);
    big_map_active = rows == BIG_SCREEN_ROWS;
}

void adapt_to_server_before_status(bool& screen_reset) {
    choose_tiles_for_server();
    const bool fixed_size = !server_newer_than(SCREEN_SIZES_AFTER);
    if ((fixed_size && (map_view_cols != MAP_VIEW_COLS || map_view_rows != MAP_VIEW_ROWS)) ||
        screen_reset) {
        map_view_cols = MAP_VIEW_COLS;
        map_view_rows = MAP_VIEW_ROWS;
        resize_hook(SCREEN_COLS, SCREEN_ROWS);
        big_map_active = false;
        screen_reset = true;
    }
}

void settle_screen_size() {
    if (big_screen) {
        first_start_questions = false;
        first_start = false;
    } else if (first_start_questions && show_first_start_questions()) {
        big_screen = true;
        if (server_newer_than(SCREEN_SIZES_AFTER) && server_allows_big_map()) {
            if (map_view_rows <= MAP_VIEW_ROWS) {
                map_view_rows = BIG_MAP_VIEW_ROWS;
                set_main_window_rows(BIG_SCREEN_ROWS);
            }
        } else {
            big_screen = false;
        }
    }
    if (!big_screen) {
        map_view_rows = MAP_VIEW_ROWS;
        set_main_window_rows(SCREEN_ROWS);
    }
}

/// What every attempt starts with; after a connection, the next one starts from a fresh start's
/// state, but for what a relogin keeps.
void begin_login(const LoginLoop& loop) {
    if (loop.contacted) upcalls.reset_for_relogin();
    clear_subwindows();
    client_state = ClientState::logging_in;
    quit_requested = false;
    quit_deferred = false;
    font_prefs_pending = true;
}

enum class Attempt { playing, again, ended };

/// Connects and exchanges the contact packets; the socket, or -1 when the program was to end.
int make_contact(LoginLoop& loop, bool& screen_reset) {
    const int sock = platform::create_client_socket(server_name, game_port);
    if (sock == platform::NO_SOCKET) {
        quit_with_message("That server either isn't up, or you mistyped the hostname.\n");
        return -1;
    }
    const std::string packet = contact_packet(platform::get_local_port(sock), loop.host_name);
    if (packet.empty()) {
        platform::close_socket(sock);
        quit_with_message("No memory for socket buffer\n");
        return -1;
    }
    const auto bytes = std::as_bytes(std::span(packet));
    if (platform::socket_send(sock, {reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size()}) != static_cast<std::ptrdiff_t>(packet.size())) {
        platform::close_socket(sock);
        quit_with_message("Couldn't send contact information\n");
        return -1;
    }
    const ContactReply reply = await_contact_reply(sock);
    loop.contacted = true;
    if (reply.kind != ContactReply::Kind::answered) {
        platform::close_socket(sock);
        quit_with_message(reply.kind == ContactReply::Kind::silent
                              ? "Server didn't respond!\n"
                              : "Invalid response from server!\n");
        return -1;
    }
    adapt_to_server_before_status(screen_reset);
    if (const std::string refusal = contact_status_text(reply.status); !refusal.empty()) {
        platform::close_socket(sock);
        quit_with_message(refusal);
        return -1;
    }
    return sock;
}

/// After the overview: whether the login goes on, or starts again.
Attempt after_login_result(LoginLoop& loop, int result) {
    if (!quit_requested) return Attempt::playing;
    if (result == LOGIN_ACCOUNT_AGAIN || result == -1) {
        Net_close();
        loop.auto_login = false;
        quitting = false;
        // A refused account goes back to the account screen, also after a relogin, rather than
        // being tried again for ever.
        scramble_buffer(account_password);
        loop.relogin = false;
        return Attempt::again;
    }
    if (result == LOGIN_CHARACTER_AGAIN || result == LOGIN_QUIT_PACKET) {
        Net_close();
        loop.relogin = true;
        return Attempt::again;
    }
    quit_requested = false;
    return Attempt::playing;
}

Attempt log_in(LoginLoop& loop, bool& screen_reset) {
    begin_login(loop);
    if (!loop.relogin) {
        if (!loop.auto_login) get_account_login();
        scramble_buffer(account_password);
    } else {
        loop.auto_login = true;
    }
    if (!account_name.empty()) account_name[0] = to_upper(account_name[0]);

    const int sock = make_contact(loop, screen_reset);
    if (sock < 0) return Attempt::ended;
    if (Net_init(sock) == -1) {
        quit_with_message("Network initialization failed!\n");
        return Attempt::ended;
    }
    if (Net_verify(real_name, account_name, account_password) == -1) {
        Net_close();
        quit_with_message("Network verify failed!\n");
        return Attempt::ended;
    }
    if (Net_setup() == -1) {
        Net_close();
        quit_with_message("Network setup failed!\n");
        return Attempt::ended;
    }
    quit_deferred = true;
    const int status = Net_login();
    if (after_login_result(loop, status) == Attempt::again) return Attempt::again;

    load_startup_prefs();
    process_prf_file(plain_file_name(character_name + ".opt"));
    Send_options();
    settle_screen_size();

    if (status == LOGIN_NEW_CHARACTER) {
        quit_deferred = true;
        create_character();
        if (quit_requested) {
            Net_close();
            loop.relogin = true;
            return Attempt::again;
        }
        quit_deferred = false;
    }
    if (audio_available) loop.ambient = true;
    keymap_init();
    if (!skip_motd) show_motd(0);
    skip_motd = true;

    Term_clear();
    if (Net_start(birth_choices.sex, birth_choices.race, birth_choices.pclass) == -1) {
        Net_close();
        quit_with_message("Network start failed!\n");
        return Attempt::ended;
    }
    Term_flush_keys();
    load_chat_history();
    load_guide_bookmarks();
    lag_bar_enabled = true;
    if (loop.ambient) audio_play_ambient(-1);
    forget_side_bars();
    insanity_death = false;
    client_state = ClientState::playing;
    return Attempt::playing;
}

void play() {
    if (Net_flush() == -1) return;
    if (Net_fd() == -1) {
        log_message("Bad socket filedescriptor");
        return;
    }
    in_game = true;
    dead_character_name.clear();
    run_main_loop();
}

} // namespace

void take_server_argument(std::string_view argument) {
    std::string name = cut_to(argument, MAX_SERVER_NAME);
    const std::size_t colon = name.find(':');
    if (colon != npos && name.find(':', colon + 1) == npos) {
        game_port = leading_int(std::string_view(name).substr(colon + 1));
        name.resize(colon);
    }
    server_name = name;
}

void choose_tiles_for_server() {
    use_graphic_tiles = graphic_tiles_chosen;
    if (use_graphic_tiles && server_older_than(TILES_FROM)) {
        log_message("Server doesn't support graphics. Graphics turned off.");
        use_graphic_tiles = false;
    }
}

void client_start(std::optional<std::string_view> server, bool auto_login) {
    prepare();
    LoginLoop loop{auto_login};
    loop.host_name = contact_host_name();
    if (!choose_the_server(server)) return;

    bool screen_reset = false;
    for (;;) {
        const Attempt attempt = log_in(loop, screen_reset);
        if (attempt == Attempt::ended) return;
        if (attempt == Attempt::again) continue;
        play();
        if (!end_connection()) return;
        loop.relogin = true;
    }
}
