// The windows on a real display, driven as a player would with xdotool. They take the keyboard
// focus and find windows by their titles, so they run one at a time: only when
// CAVRUNE_DISPLAY_TESTS is set, as the end-to-end tests do under Xvfb with a window manager.

#include "common/text.h"
#include "frontend/win/fonts.h"
#include "frontend/win/term_window.h"
#include "frontend/win/window_procs.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "platform/system.h"
#include "state/session.h"
#include "support/frontend_fixture.h"

#include <algorithm>
#include <functional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The longest that serve_until waits for a condition. A test that succeeds goes on sooner, so a
// large value costs time only on failure.
constexpr int PATIENCE_MS = 8000;
// The fixed time that settle serves the windows, for changes that have no condition to wait for.
constexpr int SETTLE_MS = 400;

// Opens the windows under test in this process and drives them from outside through xdotool. Since
// the test itself has to serve their events, each wait goes through run, serve_until or settle; a
// plain blocking wait would leave the windows without answers. If a requirement is missing, the
// constructor returns before any window is opened, and SetUp skips the test.
class Display : public FrontendTest {
protected:
    Display() : FrontendTest(true) {
        if (!platform::environment_variable("CAVRUNE_DISPLAY_TESTS") || !video_ok ||
            platform::video_is_headless() || !platform::find_program({"xdotool"}))
            return;
        // The tests rely on these places and sizes: the mirror window's 10 rows give its expected
        // height, its position decides what covers it, and window 9 starts hidden.
        write_ini("[Base]\n[Main window]\nPositionX=10\nPositionY=40\n"
                  "[Mirror window]\nPositionX=900\nPositionY=40\nRows=10\n"
                  "[Term-9 window]\nVisible=0\n");
        read_settings();
        open_windows();
        ready = true;
        settle();
    }

    void SetUp() override {
        if (!ready) GTEST_SKIP() << "needs CAVRUNE_DISPLAY_TESTS, a display and xdotool";
    }

    /// Runs a program while the windows are served; its output without the last line end.
    std::string run(const platform::CommandLine& command) {
        // A program that cannot be started gives the same empty text as one that prints nothing,
        // so callers check the text they need.
        auto process = platform::Process::start(command);
        if (!process) return {};
        while (!process->poll()) pump_all_events();
        std::string output = process->output();
        while (output.ends_with('\n')) output.pop_back();
        return output;
    }
    std::string xdotool(const platform::CommandLine& arguments) {
        platform::CommandLine command{"xdotool"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return run(command);
    }

    // Gives the window's X id as decimal text, or empty text if none is found. The title goes into
    // a regular expression, anchored so that a longer title does not match.
    std::string x_window(int n) {
        const std::string title = "^" + term_windows[n].title + "$";
        // Only this process's windows: another program may show the same titles.
        const std::string found =
            xdotool({"search", "--all", "--pid", std::to_string(getpid()), "--name", title});
        // If there are several ids the first is taken. Without a line end, find gives npos and the
        // whole text is kept.
        return found.substr(0, found.find('\n'));
    }

    /// Serves the windows until the condition holds, or for the whole patience.
    bool serve_until(const std::function<bool()>& done) {
        const auto until = platform::milliseconds() + PATIENCE_MS;
        while (platform::milliseconds() < until) {
            pump_one_event(EventWait::poll);
            if (done()) return true;
            platform::sleep_milliseconds(5);
        }
        // One last look, for a condition that came true during the final sleep. The condition is
        // thus called many times, and may collect as it goes, as those that add up queued keys do.
        return done();
    }
    void settle() {
        const auto until = platform::milliseconds() + SETTLE_MS;
        while (platform::milliseconds() < until) {
            pump_one_event(EventWait::poll);
            platform::sleep_milliseconds(5);
        }
    }

    // Takes the keys out of the main window's queue. Called for its effect alone, it throws away
    // what came before the part under test.
    std::string queued() {
        std::string keys(window_terms[0]->key_queue.begin(), window_terms[0]->key_queue.end());
        window_terms[0]->key_queue.clear();
        return keys;
    }

    bool ready = false;

    /// A keysym on a keycode of its own for the object's life: the last keycode that has none.
    class BoundKeysym {
    public:
        BoundKeysym(Display& test, std::string_view keysym) : test_(test) {
            if (!platform::find_program({"xmodmap"})) return;
            const std::string map = test.run({"xmodmap", "-pke"});
            // The lines are views into map, which therefore has to stay alive through the loop.
            const std::vector<std::string_view> lines = split_lines(map);
            // Goes backwards and stops at the first line with nothing after the equals sign. A
            // line such as "keycode 247 =" gives 247, read from after the eight characters of
            // "keycode ". Zero means that no spare code was found.
            for (auto line = lines.rbegin(); line != lines.rend() && keycode_ == 0; ++line)
                if (line->starts_with("keycode ") &&
                    trim(line->substr(line->find('=') + 1)).empty())
                    keycode_ = leading_int(line->substr(8));
            if (keycode_ == 0) return;
            const std::string binding = "keycode " + std::to_string(keycode_) + " = ";
            test.run({"xmodmap", "-e", binding + std::string(keysym)});
            // In effect once the server shows it; the windows then read the new mapping before
            // any key that follows.
            const std::string shown = binding + std::string(keysym);
            bound_ =
                test.serve_until([&] { return contains(test.run({"xmodmap", "-pke"}), shown); });
            test.settle();
        }
        // Tests the keycode and not bound_, so the binding is undone even if it never showed in
        // time. Being a destructor, it also runs when a failed assertion leaves the test early.
        ~BoundKeysym() {
            if (keycode_ != 0)
                test_.run({"xmodmap", "-e", "keycode " + std::to_string(keycode_) + " ="});
        }
        // A copy would clear the keycode at its own end, while the other object still needs it.
        BoundKeysym(const BoundKeysym&) = delete;
        BoundKeysym& operator=(const BoundKeysym&) = delete;
        bool bound() const { return bound_; }

    private:
        // Refers to the fixture, which outlives an object declared in a test body.
        Display& test_;
        int keycode_ = 0;
        bool bound_ = false;
    };
};

TEST_F(Display, WindowsShowTheirTitlesAndSizesInCells) {
    const std::string main = x_window(0);
    ASSERT_FALSE(main.empty());
    // With the 9 by 15 font, 80 columns and 24 rows take 720 by 360 pixels, and the main window
    // adds 4 each way. The mirror window adds 2: 80 * 9 + 2 = 722 and 10 * 15 + 2 = 152.
    EXPECT_EQ(xdotool({"getwindowgeometry", main}).find("Geometry: 724x364") != std::string::npos,
              true)
        << xdotool({"getwindowgeometry", main});
    const std::string mirror = x_window(1);
    ASSERT_FALSE(mirror.empty());
    EXPECT_NE(xdotool({"getwindowgeometry", mirror}).find("Geometry: 722x152"), std::string::npos);
    EXPECT_FALSE(x_window(9).empty()) << "created, though hidden";
}

TEST_F(Display, KeysArriveAsTheirBytes) {
    // A character that the keyboard lacks, such as é, would make xdotool remap a spare key for
    // each stroke and map it back at once, which races with the reading of the mapping: the
    // character is then lost now and then. Bound to a key of its own first, it never is.
    const BoundKeysym eacute(*this, "eacute");
    ASSERT_TRUE(eacute.bound()) << "needs xmodmap and a spare keycode";
    const std::string main = x_window(0);
    xdotool({"windowactivate", "--sync", main});
    settle();
    queued();
    xdotool({"key", "--delay", "20", "a", "ctrl+b", "Return", "Escape", "BackSpace", "Tab", "Home",
             "shift+F1", "KP_8", "ctrl+shift+Next", "Z", "eacute"});
    // Plain keys arrive as one byte. Special keys arrive as \x1f, the letters of the modifiers
    // held, x with two hex digits, and a return. The literal is split before CS because C is a hex
    // digit and would be read into the escape.
    const std::string expected = "a\x02\r\x1b\b\t"
                                 "\x1fx47\r"
                                 "\x1fSx3B\r"
                                 "\x1fx48\r"
                                 "\x1f"
                                 "CSx51\r"
                                 "Z\xe9";
    std::string got;
    // Stops once enough bytes have come, right or wrong; the comparison below then shows any that
    // differ.
    serve_until([&] {
        got += queued();
        return got.size() >= expected.size();
    });
    EXPECT_EQ(got, expected);
}

TEST_F(Display, AKeyEndsASocketWaitAtOnce) {
    const std::string main = x_window(0);
    xdotool({"windowactivate", "--sync", main});
    settle();
    queued();
    // Nothing is written to the pair, so socket_readable has to answer 0 both times, and the time
    // it takes is what tells the two cases apart.
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const OnScopeExit close_ends([&] { close(ends[0]), close(ends[1]); });

    // With nothing to do the wait lasts its time: it does not spin.
    platform::set_select_timeout(0, 200000);
    auto start = platform::milliseconds();
    EXPECT_EQ(platform::socket_readable(ends[0]), 0);
    // Asks for 150 of the 200 milliseconds, which leaves room for coarse timing.
    EXPECT_GE(platform::milliseconds() - start, 150);

    // Started without run, which would serve the windows itself and take the key before the socket
    // wait begins.
    auto typing = platform::Process::start({"xdotool", "key", "q"});
    ASSERT_TRUE(typing);
    platform::set_select_timeout(5, 0);
    start = platform::milliseconds();
    EXPECT_EQ(platform::socket_readable(ends[0]), 0);
    EXPECT_LT(platform::milliseconds() - start, 2000);
    typing->wait();
    std::string got;
    // The wait may end before the key is in the queue, so the windows are served until it is.
    serve_until([&] { return (got += queued()).find('q') != std::string::npos; });
    EXPECT_EQ(got, "q");
}

TEST_F(Display, DraggingTheMainWindowSnapsItToTheBigScreen) {
    const std::string main = x_window(0);
    // A height of 500 holds (500 - 4) / 15 = 33 whole rows, between the two sizes of 24 and 46.
    // Growing from 24, the window goes on to 46 rows, which is 694 pixels.
    xdotool({"windowsize", main, "724", "500"});
    ASSERT_TRUE(serve_until([] { return window_terms[0]->h == 46; }));
    EXPECT_TRUE(big_screen);
    EXPECT_TRUE(serve_until([] { return term_windows[0].window->client_size().h == 4 + 46 * 15; }));
    // As far as it goes, which is the big screen's full 46 rows: it stays big.
    xdotool({"windowsize", main, "724", "1000"});
    EXPECT_TRUE(serve_until([] { return term_windows[0].window->client_size().h == 4 + 46 * 15; }));
    // The size was already right, so the wait above can end at once. Serving on for a while shows
    // that no late event changes it.
    settle();
    settle();
    EXPECT_EQ(window_terms[0]->h, 46);
    EXPECT_TRUE(big_screen);
    // Room for 39 rows is more than the 33 that led to the big screen, yet now it gives 24: the
    // direction of the change decides.
    xdotool({"windowsize", main, "724", "600"});
    ASSERT_TRUE(serve_until([] { return window_terms[0]->h == 24; }));
    EXPECT_FALSE(big_screen);
}

TEST_F(Display, SubWindowsHideAndReturnWithTheMainWindow) {
    const std::string main = x_window(0);
    xdotool({"windowminimize", main});
    EXPECT_TRUE(serve_until([] { return !term_windows[1].window->shown(); }));
    xdotool({"windowactivate", main});
    EXPECT_TRUE(serve_until([] { return term_windows[1].window->shown(); }));
    EXPECT_FALSE(term_windows[9].window->shown()) << "a hidden window stays hidden";
}

TEST_F(Display, ChoosingTheMainWindowBringsTheSubWindowsUpBehindIt) {
    // Bottom to top, as the window manager stacks them.
    const auto stacking = [&] {
        std::vector<unsigned long> order;
        const std::string list = run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
        // Reads each hexadecimal id of the list; stoul stops by itself at the comma, and the step
        // of 2 passes the 0x just read.
        for (std::size_t at = list.find("0x"); at != list.npos; at = list.find("0x", at + 2))
            order.push_back(std::stoul(list.substr(at), nullptr, 16));
        return order;
    };
    const auto level = [&](const std::vector<unsigned long>& order, const std::string& window) {
        // xdotool prints ids in decimal and xprop in hexadecimal, so they are compared as numbers.
        // A window missing from the list gets -1, below all others.
        const auto it = std::find(order.begin(), order.end(), std::stoul(window));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    const std::string main = x_window(0), mirror = x_window(1);
    // Placed over the mirror window's corner at 900, 40. It belongs to this process, so the search
    // by pid below finds it.
    auto other = platform::Window::open({"Another program", 880, 20, 400, 300});
    ASSERT_TRUE(other);
    std::string covering;
    ASSERT_TRUE(serve_until([&] {
        covering = xdotool(
            {"search", "--all", "--pid", std::to_string(getpid()), "--name", "^Another program$"});
        return !covering.empty();
    }));
    xdotool({"windowactivate", "--sync", covering});
    // Without this starting order the final check could pass though nothing had been raised.
    ASSERT_TRUE(serve_until([&] {
        const auto order = stacking();
        return level(order, covering) > level(order, mirror);
    })) << "the other program covers the sub-window";

    xdotool({"windowactivate", "--sync", main});
    EXPECT_TRUE(serve_until([&] {
        const auto order = stacking();
        return level(order, main) > level(order, mirror) &&
               level(order, mirror) > level(order, covering);
    })) << run({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"});
}

TEST_F(Display, TheCloseButtonHidesASubWindow) {
    const std::string mirror = x_window(1);
    xdotool({"windowactivate", "--sync", mirror});
    settle();
    // The window manager takes this key and asks the window to close, as its close button does.
    xdotool({"key", "alt+F4"});
    EXPECT_TRUE(serve_until([] { return !term_windows[1].visible; }));
    EXPECT_FALSE(term_windows[1].window->shown());
}

TEST_F(Display, EachFontShowsOnTheScreen) {
    constexpr std::string_view fonts[] = {"5X8.FON",    "6X10.FON",   "8X13.FON",  "9X15.FON",
                                          "10X14X.FON", "12X18X.FON", "16X24X.FON"};
    for (int n = 0; n < 7; ++n) {
        term_window& record = term_windows[n + 1];
        record.visible = true;
        record.cols = 40;
        record.rows = 3;
        // Comes after the columns and rows, because setting the font also works out the window's
        // size from them.
        ASSERT_EQ(set_window_font(record, fonts[n]), 0);
        record.window->show();
        // The windows stand 90 pixels apart; the tallest font needs 3 * 24 + 2 = 74.
        record.window->move({10, 430 + n * 90});
        // The Term_ calls name no terminal and act on the active one, which this object selects
        // until the end of the loop's pass.
        const ActiveTerm term(&record.term);
        Term_resize(40, 3);
        Term_putstr(0, 0, WHOLE_TEXT, TERM_L_GREEN, std::string(fonts[n]) + " The quick brown fox");
        // Shows three solid wall cells and three Latin-1 letters besides plain ASCII.
        Term_putstr(0, 1, WHOLE_TEXT, TERM_YELLOW, "#.\x7f\x7f\x7f <>[]{} 0123456789 \xe9\xe0\xfc");
        Term_putstr(0, 2, WHOLE_TEXT, TERM_L_BLUE, "\377rred\377- \377Ggreen\377- \377bblue");
        Term_fresh();
    }
    settle();
    // Takes the picture only where a folder is given, and after settle, so that the windows have
    // been drawn.
    if (const auto folder = platform::environment_variable("CAVRUNE_SCREENSHOTS"))
        platform::Process::start({"import", "-window", "root", *folder + "/fonts.png"})->wait();
    for (int n = 1; n <= 7; ++n) {
        EXPECT_TRUE(term_windows[n].window->shown());
        const platform::Position at = term_windows[n].window->position();
        EXPECT_EQ(at.x, 10);
        EXPECT_EQ(at.y, 430 + (n - 1) * 90);
    }
}

} // namespace
