// What the network tests share: a connected pair of sockets and a record of logged texts.
#pragma once

#include "common/report.h"
#include "common/scope.h"

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

/// Two connected stream sockets; both are closed at the end.
class SocketPair : Pinned {
public:
    SocketPair();
    ~SocketPair();
    int ours = -1, theirs = -1;

    void send_from_peer(std::string_view bytes) const;
    /// What has arrived at the peer so far.
    std::string received_by_peer() const;
    void close_peer();
};

/// A listening stream socket on the loopback address, at a free port; closed at the end.
class LoopbackListener : Pinned {
public:
    LoopbackListener();
    ~LoopbackListener();
    int fd = -1;
    int port = 0;
    int accept_one() const;
};

/// Every text logged while it exists.
class LoggedTexts : Pinned {
public:
    LoggedTexts();
    ~LoggedTexts();
    std::vector<std::string> texts;
    bool contains(std::string_view text) const;

private:
    decltype(message_hook) earlier_;
};

/// Bytes written as a string literal with embedded NULs.
inline std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}
