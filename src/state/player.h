// The client's picture of the player's character. Packets fill it, screens read it, and scripts see
// it under the same names, so a member's width is part of the script contract.
#pragma once

#include "common/version.h"
#include "state/character_kinds.h"
#include "state/items.h"
#include "state/script_player.h"
#include "state/skill_numbers.h"
#include "state/worldpos.h"

#include <array>
#include <cstdint>
#include <string>

/// The player's standing in one skill.
struct skill_player {
    std::int32_t value{};
    std::uint16_t mod{};
    bool dev{}; ///< Its branch of the skill tree is unfolded.
    std::int32_t flags1{};
};

using StatArray = std::array<std::int16_t, STAT_COUNT>;

inline constexpr int PY_FOOD_FULL = 10000;
inline constexpr int PY_FOOD_MAX = 15000;

struct player_type : script_only_members {
    /// The setup tables' entries are looked up by these through a checked accessor: a server may
    /// send an index beyond its own tables.
    std::uint8_t prace{}, pclass{}, ptrait{}, male{};
    std::uint16_t mode{};
    std::int16_t ghost{}, fruit_bat{};
    std::int8_t lives{}; ///< -1 when the server does not say.
    std::uint16_t total_winner{};
    worldpos wpos;

    std::int32_t au{}, max_exp{}, exp{};
    std::int16_t lev{};
    std::int16_t max_plv{}; ///< The highest level ever reached.
    std::int16_t mhp{}, chp{}, mmp{}, cmp{}, msane{}, csane{};

    StatArray stat_max{}, stat_use{}, stat_top{}, stat_tmp{}, stat_ind{};
    std::array<skill_player, MAX_SKILLS> s_info{};
    std::int16_t skill_points{};
    std::array<std::int32_t, 4> innate_spells{}; ///< The powers of a monster form, a bit each.

    std::int16_t blind{}, confused{}, image{}, stun{}, martyr{}, tim_infra{}, nimbus{};
    std::int16_t oppose_acid{}, oppose_elec{}, oppose_fire{}, oppose_cold{}, oppose_pois{};
    bool icky_wield{};

    std::int16_t dis_to_h{}, dis_to_d{}, dis_to_a{}, dis_ac{};
    std::int16_t see_infra{}; ///< In tens of feet.
    std::int16_t skill_dis{}, skill_dev{}, skill_sav{}, skill_stl{};
    std::int16_t skill_srh{}, skill_fos{}, skill_thn{}, skill_thb{};
    std::int16_t num_blow{}, num_fire{}, num_spell{};

    /// The PW_ bits of the window contents that are to be drawn again.
    std::uint32_t window{};

    // Scripts do not see the rest.

    std::int16_t age{}, height{}, body_weight{}, social_class{};
    std::array<std::string, 4> history;
    std::int16_t max_lev{}; ///< The level that the experience would give without drain.
    std::int16_t mst{}, cst{};
    std::int32_t balance{};
    /// A value above 5000 carries a marker of 10000, which the character sheet shows as a colour.
    std::int16_t to_h_melee{}, to_d_melee{}, to_h_ranged{}, to_d_ranged{};
    std::int16_t blows_extra{};
    std::int32_t melee_techniques{}, ranged_techniques{};
    std::int32_t echo_value{};
    bool afk{}, admin_wiz{}, admin_dm{};

    bool is_admin() const { return admin_wiz || admin_dm; }
};

struct PlayerState {
    /// Scripts index two records, and the second is the client's own. Neither is ever cleared:
    /// after a relogin each member keeps its value until a packet replaces it.
    std::array<player_type, 2> Players_real{};
};
inline PlayerState player_state;

inline std::array<player_type, 2>& Players_real = player_state.Players_real;
inline player_type* const player_ptr = &Players_real[1];
/// For code that picks a record by number: it always picks the second.
inline const std::array<player_type*, 2> player_table{&Players_real[0], &Players_real[1]};

/// Everything above as at start-up.
inline void reset_player_state() {
    player_state = {};
}
