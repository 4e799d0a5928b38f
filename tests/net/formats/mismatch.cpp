// Compiled by the build's tests once per case: case 0 must compile, every other case must not,
// since its packet format disagrees with its arguments.
#include "net/packet.h"

#include <cstdint>
#include <string>

void uses() {
    std::int32_t word = 0;
    std::int16_t half = 0;
    std::uint8_t byte = 0;
    std::string text;
#if MISMATCH == 0
    Packet_scan(rbuf, "%c%hd%d%s%S", byte, half, word, text, skip);
    Packet_pack(wbuf, "%c%hd%d%s", 1, half, word, text);
#elif MISMATCH == 1
    Packet_scan(rbuf, "%d", half);
#elif MISMATCH == 2
    Packet_scan(rbuf, "%c%d", byte);
#elif MISMATCH == 3
    Packet_pack(wbuf, "%s", word);
#elif MISMATCH == 4
    char small[40];
    Packet_scan(rbuf, "%s", small);
#elif MISMATCH == 5
    Packet_pack(wbuf, "%c %d", 1, 2);
#elif MISMATCH == 6
    Packet_pack(wbuf, "%hx", 1);
#endif
}
