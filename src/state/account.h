// What the character overview learns of the server and the account: its kind, its limits and
// the characters already made.
#pragma once

#include <array>
#include <cstdint>

/// The overview's four words, in their order on the wire.
struct server_flags_type {
    std::uint32_t slots = 0;
    /// Bits 0 to 7 are the script globals TEMP0 to TEMP7.
    std::uint32_t temp = 0;
    std::uint32_t account = 0;
    std::uint32_t kind = 0;
};

// Bits of the account word.
inline constexpr std::uint32_t ACCOUNT_PARTY_SIDEBAR = 1 << 0;
inline constexpr std::uint32_t ACCOUNT_BIG_MAP = 1 << 1;

struct AccountState {
    server_flags_type server_flags{};
    std::uint32_t server_temp_flags = 0;
    // One byte each, set from the bits of the kind word and never cleared.
    bool server_kind_rpg = false;
    bool server_kind_fun = false;
    bool server_kind_party = false;
    bool server_kind_arcade = false;
    bool server_kind_test = false;
    /// On older servers of the IRONMAN kind: more than one character per account.
    bool server_kind_bit5 = false;
    bool iddc_slots_enabled = false;
    bool pvp_slots_enabled = false;
    bool server_kind_bit8 = false;
    bool server_kind_bit9 = false;
    /// The sidebar shows the party's members.
    bool party_sidebar = false;
    std::int32_t existing_character_count = 0;
    /// The options menu shows the account page, which the account-info packet draws again.
    bool account_page_open = false;
};
inline AccountState account_state;

inline server_flags_type& server_flags = account_state.server_flags;
inline std::uint32_t& server_temp_flags = account_state.server_temp_flags;
inline bool& server_kind_rpg = account_state.server_kind_rpg;
inline bool& server_kind_fun = account_state.server_kind_fun;
inline bool& server_kind_party = account_state.server_kind_party;
inline bool& server_kind_arcade = account_state.server_kind_arcade;
inline bool& server_kind_test = account_state.server_kind_test;
inline bool& server_kind_bit5 = account_state.server_kind_bit5;
inline bool& iddc_slots_enabled = account_state.iddc_slots_enabled;
inline bool& pvp_slots_enabled = account_state.pvp_slots_enabled;
inline bool& server_kind_bit8 = account_state.server_kind_bit8;
inline bool& server_kind_bit9 = account_state.server_kind_bit9;
inline bool& party_sidebar = account_state.party_sidebar;
inline std::int32_t& existing_character_count = account_state.existing_character_count;
inline bool& account_page_open = account_state.account_page_open;

/// The kind word's bits, lowest first.
inline constexpr std::array<bool*, 10> server_kind_flags{
    &server_kind_rpg,  &server_kind_fun,  &server_kind_party,  &server_kind_arcade,
    &server_kind_test, &server_kind_bit5, &iddc_slots_enabled, &pvp_slots_enabled,
    &server_kind_bit8, &server_kind_bit9};

inline bool server_allows_big_map() {
    return server_flags.account & ACCOUNT_BIG_MAP;
}

inline constexpr std::uint16_t ACCOUNT_NOT_VALIDATED = 0x0001;
inline constexpr std::uint16_t ACCOUNT_ADMIN = 0x0002;
inline constexpr std::uint16_t ACCOUNT_RESTRICTED = 0x0010;
inline constexpr std::uint16_t ACCOUNT_EXTRA_RESTRICTED = 0x0020;
inline constexpr std::uint16_t ACCOUNT_PRIVILEGED = 0x0040;
inline constexpr std::uint16_t ACCOUNT_EXTRA_PRIVILEGED = 0x0080;
inline constexpr std::uint16_t ACCOUNT_PVP = 0x0100;
inline constexpr std::uint16_t ACCOUNT_NO_PVP = 0x0200;
inline constexpr std::uint16_t ACCOUNT_PVP_PENALTY = 0x0400;
inline constexpr std::uint16_t ACCOUNT_PARTIALLY_SILENCED = 0x1000;
inline constexpr std::uint16_t ACCOUNT_SILENCED = 0x2000;

/// Everything above as at start-up.
inline void reset_account_state() {
    account_state = {};
}
