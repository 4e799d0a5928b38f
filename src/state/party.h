// The character's party and guild as the server reports them, and the guild's settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

/// An empty name means none.
struct party_info_type {
    std::string name, mode, owner;
};
inline party_info_type party_info;
inline party_info_type guild_info;

/// 1 for an iron team, 3 for an iron team whose name begins with a colour code, else 0.
inline std::uint8_t party_kind = 0;
inline constexpr std::uint8_t PARTY_IRON_TEAM = 1;

// The guild's settings.
inline bool guild_is_master = false;
inline std::int32_t guild_flags = 0;
inline constexpr std::int32_t GUILD_AUTO_READD = 1 << 2;
inline constexpr std::int32_t GUILD_ADDERS = 1 << 3;
inline std::int16_t guild_minlev = 0;
/// x is -1 when the guild owns no hall.
inline std::int32_t guild_hall_x = -1, guild_hall_y = 0;
inline std::string guild_hall_area;
inline constexpr int MAX_GUILD_ADDERS = 5;
inline constexpr std::size_t MAX_ADDER_NAME = 19;
inline std::array<std::string, MAX_GUILD_ADDERS> guild_adders;

/// Set by the party and guild menu while it runs, and while it shows the guild's settings.
inline bool party_menu_open = false;
inline bool guild_config_open = false;
/// Whether the menu's main page is the one on the screen, for the packets that redraw its rows.
inline bool party_main_page_shown() {
    return party_menu_open && !guild_config_open;
}

/// The account's flags, for the account screen.
inline std::int16_t account_flags = 0;
inline bool account_flags_known = false;
