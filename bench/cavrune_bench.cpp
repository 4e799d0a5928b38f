// The figures of the client's speed and size, each beside the reference measured in the same
// run. Run by bench.sh, on a display, from a program folder of its own.
//
//   cavrune_bench             every figure, as a table
//   cavrune_bench ten-windows opens ten bare windows and ends (the start-up reference)
//   cavrune_bench to-account  starts as the program does and ends at the account screen's first
//                             key wait
//   cavrune_bench xterm-child FILE
//                             run inside xterm: times its frames (see xterm_reference.h)
#include "client/client_start.h"
#include "client/commands.h"
#include "client/main_loop.h"
#include "common/term.h"
#include "frontend/win/startup.h"
#include "handlers/receive.h"
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/sockbuf.h"
#include "platform/font.h"
#include "platform/window.h"
#include "state/server.h"
#include "state/session.h"
#include "state/windows.h"
#include "subjects.h"
#include "ui/macros.h"
#include "wiring.h"
#include "xterm_reference.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int MAP_LEFT = 13, MAP_TOP = 1, MAP_COLS = 66, MAP_ROWS = 44;
constexpr int FRAMES = 300;
constexpr int KEY_PRESSES = 1000;
constexpr int STARTS = 5;
constexpr int PACKETS_FOR_MEMORY = 1'000'000;
constexpr int RELOGINS = 100;
constexpr std::uint8_t PKT_MAP_ROW = 41, PKT_MAP_CHAR = 47;
constexpr const char* FONT = "9X15.FON";

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double resident_megabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// ---- The references

/// Copies the glyph of every cell of a grid into a window's canvas and presents it: the least
/// that any terminal must do for a frame. The grid is the map's cells alone, which are all that
/// change in the client's frame.
class BareGrid {
public:
    BareGrid(int cols, int rows) : cols_(cols), rows_(rows) {
        font_ = *platform::load_bitmap_font("lib/xtra/font/" + std::string(FONT));
        window_ =
            platform::Window::open({"reference", 0, 0, cols * font_.cell_w, rows * font_.cell_h});
    }
    void paint(int frame) {
        platform::Canvas& canvas = window_->canvas();
        const int w = font_.cell_w, h = font_.cell_h;
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < cols_; ++x) {
                const auto ch = static_cast<unsigned char>('!' + (x + y + frame) % 90);
                const platform::Pixel fg = palette[(x + y + frame) % 15 + 1];
                const std::uint8_t* ink = font_.glyph(ch);
                for (int row = 0; row < h; ++row) {
                    platform::Pixel* out = canvas.row(y * h + row) + x * w;
                    for (int col = 0; col < w; ++col)
                        out[col] = ink[row * w + col] ? fg : platform::BLACK;
                }
            }
        canvas.touch_all();
        window_->present();
    }

private:
    static constexpr platform::Pixel palette[16] = {
        platform::rgb(0, 0, 0),       platform::rgb(255, 255, 255), platform::rgb(128, 128, 128),
        platform::rgb(255, 128, 0),   platform::rgb(255, 0, 0),     platform::rgb(0, 128, 64),
        platform::rgb(0, 64, 255),    platform::rgb(128, 64, 0),    platform::rgb(64, 64, 64),
        platform::rgb(192, 192, 192), platform::rgb(255, 0, 255),   platform::rgb(255, 255, 0),
        platform::rgb(255, 64, 64),   platform::rgb(0, 255, 0),     platform::rgb(0, 255, 255),
        platform::rgb(192, 128, 64)};
    int cols_, rows_;
    platform::BitmapFont font_;
    std::unique_ptr<platform::Window> window_;
};

int open_ten_windows() {
    if (!platform::video_start()) return 1;
    std::vector<std::unique_ptr<platform::Window>> windows;
    for (int i = 0; i < MAX_WINDOWS; ++i) {
        windows.push_back(platform::Window::open({"bare", 0, 0, 720, 360}));
        windows.back()->canvas().touch_all();
        windows.back()->present();
    }
    return 0;
}

/// Ends the process at the first key wait: the account screen is drawn then.
int start_to_account_screen() {
    wire_layers();
    frontend_start({});
    static int (*earlier)(TermAction, int) = window_terms[0]->action_hook;
    window_terms[0]->action_hook = [](TermAction action, int value) {
        if (action == TERM_ACTION_EVENT) std::_Exit(0);
        return earlier(action, value);
    };
    client_start("127.0.0.1", false);
    return 1;
}

/// The median wall time of running this program with the argument.
double median_run_milliseconds(const char* argument) {
    std::vector<double> times;
    for (int i = 0; i < STARTS; ++i) {
        const Clock::time_point start = Clock::now();
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", "cavrune_bench", argument, nullptr);
            std::_Exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        times.push_back(milliseconds_since(start));
    }
    return percentile(times, 0.5);
}

// ---- The client's own path

/// The server's end of a connection whose other end is the client's `rbuf` and `wbuf`.
int connect_buffers() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::exit(1);
    Sockbuf_init(rbuf, ends[0], NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE);
    Sockbuf_init(wbuf, ends[0], NET_BUFFER_SIZE, SOCKBUF_WRITE);
    Sockbuf_init(qbuf, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE | SOCKBUF_LOCK);
    return ends[1];
}

std::string map_frame(int frame) {
    std::string bytes;
    for (int y = 0; y < MAP_ROWS; ++y) {
        bytes += static_cast<char>(PKT_MAP_ROW);
        bytes += static_cast<char>(0);
        bytes += static_cast<char>(y + MAP_TOP);
        for (int x = 0; x < MAP_LEFT; ++x) bytes += {'\0', '\1'};
        for (int x = 0; x < MAP_COLS; ++x) {
            bytes += static_cast<char>('!' + (x + y + frame) % 90);
            bytes += static_cast<char>((x + y + frame) % 15 + 1);
        }
        for (int x = MAP_LEFT + MAP_COLS; x < SCREEN_COLS; ++x) bytes += {'\0', '\1'};
    }
    return bytes;
}

std::string one_cell(int frame) {
    return {static_cast<char>(PKT_MAP_CHAR), static_cast<char>(MAP_LEFT + 5),
            static_cast<char>(MAP_TOP + 5), static_cast<char>(frame % 15 + 1),
            static_cast<char>('a' + frame % 26)};
}

/// From the server's bytes to presented pixels.
double receive_and_paint(int server, const std::string& bytes) {
    const Clock::time_point start = Clock::now();
    if (send(server, bytes.data(), bytes.size(), 0) != std::ssize(bytes)) std::exit(1);
    for (std::size_t got = 0; got < bytes.size();) {
        Sockbuf_advance(rbuf, rbuf.ptr);
        const int before = rbuf.len;
        if (Sockbuf_read(rbuf) < 0) std::exit(1);
        got += static_cast<std::size_t>(rbuf.len - before);
    }
    Net_dispatch_packets();
    Term_fresh();
    return milliseconds_since(start);
}

/// From a key in the main window's queue to the walk packet's arrival at the server.
double key_to_wire(int server) {
    const Clock::time_point start = Clock::now();
    window_terms[0]->key_queue.push_back('2');
    read_command();
    while (command_key != 0) {
        process_command();
        read_command();
    }
    Net_flush();
    pollfd ready{server, POLLIN, 0};
    if (poll(&ready, 1, 1000) != 1) return -1;
    const double elapsed = milliseconds_since(start);
    char drain[4096];
    (void)!recv(server, drain, sizeof drain, 0);
    return elapsed;
}

void row(const char* what, const std::string& figure, const std::string& reference,
         const char* target) {
    std::printf("| %s | %s | %s | %s |\n", what, figure.c_str(), reference.c_str(), target);
}

std::string ms(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", v);
    return text;
}

/// A relogin as the program makes it: the connection closes, every subject but what a relogin
/// keeps starts afresh, and the next connection's handlers are installed. The new server end.
int log_in_again(int server) {
    ::close(rbuf.sock);
    ::close(server);
    reset_for_relogin();
    const int next = connect_buffers();
    server_version = {4, 9, 2, 0, 0, 0};
    install_receive_handlers();
    keymap_init();
    in_game = true;
    client_state = ClientState::playing;
    return next;
}

int measure_everything() {
    const double bare_windows = median_run_milliseconds("ten-windows");
    const double to_account = median_run_milliseconds("to-account");

    wire_layers();
    frontend_start({});
    Term_activate(window_terms[0]);
    server_version = {4, 9, 2, 0, 0, 0};
    install_receive_handlers();
    in_game = true;
    client_state = ClientState::playing;
    keymap_init();
    int server = connect_buffers();
    const double memory_at_start = resident_megabytes();

    std::vector<double> frames, cells, keys, bare;
    {
        // A reference frame and a frame of the client's in turn, so that a machine busy with other
        // work slows both alike.
        BareGrid reference(MAP_COLS, MAP_ROWS);
        Term_activate(window_terms[0]);
        for (int f = 0; f < FRAMES; ++f) {
            const Clock::time_point start = Clock::now();
            reference.paint(f);
            bare.push_back(milliseconds_since(start));
            frames.push_back(receive_and_paint(server, map_frame(f)));
        }
    }
    for (int f = 0; f < FRAMES; ++f) cells.push_back(receive_and_paint(server, one_cell(f)));
    for (int k = 0; k < KEY_PRESSES; ++k) keys.push_back(key_to_wire(server));

    double memory_peak = resident_megabytes();
    for (int sent = 0, relogin = 0; sent < PACKETS_FOR_MEMORY; sent += MAP_ROWS) {
        receive_and_paint(server, map_frame(sent));
        if (sent % (PACKETS_FOR_MEMORY / RELOGINS) < MAP_ROWS && relogin++ < RELOGINS) {
            server = log_in_again(server);
        }
        memory_peak = std::max(memory_peak, resident_megabytes());
    }
    const double memory_at_end = resident_megabytes();

    const std::optional<double> xterm = xterm_frame_milliseconds();
    const double frame = percentile(frames, 0.5), cell = percentile(cells, 0.5);
    const double glyphs = percentile(bare, 0.5);
    char text[128];
    std::printf("| what | measured | reference, same run | target |\n|---|---|---|---|\n");
    std::snprintf(text, sizeof text, "%.2f x", frame / glyphs);
    row("a full 66x44 map frame, socket bytes to presented pixels (median)",
        ms(frame) + ", " + text, ms(glyphs) + " bare glyph copy and present of those cells",
        "at most 1.5 x the reference");
    if (xterm) std::snprintf(text, sizeof text, "%.2f x", frame / *xterm);
    row("the same frame beside xterm, bytes written to pixels shown (median)",
        xterm ? ms(frame) + ", " + text : "xterm could not be measured",
        xterm ? ms(*xterm) + " xterm painting the same cells in 9x15" : "-",
        "no slower than xterm");
    std::snprintf(text, sizeof text, "%.1f %% of a full frame", 100 * cell / frame);
    row("one changed cell (median)", ms(cell) + ", " + text, ms(frame) + " full frame",
        "at most 5 %");
    const bool lost = std::ranges::find(keys, -1.0) != keys.end();
    row("key press to packet on the wire, median / 99th percentile",
        lost ? std::string("a key sent nothing")
             : ms(percentile(keys, 0.5)) + " / " + ms(percentile(keys, 0.99)),
        "-", "2 ms / 5 ms");
    std::snprintf(text, sizeof text, "%.1f x", to_account / bare_windows);
    row("start to the account screen (median of 5)", ms(to_account) + ", " + text,
        ms(bare_windows) + " ten bare windows", "at most 3 x");
    std::snprintf(text, sizeof text, "%.1f MB at start, %.1f MB peak, %.1f MB at the end",
                  memory_at_start, memory_peak, memory_at_end);
    row("memory with ten windows over a million packets and a hundred character resets", text, "-",
        "at most 40 MB, level");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "ten-windows") return open_ten_windows();
    if (mode == "to-account") return start_to_account_screen();
    if (mode == "xterm-child" && argc > 2) return xterm_child(argv[2]);
    return measure_everything();
}
