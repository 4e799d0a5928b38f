// The members of the player record that exist only because a server's scripts name them. The client
// neither reads nor writes these: each is 0 until a script stores something there.
#pragma once

#include "common/version.h"
#include "state/character_kinds.h"
#include "state/items.h"
#include "state/worldpos.h"

#include <array>
#include <cstdint>

// Supplies the base part of player_type, so both records in Players_real carry this storage beside
// the members that the client uses itself. It is plain data without methods: nothing here checks a
// value or updates one member when another changes. The option namesakes, such as use_old_target,
// are storage separate from the global variables, so setting one leaves the other as it was. The
// raw pointers start null, and no destructor frees what they point to. reset_player_state puts
// this part back to its start values together with the rest of each record.
struct hostile_type;
struct player_list_type;

// A member declared in player_type under a name already used here would compile and hide this one,
// leaving two separate values. A member that moves to player_type therefore has to leave this
// struct.
struct script_only_members {
    /// Scripts see a text member as an array of signed numbers.
    template <std::size_t size>
    using Text = std::array<std::int8_t, size>;

    // These sizes are the bounds of the arrays below, and std::array's operator[] does not check
    // them.
    static constexpr std::size_t VIEW_GRIDS = 1536, LIT_GRIDS = 529;
    static constexpr std::size_t OBJECT_KINDS = 1280, MONSTER_RACES = 1280;
    // With 256 entries, any index held in an unsigned byte is in range, since 255 is the last one.
    // The 1280-entry tables need a wider index.
    static constexpr std::size_t FEATURES = 256, TRAP_KINDS = 256;

    // Identity
    std::int32_t conn{}, id{}, dna{};
    // The elements are signed bytes, so a character code above 127 reads as negative: 200 appears
    // as -56. A text that fills all 16 elements leaves no room for a terminating zero.
    Text<16> name{}, basename{}, accountname{};
    Text<20> realname{}, hostname{};
    Text<80> addr{};
    Text<128> savefile{};
    // Has no braces of its own, like the worldpos members below. It still starts out initialised
    // because Players_real is created with empty braces, which reach down into each record.
    version_type version;
    hostile_type* hostile{};
    bool suicided{}, death{};
    std::uint8_t hitdie{};
    std::int16_t expfact{};

    // Experience, bars and load
    std::uint16_t exp_frac{}, chp_frac{}, cmp_frac{}, csane_frac{};
    std::array<std::int16_t, 100> player_hp{};
    // Points to a whole array, not to its first element, so an item is reached as (*inventory)[i]
    // once the pointer is set.
    std::array<object_type, INVEN_TOTAL>* inventory{};
    std::int32_t total_weight{};
    std::int16_t inven_cnt{}, equip_cnt{}, max_dlv{};
    worldpos recall_pos;
    std::array<std::int16_t, STAT_COUNT> stat_cur{}, stat_add{};

    // Place, view and knowledge
    std::array<std::uint8_t, 512> wild_map{};
    std::int16_t py{}, px{}, cur_hgt{}, cur_wid{};
    bool new_level_flag{};
    std::uint8_t new_level_method{}, guild{};
    std::uint16_t party{};
    std::int32_t target_who{};
    std::int16_t target_col{}, target_row{}, health_who{};
    std::int16_t view_n{}, lite_n{}, temp_n{}, target_n{};
    // Row and column are parallel arrays of equal length, so one index serves both. Each
    // coordinate is a byte and cannot exceed 255.
    std::array<std::uint8_t, VIEW_GRIDS> view_y{}, view_x{}, temp_y{}, temp_x{}, target_y{},
        target_x{};
    std::array<std::uint8_t, LIT_GRIDS> lite_y{}, lite_x{};
    std::array<std::int16_t, VIEW_GRIDS> target_idx{};
    Text<336> infofile{};
    std::uint8_t special_file_type{};
    std::array<bool, OBJECT_KINDS> obj_aware{}, obj_tried{};
    std::array<bool, TRAP_KINDS> trap_ident{};
    std::array<std::uint8_t, OBJECT_KINDS> d_attr{}, k_attr{};
    // Four bytes per entry, where the matching attr tables use one: these two arrays take 2 * 1280
    // * 4 = 10240 bytes in each of the two records.
    std::array<std::int32_t, OBJECT_KINDS> d_char{}, k_char{};
    std::array<std::uint8_t, FEATURES> f_attr{};
    std::array<std::int32_t, FEATURES> f_char{};
    std::array<std::uint8_t, MONSTER_RACES> r_attr{};
    std::array<std::int32_t, MONSTER_RACES> r_char{};
    std::array<std::int16_t, MONSTER_RACES> r_killed{}, r_mimicry{};

    // Namesakes of the client's options, which live elsewhere
    bool carry_query_flag{}, use_old_target{}, always_pickup{}, stack_force_notes{},
        stack_force_costs{}, find_ignore_stairs{}, find_ignore_doors{}, find_ignore_montraps{},
        find_cut{}, find_examine{}, disturb_move{}, disturb_near{}, disturb_panel{},
        disturb_state{}, disturb_minor{}, disturb_other{}, stack_allow_items{},
        stack_allow_devices{}, view_perma_grids{}, view_torch_grids{}, view_reduce_lite{},
        view_reduce_view{}, view_lamp_floor{}, view_lamp_walls{}, view_shade_floor{},
        view_shade_walls{}, wall_lighting{}, floor_lighting{}, easy_open{}, easy_disarm{},
        easy_disarm_montraps{}, easy_tunnel{}, clear_inscr{}, auto_inscribe{}, taciturn_messages{},
        last_words{};

    // Map panel
    std::int16_t max_panel_rows{}, max_panel_cols{}, panel_row{}, panel_col{}, panel_row_min{},
        panel_col_max{}, panel_col_min{}, panel_row_max{}, panel_row_prt{}, panel_col_prt{},
        panel_row_old{}, panel_col_old{};

    // Death and property
    Text<80> died_from{}, died_from_list{};
    std::int16_t died_from_depth{};
    worldpos own1, own2;
    std::uint16_t retire_timer{}, noscore{};

    // The command in progress
    std::int16_t command_rep{}, running{}, energy_use{};
    std::uint8_t last_dir{}, find_current{}, find_prevdir{};
    bool find_openarea{}, find_breakright{}, find_breakleft{}, resting{};
    std::int32_t look_index{}, current_char{}, current_sell_price{}, store_num{};
    // Zero is the start value, so it cannot by itself tell a stored 0 from a member that was never
    // set.
    std::int16_t current_spell{}, current_mind{}, current_rod{}, current_activation{},
        current_enchant_h{}, current_enchant_d{}, current_enchant_a{}, current_identify{},
        current_star_identify{}, current_recharge{}, current_artifact{}, current_curse{},
        current_selling{}, current_sell_amt{};
    // Copying a record copies only this address, so both copies then refer to the same object.
    object_type* current_telekinesis{};

    // Timed effects
    std::int16_t fast{}, slow{}, paralyzed{}, afraid{}, poisoned{}, diseased{}, cut{}, protevil{},
        zeal{}, zeal_power{}, martyr_timeout{}, invuln{}, hero{}, shero{}, fury{}, shield{},
        blessed{}, tim_invis{}, tim_wraith{}, tim_meditation{}, tim_invisibility{},
        tim_invis_power{}, tim_traps{}, tim_manashield{}, tim_mimic{}, tim_mimic_what{},
        ammo_brand{}, ammo_brand_d{}, prob_travel{}, st_anchor{}, tim_esp{}, adrenaline{},
        biofeedback{}, auto_tunnel{}, body_monster{}, word_recall{}, energy{}, food{}, old_lite{},
        old_view{}, old_food_aux{};
    bool wraith_in_wall{};
    std::uint16_t ammo_brand_t{};
    // nimbus_t and nimbus_d are bytes here, while nimbus itself is a 16-bit member of player_type.
    std::uint8_t nimbus_t{}, nimbus_d{}, confusing{}, stunning{}, searching{};

    // Encumbrance
    bool cumber_armor{}, cumber_glove{}, heavy_wield{}, heavy_shield{}, heavy_shoot{},
        awkward_wield{}, heavy_tool{};

    // Work masks
    std::int16_t cur_lite{};
    // Signed, unlike the window mask in player_type: with only the top bit set, these read as
    // -2147483648.
    std::int32_t notice{}, update{}, redraw{}, redraw2{};

    // Resistances and abilities
    bool immune_acid{}, immune_elec{}, immune_fire{}, immune_cold{}, immune_poison{},
        immune_water{};
    std::int16_t reduc_fire{}, reduc_elec{}, reduc_acid{}, reduc_cold{}, invis{};
    // A bool keeps no amount: storing 25 leaves true, which reads back as 1. The 16-bit members
    // above keep the number.
    bool resist_acid{}, resist_elec{}, resist_fire{}, resist_cold{}, resist_pois{}, resist_conf{},
        resist_sound{}, resist_lite{}, resist_dark{}, resist_chaos{}, resist_disen{},
        resist_shard{}, resist_nexus{}, resist_blind{}, resist_neth{}, resist_fear{}, resist_time{},
        resist_mana{}, resist_water{};
    bool sustain_str{}, sustain_int{}, sustain_wis{}, sustain_dex{}, sustain_con{}, sustain_chr{};
    bool aggravate{}, teleport{}, feather_fall{}, lite{}, free_act{}, see_inv{}, regenerate{},
        hold_life{}, slow_digest{}, blessed_weapon{}, xtra_might{}, impact{}, auto_id{};
    std::int32_t telepathy{};

    // Combat
    std::int16_t to_h{}, to_d{}, to_a{}, ac{}, skill_tht{}, skill_dig{}, pspeed{};
    std::uint8_t tval_xtra{}, tval_ammo{};

    // Body and links
    bool body_changed{}, anti_magic{}, black_breath{};
    // The type is only declared in this header, so code that follows the pointer needs the full
    // definition.
    player_list_type* blood_bond{};
    std::int32_t esp_link{}, limit_spells{};
    std::uint8_t esp_link_type{}, drain_exp{};
    std::uint16_t esp_link_flags{}, esp_link_end{};
};
