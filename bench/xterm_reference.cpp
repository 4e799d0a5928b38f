/*
 * Two processes of the same program share the work. The parent starts xterm, which runs the
 * program again as its child, and waits until xterm has ended. The child writes frames to its
 * standard output, which is xterm's terminal, and watches xterm's window through its own X
 * connection. It learns the marker's two colours as pixels before timing, because each wait
 * compares against them. Its median returns to the parent through a file.
 */
#include "xterm_reference.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The -geometry argument repeats these two numbers and the cell size is divided out of them, so
// they change together. The map ends at row 45, leaving row 46 to the marker.
constexpr int COLS = 80, ROWS = 46;
constexpr int MAP_LEFT = 13, MAP_TOP = 1, MAP_COLS = 66, MAP_ROWS = 44;
constexpr int FRAMES = 100;
/// Two colours of the 256-colour palette that the marker cell takes in turn.
constexpr int MARKER_COLOURS[2] = {1, 4};
constexpr auto SETTLE = std::chrono::milliseconds(300);
constexpr auto PATIENCE = std::chrono::seconds(2);

/// The same cells as the client's map frame: each its own character and colour, so that every
/// cell is a run of its own; then the marker in the bottom-left corner.
std::string frame_bytes(int frame, int marker) {
    std::string bytes;
    char text[32];
    for (int y = 0; y < MAP_ROWS; ++y) {
        // Terminal positions count from 1: the map's first cell is at row 2, column 14.
        std::snprintf(text, sizeof text, "\033[%d;%dH", MAP_TOP + y + 1, MAP_LEFT + 1);
        bytes += text;
        for (int x = 0; x < MAP_COLS; ++x) {
            // Colours run from 1 to 15 and characters from '!' to 'z'. One step of the frame
            // changes both in every cell.
            std::snprintf(text, sizeof text, "\033[38;5;%dm%c", (x + y + frame) % 15 + 1,
                          static_cast<char>('!' + (x + y + frame) % 90));
            bytes += text;
        }
    }
    std::snprintf(text, sizeof text, "\033[%d;1H\033[48;5;%dm \033[0m", ROWS, marker);
    return bytes + text;
}

bool write_all(const std::string& bytes) {
    // A write may take only part of the bytes, so the next goes on from there.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

struct MarkerProbe {
    Display* display;
    Window window;
    int x, y;

    unsigned long pixel() const {
        XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
        // No pixel masked to 24 bits can equal this value.
        if (!image) return ULONG_MAX;
        const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return value;
    }
    /// Polls until the marker shows the colour; false when it never does.
    bool wait_for(unsigned long colour) const {
        const Clock::time_point give_up = Clock::now() + PATIENCE;
        // No pause between reads, since a sleep would be added to the measured time.
        while (pixel() != colour)
            if (Clock::now() > give_up) return false;
        return true;
    }
};

int fail(const char* why) {
    std::fprintf(stderr, "xterm reference: %s\n", why);
    return 1;
}

} // namespace

int xterm_child(const char* result_path) {
    const char* id = std::getenv("WINDOWID");
    Display* display = XOpenDisplay(nullptr);
    if (!id || !display) return fail("no window");
    const Window window = std::strtoul(id, nullptr, 10);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return fail("no window size");
    winsize size{};
    ioctl(STDOUT_FILENO, TIOCGWINSZ, &size);
    const int cell_w = size.ws_xpixel ? size.ws_xpixel / COLS : attributes.width / COLS;
    const int cell_h = size.ws_ypixel ? size.ws_ypixel / ROWS : attributes.height / ROWS;
    // The middle of the marker cell: with 9x15 cells, x is 4 and y is 45 * 15 + 7 = 682.
    const MarkerProbe probe{display, window, cell_w / 2, (ROWS - 1) * cell_h + cell_h / 2};

    // The marker's two colours as the screen shows them, and the cursor out of the way.
    write_all("\033[?25l\033[2J");
    unsigned long shown[2];
    for (int i = 0; i < 2; ++i) {
        write_all(frame_bytes(0, MARKER_COLOURS[i]));
        std::this_thread::sleep_for(SETTLE);
        shown[i] = probe.pixel();
    }
    // With equal colours, a wait would end at once on the frame before.
    if (shown[0] == shown[1]) return fail("the marker does not show");

    std::vector<double> times;
    for (int f = 0; f < FRAMES; ++f) {
        const int marker = f % 2;
        // Learning left frame 0 and the second colour on screen, so timing starts with frame 1 and
        // the first colour. The marker thus changes with every frame.
        const std::string bytes = frame_bytes(f + 1, MARKER_COLOURS[marker]);
        const Clock::time_point start = Clock::now();
        if (!write_all(bytes)) return fail("the terminal took no bytes");
        if (!probe.wait_for(shown[marker])) return fail("a frame never showed");
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::ofstream(result_path) << times[times.size() / 2] << "\n";
    XCloseDisplay(display);
    return 0;
}

std::optional<double> xterm_frame_milliseconds() {
    char self[4096];
    // readlink adds no terminator, so one byte is kept for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return std::nullopt;
    self[length] = '\0';
    const std::string result = "xterm-frame.txt";
    // A result left by an earlier run would otherwise pass for this one's.
    std::remove(result.c_str());
    const pid_t child = fork();
    if (child == 0) {
        // No border inside the window and no scroll bar, so that cells start at its corner.
        execlp("xterm", "xterm", "-geometry", "80x46+0+0", "-fn", "9x15", "-b", "0", "+sb", "-bg",
               "black", "-fg", "white", "-e", self, "xterm-child", result.c_str(), nullptr);
        std::_Exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    double median = 0;
    // The exit status is not consulted: a missing or unreadable number means no measurement.
    if (!(std::ifstream(result) >> median)) return std::nullopt;
    return median;
}
