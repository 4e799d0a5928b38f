// Reading a packet in pieces, for the packets whose length shows only as they are read.
#pragma once

#include "net/packet.h"
#include "net/sockbuf.h"

#include <cstdint>

/// Scans `rbuf` piece by piece. When a piece is not complete yet, failure() puts the read position
/// back to where the packet began, so that the whole packet is read again once the rest arrives.
class PacketReader {
public:
    template <class... Args>
    bool scan(ScanFormat<Args...> format, Args&... destinations) {
        if (result_ <= 0) return false;
        if (const int n = Packet_scan(rbuf, format, destinations...); n <= 0) result_ = n;
        return result_ > 0;
    }

    /// The handler's result once a scan has failed: 0 to wait for more, or the error.
    int failure() {
        if (result_ == 0)
            Sockbuf_rollback(rbuf, static_cast<std::int32_t>(rbuf.stream_position() - start_));
        return result_;
    }

private:
    std::int64_t start_ = rbuf.stream_position();
    int result_ = 1;
};
