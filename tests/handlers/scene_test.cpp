// The stand-in server's rooms, drawn and walked in through the real connection: login, the status
// and map packets of the scene, a walk packet and the cells it changes.
#include "client/character_overview.h"
#include "common/report.h"
#include "common/term.h"
#include "handlers/receive.h"
#include "net/connection.h"
#include "net/net_hooks.h"
#include "net/packet.h"
#include "net/send.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "state/player.h"
#include "state/server.h"
#include "state/session.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The map view's corner on the screen, (13, 1), plus the start's place in the room, (5, 4).
constexpr int START_X = 13 + 5, START_Y = 1 + 4;

// Runs the server as a separate process, which writes the port it listens on to a file once it is
// ready.
class RoomsServer {
public:
    RoomsServer(const std::string& folder, const char* version, bool byte_by_byte)
        : port_file_(folder + "/port") {
        platform::CommandLine command{"/usr/bin/python3",
                                      "-m",
                                      "standin",
                                      "--port-file",
                                      port_file_,
                                      "--scene",
                                      "rooms",
                                      "--version",
                                      version,
                                      "--character",
                                      "Alf"};
        if (byte_by_byte) command.push_back("--byte-by-byte");
        process_ = platform::Process::start(command, fixture_path("e2e"));
        // Waits for that file for up to 500 * 10 ms, or five seconds.
        for (int i = 0; i < 500 && !platform::file_exists(port_file_); ++i) usleep(10000);
    }
    // Gives -1 while there is no port file, which the test's first assertion catches.
    int port() const {
        const auto text = platform::read_file(port_file_);
        return text ? std::stoi(*text) : -1;
    }

private:
    std::string port_file_;
    std::optional<platform::Process> process_;
};

// Does the first exchange on the socket: sends the client's names and version, then reads the
// server's status, flags and version. It has to come before Net_init, because server_version
// decides the packet layouts used from then on.
bool contact(int sock) {
    Sockbuf b;
    Sockbuf_init(b, sock, 1024, SOCKBUF_READ | SOCKBUF_WRITE);
    Packet_pack(b, "%u%s%hu%c%s%s%hu", 12345, "PLAYER", 1, 255, "Tester", "here", 0xFFFF);
    Packet_pack(b, "%d%d%d%d%d%d", 4, 9, 1, 0, 0, 1000001);
    if (Sockbuf_flush(b) <= 0) return false;
    std::int32_t flags = 0, v[6];
    // Starts as a refusal, so that only a reply that was read can turn it into 0.
    std::uint8_t status = 1;
    // At most 100 waits of a tenth of a second, or ten seconds.
    for (int waits = 0; waits < 100; ++waits) {
        platform::set_select_timeout(0, 100000);
        if (platform::socket_readable(sock) == 1) Sockbuf_read(b);
        // A reply may arrive in pieces, and each round scans it again from its first field. The
        // buffer is locked for the scan alone and unlocked before more is read.
        b.state |= SOCKBUF_LOCK;
        if (Packet_scan(b, "%c%c%d%d%d%d%d%d%d%d", skip, status, skip, flags, v[0], v[1], v[2],
                        v[3], v[4], v[5]) > 0)
            break;
        b.state &= ~SOCKBUF_LOCK;
    }
    server_version = {v[0], v[1], v[2], v[3], v[4], v[5]};
    return status == 0 && (flags & 2);
}

/// Serves the connection until the condition holds, for at most ten seconds.
bool serve_until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        // A short wait, so that the condition is looked at again soon even when nothing arrives.
        platform::set_select_timeout(0, 10000);
        if (platform::socket_readable(Net_fd()) == 1 && Net_input() < 0) {
            ADD_FAILURE() << "Net_input failed";
            return false;
        }
    }
    // A last look, as the final packet may have met the condition just as the time ran out.
    return done();
}

/// A row of the sidebar, without trailing blanks.
std::string sidebar(const TestTerminal& t, int y) {
    std::string row = t.row(y).substr(0, 13);
    // On a blank row the search finds nothing and gives npos; adding 1 wraps it to 0, and the
    // whole row is erased.
    return row.erase(row.find_last_not_of(' ') + 1);
}

char cell(int x, int y) {
    return static_cast<char>(Term_get_cell(x, y)->ch);
}

struct SceneCase {
    const char* version;
    bool byte_by_byte;
};

class Rooms : public testing::TestWithParam<SceneCase> {};

TEST_P(Rooms, TheSceneIsDrawnAndWalkedIn) {
    TestFolders folders;
    TestTerminal t;
    RoomsServer server(folders.root(), GetParam().version, GetParam().byte_by_byte);
    ASSERT_GT(server.port(), 0);
    // Scoped, so the old value comes back even when an assertion leaves the test early.
    const ScopedValue deferred(quit_deferred, true);
    // The hook and the handler table are filled in before connecting, since packets are handled
    // from the login on.
    net_hooks.character_overview = character_overview;
    receive_handler_rows = receive_handler_table();
    character_name = "Alf";
    account_name = "Tester";

    const int sock = platform::create_client_socket("localhost", server.port());
    ASSERT_GE(sock, 0);
    ASSERT_TRUE(contact(sock));
    // The steps build on each other over the one socket, so each is asserted and the first failure
    // ends the test.
    ASSERT_EQ(Net_init(sock), 0);
    ASSERT_EQ(Net_verify("PLAYER", "Tester", "secret"), 0);
    ASSERT_EQ(Net_setup(), 0);
    ASSERT_EQ(Net_login(), 0);
    ASSERT_EQ(Net_start(0, 0, 0), 0);
    const ScopedValue playing(client_state, ClientState::playing);

    ASSERT_TRUE(serve_until([&] { return t.row(0).starts_with("You are in "); })) << t.text();
    EXPECT_EQ(cell(START_X, START_Y), '@');
    // Only this row is waited for. The checks after it look once and need their packets to have
    // been handled by now.
    EXPECT_TRUE(serve_until([&] { return sidebar(t, 17) == "HP:  20/  24"; })) << t.text();
    EXPECT_EQ(sidebar(t, 14), "CHR:  18/100");
    EXPECT_EQ(sidebar(t, 16), "AC:       15");
    EXPECT_EQ(sidebar(t, 6), "AU       250");
    EXPECT_EQ(sidebar(t, 3), "Rookie");
    EXPECT_EQ(sidebar(t, 21), "(32,32)");
    EXPECT_EQ(t.row(MAP_VIEW_ROWS + 1).substr(69), "  Lev 1");
    EXPECT_EQ(t.row(2).substr(13, 13), " ############");

    // East, then into the wall north of the start's row.
    Send_walk(6);
    Net_flush();
    EXPECT_TRUE(serve_until([] { return cell(START_X + 1, START_Y) == '@'; })) << t.text();
    EXPECT_EQ(cell(START_X, START_Y), '.');
    // From row 5 two steps lead to row 3, and the third meets the wall in row 2. That one moves
    // nothing and brings the message waited for.
    for (int i = 0; i < 3; ++i) Send_walk(8);
    Net_flush();
    EXPECT_TRUE(serve_until([&] { return t.row(0).find("wall") != std::string::npos; }))
        << t.text();
    EXPECT_EQ(cell(START_X + 1, START_Y - 2), '@');
    Net_close();
}

// Sending byte by byte cuts every packet at each possible place, which is tried with the first and
// the last version listed.
INSTANTIATE_TEST_SUITE_P(OldAndNewLayouts, Rooms,
                         testing::Values(SceneCase{"4.9.1.0.0.0", false},
                                         SceneCase{"4.9.1.0.0.0", true},
                                         SceneCase{"4.7.2.0.0.0", false},
                                         SceneCase{"4.4.3.0.0.5", false},
                                         SceneCase{"4.4.1.5.0.0", true}));

} // namespace
