// The player's party and guild as the server last described them. An empty name means none.
#pragma once

#include <cstdint>
#include <string>

struct GroupInfo {
    std::string name, mode, owner;
};

inline GroupInfo party_info;
inline GroupInfo guild_info;

/// What kind of party it is: 1 for an Iron Team, 3 for one whose name starts with a colour code.
inline std::uint8_t party_kind = 0;
