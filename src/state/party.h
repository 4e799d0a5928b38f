// The character's party and guild as the server reports them, and the guild's settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

/// An empty name means none.
struct party_info_type {
    std::string name, mode, owner;
};

inline constexpr std::uint8_t PARTY_IRON_TEAM = 1;

inline constexpr std::int32_t GUILD_AUTO_READD = 1 << 2;
inline constexpr std::int32_t GUILD_ADDERS = 1 << 3;
inline constexpr int MAX_GUILD_ADDERS = 5;
inline constexpr std::size_t MAX_ADDER_NAME = 19;

struct PartyState {
    party_info_type party_info{};
    party_info_type guild_info{};
    /// 1 for an iron team, 3 for an iron team whose name begins with a colour code, else 0.
    std::uint8_t party_kind = 0;
    // The guild's settings.
    bool guild_is_master = false;
    std::int32_t guild_flags = 0;
    std::int16_t guild_minlev = 0;
    /// x is -1 when the guild owns no hall.
    std::int32_t guild_hall_x = -1, guild_hall_y = 0;
    std::string guild_hall_area{};
    std::array<std::string, MAX_GUILD_ADDERS> guild_adders{};
    /// Set by the party and guild menu while it runs, and while it shows the guild's settings.
    bool party_menu_open = false;
    bool guild_config_open = false;
    /// The account's flags, for the account screen.
    std::int16_t account_flags = 0;
    bool account_flags_known = false;
};
inline PartyState party_state;

inline party_info_type& party_info = party_state.party_info;
inline party_info_type& guild_info = party_state.guild_info;
inline std::uint8_t& party_kind = party_state.party_kind;
inline bool& guild_is_master = party_state.guild_is_master;
inline std::int32_t& guild_flags = party_state.guild_flags;
inline std::int16_t& guild_minlev = party_state.guild_minlev;
inline std::int32_t& guild_hall_x = party_state.guild_hall_x;
inline std::int32_t& guild_hall_y = party_state.guild_hall_y;
inline std::string& guild_hall_area = party_state.guild_hall_area;
inline std::array<std::string, MAX_GUILD_ADDERS>& guild_adders = party_state.guild_adders;
inline bool& party_menu_open = party_state.party_menu_open;
inline bool& guild_config_open = party_state.guild_config_open;
inline std::int16_t& account_flags = party_state.account_flags;
inline bool& account_flags_known = party_state.account_flags_known;

/// Whether the menu's main page is the one on the screen, for the packets that redraw its rows.
inline bool party_main_page_shown() {
    return party_menu_open && !guild_config_open;
}

/// Everything above as at start-up.
inline void reset_party_state() {
    party_state = {};
}
