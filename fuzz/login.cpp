// The server's replies from the contact exchange to the play reply, through the real socket
// code. The first byte says how many key bytes follow for the character overview and a new
// character's choices; the rest is all that the server sends, after which it closes.
#include "client/contact.h"
#include "client/creation.h"
#include "common/report.h"
#include "net/connection.h"
#include "state/birth.h"
#include "state/session.h"
#include "support.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// What Net_login answers for a character that is yet to be made.
constexpr int NEW_CHARACTER = 3;
constexpr int CONNECT_WAIT_MS = 1000;

/// A listening socket on the loopback interface, made once.
int listener() {
    static const int sock = [] {
        const int s = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(s, 4) != 0)
            std::abort();
        return s;
    }();
    return sock;
}

/// A connected pair: the client's end, and the server's, which has sent `reply` and closed its
/// sending side.
std::pair<int, int> connection_that_sent(std::string_view reply) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(listener(), reinterpret_cast<sockaddr*>(&address), &length);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    // The client's timers may interrupt the connect, which then goes on by itself.
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        pollfd connected{client, POLLOUT, 0};
        if (errno != EINTR || poll(&connected, 1, CONNECT_WAIT_MS) != 1) {
            std::perror("connect");
            std::abort();
        }
    }
    const int server = accept(listener(), nullptr, nullptr);
    if (server < 0) std::abort();
    // Closed with a reset, so that thousands of connections a second leave no ports waiting.
    const linger reset{1, 0};
    for (const int end : {client, server})
        setsockopt(end, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    fcntl(server, F_SETFL, O_NONBLOCK);
    while (!reply.empty()) {
        const ssize_t sent = send(server, reply.data(), reply.size(), MSG_NOSIGNAL);
        if (sent <= 0) break;
        reply.remove_prefix(static_cast<std::size_t>(sent));
    }
    shutdown(server, SHUT_WR);
    return {client, server};
}

/// The login steps as the start-up takes them, each only after the one before succeeded.
void log_in(int sock) {
    const ContactReply reply = await_contact_reply(sock);
    if (reply.kind != ContactReply::Kind::answered || !contact_status_text(reply.status).empty()) {
        close(sock);
        return;
    }
    if (Net_init(sock) == -1 || Net_verify("PLAYER", account_name, "secret") == -1 ||
        Net_setup() == -1) {
        Net_close();
        return;
    }
    const int status = Net_login();
    if (!quit_requested && status == NEW_CHARACTER) create_character();
    if (!quit_requested) Net_start(birth_choices.sex, birth_choices.race, birth_choices.pclass);
    Net_close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    const auto [keys, reply] = fuzz::split_by_length_byte({data, size});
    fuzz::begin_input();
    client_state = ClientState::logging_in;
    account_name = "Tester";
    character_name = "Alf";
    birth_choices = {};
    fuzz::script_keys(keys);

    const auto [client, server] = connection_that_sent(reply);
    log_in(client);
    close(server);
    return 0;
}
