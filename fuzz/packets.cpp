// The packet stream after login, through every receive handler. The first three bytes pick the
// server's version, the next byte says how many key bytes follow for the prompts that packets
// open, and the rest arrives from the server.
#include "net/dispatch.h"
#include "net/sockbuf.h"
#include "state/server.h"
#include "support.h"

#include <cstdint>
#include <span>

namespace {
constexpr std::size_t VERSION_BYTES = 3;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_program();
    if (size < VERSION_BYTES) return 0;
    const std::span<const std::uint8_t> input(data, size);
    // Every layout change lies between 4.0.0.0 and 4.9.x; the extra number reaches 15.
    server_version = {4, input[0] % 10, input[1] % 10, input[2] % 16, 0, 0};
    const auto [keys, stream] = fuzz::split_by_length_byte(input.subspan(VERSION_BYTES));

    fuzz::begin_input();
    fuzz::script_keys(keys);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(stream.data());
    const std::size_t room = static_cast<std::size_t>(rbuf.size);
    Sockbuf_write(rbuf, std::span(bytes, std::min(stream.size(), room)));
    Net_dispatch_packets();
    return 0;
}
