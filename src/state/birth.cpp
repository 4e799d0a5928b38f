/*
 * Names a mode word by its first matching test, so combinations come before their single bits.
 */
#include "state/birth.h"

std::string_view mode_name(std::uint16_t mode) {
    const auto has = [mode](std::uint16_t bits) { return (mode & bits) == bits; };
    // 0x6 would otherwise read as Hard.
    if (has(MODE_HARD | MODE_NO_GHOST)) return "Hellish";
    if (has(MODE_HARD)) return "Hard";
    if (has(MODE_SOLOIST | MODE_NO_GHOST)) return "Soloist";
    if (has(MODE_NO_GHOST)) return "No Ghost";
    if (has(MODE_EVERLASTING)) return "Everlasting";
    if (has(MODE_PVP)) return "PvP";
    return "Normal";
}
