/*
 * Runs the server list screen against a small meta server on loopback, with the shipped Lua
 * scripts drawing the list. A test points meta_server_name at its ListServer, queues keys and
 * checks on the terminal, then calls choose_server, which fetches the list, starts the pings and
 * reads the keys. The fixture wraps the Lua function that shows a ping time, so tests can read the
 * times in the order they arrived. The state and the pings are global and are taken down after
 * each test.
 */
#include "client/server_list.h"

#include "common/paths.h"
#include "common/scope.h"
#include "net/timing.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "script/interpreter.h"
#include "script/runtime.h"
#include "script/script_calls.h"
#include "state/session.h"
#include "support/net_support.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>
#include <vector>

namespace {

/// A meta server on loopback: every connection gets the list, then the end of the stream, or with
/// `hold_open` no end while the server lasts.
class ListServer {
public:
    explicit ListServer(std::string list, bool hold_open = false) : list_(std::move(list)) {
        // Started in the body, when the members it uses have been built. From here until the join,
        // held_ belongs to this thread alone, which is why it has no lock.
        thread_ = std::thread([this, hold_open] {
            while (true) {
                const int client = listener_.accept_one();
                // A negative result is how the shutdown in the destructor shows up here. The flag
                // also ends the loop if a connection arrives just as the server stops.
                if (client < 0 || stopping_) break;
                (void)!write(client, list_.data(), list_.size());
                if (hold_open) held_.push_back(client);
                else close(client);
                ++served;
            }
        });
    }
    ~ListServer() {
        // The order matters: the flag is set first, the shutdown then wakes the thread from its
        // wait in accept, and the join makes held_ free to read. Joining without the shutdown
        // could wait for ever.
        stopping_ = true;
        shutdown(listener_.fd, SHUT_RDWR);
        thread_.join();
        for (const int client : held_) close(client);
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(listener_.port); }
    std::atomic<int> served = 0;

private:
    std::string list_;
    LoopbackListener listener_;
    std::atomic<bool> stopping_ = false;
    std::vector<int> held_;
    std::thread thread_;
};

// Five entries, numbered from 0 in the ping calls and lettered from a on the screen. Tests rely on
// the order: d is entry 3 with port 18402, and entry 1 has an empty url.
constexpr std::string_view list_text = R"(<meta>
  <server url="127.0.0.1" port="18400"><notes>The first</notes></server>
  <server url="" port="1"/>
  <server url="-oops" port="18401"/>
  <server url="127.0.0.1" port="18402"><player>Ann</player></server>
  <server url="127.0.0.2;touch cavrune-pwned" port="1"/>
</meta>)";

class ServerList : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"xml.lua", "meta.lua"})
            put_file(join_path(script_dir, name),
                     contents_of(shipped_path(std::string("lib/scpt/") + name)));
        // The scripts must be in script_dir before this. The wrapper that follows can replace
        // meta_add_ping only once it exists; %show is the Lua 4 way to reach the saved function
        // from inside the new one.
        init_lua();
        // Every time shown, by entry.
        exec_lua("shown = {}\n"
                 "local show = meta_add_ping\n"
                 "meta_add_ping = function(n, ms) tinsert(shown, n .. '=' .. ms) "
                 "return %show(n, ms) end");
    }
    void TearDown() override {
        // Pings stop before the state is closed, because their times are shown through a function
        // in that state.
        stop_meta_pings();
        if (lua_initialised) script_close_state(lua_state);
        lua_state = nullptr;
        lua_initialised = lua_opened = false;
        meta_server_name.clear();
    }
    // Joins the records as "entry=time ", each with a space behind it. The searches in the ping
    // test lean on that space to match whole records.
    std::string shown() {
        return string_exec_lua(
            "local s = '' for i = 1, getn(shown) do s = s .. shown[i] .. ' ' end "
            "return s");
    }

    TestFolders folders;
    TestTerminal screen;
};

} // namespace

// Fractions are dropped, so 0.045 gives 0 and 45.3 gives 45, while "<1ms" gives 1. A line without
// a number after "time" gives no value, even when it has a ttl.
TEST(PingReplies, OnlyTheTimeOfAReplyLineCounts) {
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms", 0},
        {"64 bytes from 10.0.0.1: icmp_seq=1 ttl=57 time=45.3 ms", 45},
        {"Reply from 10.0.0.1: bytes=32 time=45ms TTL=118", 45},
        {"Reply from 10.0.0.1: bytes=32 time<1ms TTL=128", 1},
        {"Reply from 10.0.0.1: bytes=32 TTL=128", std::nullopt},
        {"PING 10.0.0.1 (10.0.0.1) 56(84) bytes of data.", std::nullopt},
        {"rtt min/avg/max/mdev = 0.045/0.045/0.045/0.000 ms", std::nullopt},
        {"ttl=5 time=abc ms", std::nullopt},
    };
    for (const auto& [line, ms] : cases) EXPECT_EQ(ping_reply_time(line), ms) << line;
}

TEST_F(ServerList, APlayerPicksAServerByItsLetter) {
    ListServer meta{std::string(list_text)};
    meta_server_name = meta.address();
    std::string name;
    int port = 18348;
    bool chosen = false;
    screen.then([this] {
        EXPECT_NE(screen.text().find("a) 127.0.0.1:18400"), std::string::npos) << screen.text();
        EXPECT_NE(screen.text().find("d) 127.0.0.1:18402"), std::string::npos);
    });
    // The list ends at e, so f picks nothing and the screen goes on waiting; d then chooses entry
    // 3.
    screen.type("fd");
    chosen = choose_server(name, port);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(name, "127.0.0.1");
    EXPECT_EQ(port, 18402);
    EXPECT_EQ(meta_ping_count, 0);
    EXPECT_TRUE(screen.all_typed());
}

TEST_F(ServerList, AMetaServerThatNeverClosesStillGivesItsList) {
    ListServer meta{std::string(list_text), true};
    meta_server_name = meta.address();
    // Shortens the silence after which the list counts as complete to 200 ms for this test. The
    // server keeps the connection open, so the end of the stream never comes.
    const ScopedValue quiet(meta_quiet_ms, 200);
    ASSERT_TRUE(meta_connect());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(meta_receive());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(meta_buffer, list_text);
    EXPECT_EQ(meta_socket, -1);
}

TEST_F(ServerList, ProbesShowEachHostsOwnTimeInItsOwnRow) {
    ListServer meta{std::string(list_text)};
    meta_server_name = meta.address();
    std::string name;
    int port = 0;
    bool chosen = false;
    screen.then([this] {
        // Entry 1 has no host, entry 2 one that the ping command would take for an option.
        EXPECT_EQ(meta_ping_count, 4);
        EXPECT_EQ(shown(), "0=-2 2=-2 3=-2 4=-2 ");
        // While "3=" occurs once, the first and last finds are the same place and only the -2 for
        // "measuring" has been shown. The loop ends at the second record, or after 100 rounds of
        // 50 ms, about five seconds.
        for (int i = 0; i < 100 && shown().find("3=") == shown().rfind("3="); ++i) {
            meta_ping_servers();
            platform::sleep_milliseconds(50);
        }
        const std::string times = shown();
        // A time measured on loopback: 0 ms, or a few on a busy machine, but not "measuring".
        EXPECT_TRUE(std::regex_search(times, std::regex(" 0=[0-9]+ "))) << times;
        EXPECT_TRUE(std::regex_search(times, std::regex(" 3=[0-9]+ "))) << times;
        EXPECT_EQ(times.find("2=", times.find("4=-2")), std::string::npos) << times;
        EXPECT_EQ(times.find("4=", times.find("4=-2") + 1), std::string::npos) << times;
        // Entry 4 has a shell command behind a semicolon in its url. The file would exist if that
        // text had been run by a shell.
        EXPECT_FALSE(platform::file_exists("cavrune-pwned"));
        EXPECT_EQ(times.find("1="), std::string::npos) << times;
    });
    screen.type("a");
    chosen = choose_server(name, port);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(port, 18400);
}

TEST_F(ServerList, TheListShowsNoCursorWhileItWaitsForALetter) {
    ListServer meta{std::string(list_text)};
    meta_server_name = meta.address();
    std::string name;
    int port = 0;
    // As the window would paint it: a cursor on the grid that is meant to be seen.
    const auto cursor_shown = [this] {
        // Both flags count: a visible cursor that is switched off is not painted.
        const term_screen& shown = screen.term.shown;
        return shown.cursor_visible && !shown.cursor_off;
    };
    screen.then([&] {
        EXPECT_FALSE(cursor_shown()) << "with the list drawn";
        meta_display_refresh();
        EXPECT_FALSE(cursor_shown()) << "after the list was drawn again";
        for (int step = 0; step < 7; ++step) meta_ping_servers();
        EXPECT_FALSE(cursor_shown()) << "after the ping times were shown";
    });
    screen.type("a");
    EXPECT_TRUE(choose_server(name, port));
}

TEST_F(ServerList, WithoutAListOrOnQThePlayerTypesAName) {
    // No ListServer is running at this address, so the player is asked for a name at once. Escape
    // there returns false and leaves the port at 5.
    meta_server_name = "127.0.0.1:1";
    std::string name;
    int port = 5;
    bool chosen = true;
    screen.type("\x1b");
    chosen = choose_server(name, port);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(port, 5);
    EXPECT_NE(screen.text().find("Enter the server name you want to connect to (ESCAPE to quit):"),
              std::string::npos);

    ListServer meta{std::string(list_text)};
    meta_server_name = meta.address();
    // Q leaves the list for the name prompt, and Enter alone accepts the name already offered
    // there.
    screen.type("Q");
    screen.type("\r");
    chosen = choose_server(name, port);
    EXPECT_TRUE(chosen);
    EXPECT_EQ(name, "127.0.0.1");
    EXPECT_EQ(meta_ping_count, 0);
}
