// The login steps against the stand-in server, on each side of every version at which a login
// layout changes, with replies whole and one byte at a time.
#include "client/character_overview.h"
#include "client/contact.h"
#include "common/report.h"
#include "net/connection.h"
#include "net/net_hooks.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/socket.h"
#include "state/server.h"
#include "state/session.h"
#include "support/net_support.h"
#include "support/test_folders.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct LoginCase {
    const char* version;
    bool byte_by_byte;
};

// GoogleTest finds this by argument lookup and names a failing case with it, instead of dumping
// the struct's bytes.
void PrintTo(const LoginCase& c, std::ostream* out) {
    *out << c.version << (c.byte_by_byte ? " byte by byte" : " whole");
}

std::string version_text(const version_type& v) {
    return format_str("%d.%d.%d.%d.%d.%d", v.major, v.minor, v.patch, v.extra, v.branch, v.build);
}

class StandIn {
public:
    StandIn(const std::string& folder, const char* version, bool byte_by_byte,
            const std::vector<std::string>& more = {})
        : port_file_(folder + "/port"), report_(folder + "/report.json") {
        platform::CommandLine command{"/usr/bin/python3",
                                      "-m",
                                      "standin",
                                      "--port-file",
                                      port_file_,
                                      "--report",
                                      report_,
                                      "--version",
                                      version,
                                      "--character",
                                      "Alf"};
        if (byte_by_byte) command.push_back("--byte-by-byte");
        command.insert(command.end(), more.begin(), more.end());
        // Started in the fixture folder, since Python's -m option looks for the module from the
        // current directory.
        process_ = platform::Process::start(command, fixture_path("e2e"));
        // The port file shows that the server is up. The wait is at most 500 times 10 ms, about
        // five seconds; after that port() gives -1 and the test's first ASSERT stops it.
        for (int i = 0; i < 500 && !platform::file_exists(port_file_); ++i) usleep(10000);
    }
    int port() const {
        const auto text = platform::read_file(port_file_);
        return text ? std::stoi(*text) : -1;
    }
    /// The server's record of the exchanges, once it has seen the connection close.
    std::string report() const {
        // Polls for up to about five seconds, because the server writes its record on its own
        // time. An empty result fails the searches made in it.
        for (int i = 0; i < 500; ++i) {
            const auto text = platform::read_file(report_);
            if (text && text->find("\"closed\"") != std::string::npos) return *text;
            usleep(10000);
        }
        return "";
    }

private:
    std::string port_file_, report_;
    std::optional<platform::Process> process_;
};

/// The contact exchange of the start-up.
bool contact(int sock) {
    // False when the packet was not sent in one piece, when no proper answer came, or when the
    // answer carries a status other than 0.
    const std::string packet = contact_packet(platform::get_local_port(sock), "here");
    if (platform::socket_send(sock, {reinterpret_cast<const std::uint8_t*>(packet.data()),
                                     packet.size()}) != static_cast<std::ptrdiff_t>(packet.size()))
        return false;
    const ContactReply reply = await_contact_reply(sock);
    return reply.kind == ContactReply::Kind::answered && reply.status == 0;
}

class Login : public testing::TestWithParam<LoginCase> {};

TEST_P(Login, ReachesPlayAndTheServerReadsEveryPacketWhole) {
    TestFolders folders;
    TestTerminal terminal;
    StandIn server(folders.root(), GetParam().version, GetParam().byte_by_byte);
    ASSERT_GT(server.port(), 0);
    // Lets a refused step return its code here instead of ending the test process.
    const ScopedValue deferred(quit_deferred, true);
    net_hooks.character_overview = character_overview;
    character_name = "Alf";
    account_name = "Tester";

    const int sock = platform::create_client_socket("localhost", server.port());
    ASSERT_GE(sock, 0);
    // Must come before the other steps: the exchange sets server_version, on which the layouts of
    // the later packets depend.
    ASSERT_TRUE(contact(sock));
    EXPECT_EQ(version_text(server_version), GetParam().version);
    ASSERT_EQ(Net_init(sock), 0);
    ASSERT_EQ(Net_verify("PLAYER", "Tester", "secret"), 0);
    ASSERT_EQ(Net_setup(), 0);
    EXPECT_EQ(race_table.size(), 3u);
    EXPECT_EQ(class_table.at(0).name, "Warrior");
    EXPECT_EQ(class_table.at(0).stat_adjust[0], 3);
    // server_newer_than is strict: 4.4.5.10.0.0 itself gives one trait, and 4.4.5.10.0.1 gives
    // two. The recommended minimum below changes in the same way, from 0 at 4.4.3.1.0.0 to 17 just
    // after it.
    EXPECT_EQ(trait_table.size(), server_newer_than({4, 4, 5, 10, 0, 0}) ? 2u : 1u);
    EXPECT_EQ(class_table.at(0).min_recommended[0], server_newer_than({4, 4, 3, 1, 0, 0}) ? 17 : 0);
    EXPECT_STREQ(server_setup.motd[0].data(), "Welcome to the stand-in server.");
    EXPECT_STREQ(server_setup.motd[1].data(), "Nothing here is real.");

    EXPECT_EQ(Net_login(), 0);
    EXPECT_FALSE(quit_requested);
    EXPECT_EQ(Net_start(0, 1, 2), 0);
    EXPECT_FALSE(quit_requested);
    // Needed before the report is asked for, since report() waits until the server has seen the
    // connection close.
    Net_close();

    const std::string report = server.report();
    EXPECT_NE(report.find("\"playing\""), std::string::npos) << report;
    EXPECT_NE(report.find("[4, []]"), std::string::npos) << report;
}

TEST(LoginRefused, TheServersReasonIsLoggedAndTheLoginEnds) {
    TestFolders folders;
    TestTerminal terminal;
    // Byte by byte, so the reason arrives in pieces and has to be gathered before it can be
    // logged.
    StandIn server(folders.root(), "4.9.1.0.0.0", true,
                   {"--refuse-login", "That character is in use."});
    ASSERT_GT(server.port(), 0);
    const ScopedValue deferred(quit_deferred, true);
    net_hooks.character_overview = character_overview;
    character_name = "Alf";
    const int sock = platform::create_client_socket("127.0.0.1", server.port());
    ASSERT_TRUE(contact(sock));
    ASSERT_EQ(Net_init(sock), 0);
    ASSERT_EQ(Net_verify("PLAYER", "Tester", "secret"), 0);
    ASSERT_EQ(Net_setup(), 0);
    // Created just before the login, so that the texts it gathers come from that step.
    LoggedTexts log;
    EXPECT_EQ(Net_login(), -2);
    EXPECT_TRUE(quit_requested);
    EXPECT_TRUE(log.contains("That character is in use.")) << testing::PrintToString(log.texts);
    // No ScopedValue restores this flag, so it is cleared by hand for the tests that follow.
    quit_requested = false;
    Net_close();
}

// Each threshold of the login's layouts, with the last server before it and the first after it.
constexpr const char* LOGIN_VERSIONS[] = {
    "4.4.3.1.0.0", "4.4.3.1.0.1", "4.4.5.10.0.0", "4.4.5.10.0.1", "4.4.9.1.0.1", "4.4.9.1.0.2",
    "4.4.9.2.0.0", "4.4.9.2.0.1", "4.5.5.0.0.0",  "4.5.5.0.0.1",  "4.5.7.0.0.0", "4.5.7.0.0.1",
    "4.5.8.1.0.0", "4.5.8.1.0.1", "4.5.8.1.0.2",  "4.6.1.2.0.0",  "4.6.1.2.0.1", "4.7.2.9.0.0",
    "4.7.3.0.0.0", "4.8.0.9.0.0", "4.8.1.0.0.0",  "4.8.1.1.0.0",  "4.8.1.2.0.0", "4.9.0.4.0.0",
    "4.9.0.5.0.0", "4.9.1.0.0.0"};

// Pairs each version with both ways of sending: 26 versions make 52 cases.
std::vector<LoginCase> login_cases() {
    std::vector<LoginCase> cases;
    for (const char* version : LOGIN_VERSIONS)
        for (const bool byte_by_byte : {false, true}) cases.push_back({version, byte_by_byte});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EachSideOfEachThreshold, Login, testing::ValuesIn(login_cases()));

} // namespace
