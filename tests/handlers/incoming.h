// Feeding packets to the receive handlers as the server's bytes would arrive, and writing those
// bytes by hand in the wire's layout.
#pragma once

#include "common/report.h"
#include "common/scope.h"
#include "common/version.h"
#include "handlers/receive.h"
#include "net/connection.h"
#include "net/dispatch.h"
#include "net/sockbuf.h"
#include "state/server.h"
#include "support/test_terminal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

/// Big-endian integers and NUL-ended texts, as the server writes them.
class Bytes {
public:
    Bytes& c(int v) { return put(v, 1); }
    Bytes& h(int v) { return put(v, 2); }
    Bytes& d(std::int64_t v) { return put(v, 4); }
    Bytes& s(std::string_view text) {
        bytes_ += text;
        bytes_ += '\0';
        return *this;
    }
    Bytes& raw(std::string_view more) {
        bytes_ += more;
        return *this;
    }
    const std::string& str() const { return bytes_; }
    operator std::string_view() const { return bytes_; }

private:
    Bytes& put(std::int64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) bytes_ += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    std::string bytes_;
};

/// The connection's buffers without a socket, and the handler table installed, for a server of
/// the version given.
class Incoming : Pinned {
public:
    explicit Incoming(version_type version = {4, 9, 2, 0, 0, 0}) {
        server_version = version;
        for (Sockbuf* buffer : {&rbuf, &wbuf, &qbuf})
            if (Sockbuf_init(*buffer, -1, NET_BUFFER_SIZE, SOCKBUF_READ | SOCKBUF_WRITE) != 0)
                throw std::runtime_error("no buffer");
        receive_handler_rows = receive_handler_table();
        install_receive_handlers();
        forget_refused_bytes();
    }
    ~Incoming() {
        for (Sockbuf* buffer : {&rbuf, &wbuf, &qbuf}) Sockbuf_cleanup(*buffer);
    }

    /// Appends the bytes to what has arrived and dispatches.
    int feed(std::string_view bytes) {
        // As a socket read does: what was read makes room first, and what belongs to a packet
        // refused by its length is dropped as it arrives.
        Sockbuf_advance(rbuf, rbuf.ptr);
        const std::int32_t held = rbuf.len;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        if (Sockbuf_write(rbuf, std::span(data, bytes.size())) != std::ssize(bytes))
            throw std::runtime_error("no room");
        drop_refused_bytes(held);
        return Net_dispatch_packets();
    }
    /// Bytes that wait for the rest of their packet.
    std::size_t waiting() const { return rbuf.unread().size(); }
    /// What the handlers packed for the server.
    std::string sent() const {
        return std::string(reinterpret_cast<const char*>(wbuf.buf.get()),
                           static_cast<std::size_t>(wbuf.len));
    }
    /// What the handlers packed since the last call.
    std::string take_sent() {
        std::string s = sent();
        Sockbuf_clear(wbuf);
        return s;
    }
    /// What was sent since the last call is what these senders write.
    void expect_sent(const std::function<void()>& send) {
        const std::string got = take_sent();
        send();
        EXPECT_EQ(got, take_sent());
    }
};

/// A test terminal and a connection in play: for the handlers that open prompts and screens.
class InPlay : public ::testing::Test {
protected:
    TestTerminal t;
    Incoming in;
    void SetUp() override {
        net_connected = true;
        client_state = ClientState::playing;
    }
};
