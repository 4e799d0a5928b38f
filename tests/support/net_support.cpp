/*
 * Provides real sockets within one process, and a recorder for the texts that pass through
 * message_hook. In a SocketPair, theirs is the end that send_from_peer() and received_by_peer()
 * work on. Setup that fails throws, so a test does not go on with a bad descriptor.
 */
#include "support/net_support.h"

#include <algorithm>
#include <stdexcept>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
LoggedTexts* current_log = nullptr;
}

LoopbackListener::LoopbackListener() : fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 4) != 0)
        throw std::runtime_error("no listener");
    // The port was left 0, so the system picked a free one at bind(); this asks which.
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
}

LoopbackListener::~LoopbackListener() {
    close(fd);
}

int LoopbackListener::accept_one() const {
    return accept(fd, nullptr, nullptr);
}

SocketPair::SocketPair() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair");
    ours = ends[0];
    theirs = ends[1];
    // Lets received_by_peer() stop when nothing is waiting; a blocking read would hang while ours
    // stays open.
    fcntl(theirs, F_SETFL, O_NONBLOCK);
}

SocketPair::~SocketPair() {
    close(ours);
    if (theirs >= 0) close(theirs);
}

void SocketPair::send_from_peer(std::string_view data) const {
    if (write(theirs, data.data(), data.size()) != static_cast<ssize_t>(data.size()))
        throw std::runtime_error("short write");
}

std::string SocketPair::received_by_peer() const {
    std::string all;
    char chunk[4096];
    for (ssize_t n; (n = read(theirs, chunk, sizeof chunk)) > 0;) all.append(chunk, n);
    return all;
}

void SocketPair::close_peer() {
    close(theirs);
    // Tells the destructor that this end is closed, so that it does not close the same number
    // twice.
    theirs = -1;
}

LoggedTexts::LoggedTexts() : earlier_(message_hook) {
    current_log = this;
    // A lambda without captures reaches its object through current_log, so only one recorder can
    // be in use at a time.
    message_hook = [](std::string_view text) { current_log->texts.emplace_back(text); };
}

LoggedTexts::~LoggedTexts() {
    message_hook = earlier_;
    current_log = nullptr;
}

bool LoggedTexts::contains(std::string_view text) const {
    return std::ranges::find(texts, text) != texts.end();
}
