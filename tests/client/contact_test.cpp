/*
 * Covers the start of a connection: the contact packet, the server's reply, the text for a
 * refusal, the choice of tiles and the server argument. A socket pair plays the server, so replies
 * can be cut short or delivered slowly. await_contact_reply returns the kind and status, but
 * leaves the flags and version in the globals contact_flags and server_version, which the fixture
 * resets.
 */
#include "client/client_start.h"
#include "client/contact.h"

#include "common/report.h"
#include "state/login.h"
#include "state/server.h"
#include "state/session.h"
#include "support/net_support.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class Contact : public ::testing::Test {
protected:
    void SetUp() override {
        real_name = "PLAYER";
        account_name = "Ann";
        server_protocol = 2;
        contact_flags = 0;
        server_version = {};
    }
    // One test switches to protocol 1; the global would carry that into later tests.
    void TearDown() override { server_protocol = 2; }
};

TEST_F(Contact, ThePacketCarriesTheCallerAndTheClientVersion) {
    // Numbers go high byte first and texts end in a zero byte. The port 1234 is 0x04D2, hence the
    // bytes 4 and 0xD2 after the name; the version follows 0xFF 0xFF as six four-byte numbers.
    const std::string expected =
        bytes({0, 0, 0x30, 0x39}) + "PLAYER" + bytes({0, 0x04, 0xD2, 255}) + "Ann" + bytes({0}) +
        "box" + bytes({0, 0xFF, 0xFF}) +
        bytes({0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}) +
        bytes({0, 0x0F, 0x42, 0x41});
    EXPECT_EQ(contact_packet(1234, "box"), expected);

    server_protocol = 1;
    const std::string old = contact_packet(1234, "box");
    EXPECT_EQ(old.size(), 4 + 7 + 2 + 1 + 4 + 4 + 2u);
    EXPECT_EQ(old.substr(old.size() - 2), bytes({0x49, 0x10}));
}

TEST_F(Contact, AReplyWithoutVersionLeavesTheAssumedOne) {
    SocketPair pair;
    // Ten bytes: the second is the status and the last holds the flags. No version follows, so
    // server_version, cleared in SetUp, is set to 4.9.1.
    pair.send_from_peer(bytes({0, 3, 0, 0, 0, 0, 0, 0, 0, 1}));
    const ContactReply reply = await_contact_reply(pair.ours);
    EXPECT_EQ(reply.kind, ContactReply::Kind::answered);
    EXPECT_EQ(reply.status, 3);
    EXPECT_EQ(contact_flags, 1);
    EXPECT_TRUE(version_equal_to(server_version, {4, 9, 1, 0, 0, 0}));
}

TEST_F(Contact, TheVersionBlockIsReadWholeAndNothingAfterIt) {
    SocketPair pair;
    const std::string reply_bytes =
        bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 3}) +
        bytes({0, 0, 0, 4, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7});
    // A byte at a time, as a slow link delivers it, and then the start of what follows.
    std::thread peer([&] {
        for (const char byte : reply_bytes) pair.send_from_peer(std::string(1, byte));
        pair.send_from_peer("next");
    });
    const ContactReply reply = await_contact_reply(pair.ours);
    // Joining first makes sure that "next" has been sent in full, so one read can return all four
    // bytes. Fewer would mean that the reply reader took too much.
    peer.join();
    EXPECT_EQ(reply.kind, ContactReply::Kind::answered);
    EXPECT_EQ(contact_flags, 1);
    EXPECT_TRUE(version_equal_to(server_version, {4, 9, 2, 0, 0, 7}));
    char rest[8] = {};
    EXPECT_EQ(read(pair.ours, rest, sizeof rest), 4);
    EXPECT_EQ(std::string(rest, 4), "next");
}

TEST_F(Contact, APeerThatClosesEndsTheWait) {
    {
        SocketPair pair;
        pair.close_peer();
        EXPECT_EQ(await_contact_reply(pair.ours).kind, ContactReply::Kind::silent);
    }
    SocketPair pair;
    // Four of the ten bytes and then the end: a reply that breaks off is invalid, while a close
    // without a single byte counts as silent.
    pair.send_from_peer(bytes({0, 0, 0, 0}));
    pair.close_peer();
    EXPECT_EQ(await_contact_reply(pair.ours).kind, ContactReply::Kind::invalid);
}

TEST(ContactHostName, AMachineWhoseNameDoesNotResolveGivesItsPlainName) {
    // A machine name of a namespace of its own, which no name service knows.
    constexpr std::string_view unknown = "cavrune-nowhere";
    constexpr int NO_NAMESPACE = 77;
    // The name is changed in a child process with a host name namespace of its own, so the machine
    // and the other tests keep theirs. The child leaves through _exit, which skips the exit
    // handlers and buffered output copied from the parent. Its exit code separates a wrong name
    // (1) from a system that forbids the renaming (77), which skips the test.
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWUTS) != 0 || sethostname(unknown.data(), unknown.size()) != 0)
            _exit(NO_NAMESPACE);
        _exit(contact_host_name() == unknown ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NO_NAMESPACE) GTEST_SKIP() << "cannot rename the machine here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(ContactStatus, EachRefusalHasItsText) {
    EXPECT_EQ(contact_status_text(0), "");
    // Status 3 is no refusal and has no text, just like 0. Numbers without a text of their own,
    // such as 5 and 17, share a general one.
    EXPECT_EQ(contact_status_text(3), "");
    EXPECT_EQ(contact_status_text(2), "Sorry, the game is full.  Try again later.");
    EXPECT_EQ(contact_status_text(5), "Connection failed with status 5.");
    EXPECT_EQ(contact_status_text(17), "Connection failed with status 17.");
    EXPECT_TRUE(contact_status_text(1).starts_with(
        "Your client is outdated. Please get the latest one from http"));
}

TEST(ServerTiles, AnOldServerTurnsTilesOffForItsConnectionOnly) {
    // Static so that the hook can reach it without a capture. Comparing the whole list also shows
    // that the message was given once.
    static std::vector<std::string> said;
    message_hook = [](std::string_view text) { said.emplace_back(text); };
    graphic_tiles_chosen = true;
    server_version = {4, 8, 0, 0, 0, 0};
    choose_tiles_for_server();
    EXPECT_FALSE(use_graphic_tiles);
    EXPECT_TRUE(graphic_tiles_chosen) << "the player's choice stays";
    EXPECT_EQ(said,
              std::vector<std::string>{"Server doesn't support graphics. Graphics turned off."});
    server_version = {4, 9, 2, 0, 0, 0};
    choose_tiles_for_server();
    EXPECT_TRUE(use_graphic_tiles) << "the next connection draws tiles again";
}

TEST(ServerArgument, APortFollowsASingleColon) {
    struct Case {
        std::string_view argument, name;
        int port;
    };
    // "fe80::1" has two colons, so it is taken whole as an address and its last 1 is not a port.
    // game_port is set anew each time, or the 1234 of the first case would remain.
    for (const Case c :
         {Case{"game.example:1234", "game.example", 1234},
          Case{"game.example", "game.example", 18348}, Case{"fe80::1", "fe80::1", 18348}}) {
        game_port = 18348;
        take_server_argument(c.argument);
        EXPECT_EQ(server_name, c.name);
        EXPECT_EQ(game_port, c.port);
    }
}

} // namespace
