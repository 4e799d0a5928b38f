#include "support/net_support.h"

#include <algorithm>
#include <stdexcept>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
LoggedTexts* current_log = nullptr;
}

SocketPair::SocketPair() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair");
    ours = ends[0];
    theirs = ends[1];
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
    theirs = -1;
}

LoggedTexts::LoggedTexts() : earlier_(message_hook) {
    current_log = this;
    message_hook = [](std::string_view text) { current_log->texts.emplace_back(text); };
}

LoggedTexts::~LoggedTexts() {
    message_hook = earlier_;
    current_log = nullptr;
}

bool LoggedTexts::contains(std::string_view text) const {
    return std::ranges::find(texts, text) != texts.end();
}
