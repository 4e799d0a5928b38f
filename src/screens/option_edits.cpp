#include "screens/option_edits.h"

#include "common/paths.h"
#include "common/term.h"
#include "screens/sidebar.h"
#include "state/character_status.h"
#include "state/options.h"
#include "state/player.h"
#include "state/session.h"
#include "state/status_display.h"
#include "state/windows.h"
#include "ui/pref_file.h"

namespace {

enum SnapshotSlot {
    SNAP_LOAD_FORM_MACROS,
    SNAP_COLOURIZE_BIGNUM,
    SNAP_EQUIP_SET_COLOUR,
    SNAP_EQUIP_TEXT_COLOUR,
    SNAP_ST_BAR,
    SNAP_MP_BAR,
    SNAP_HP_BAR,
    SNAP_SOLID_WALLS,
    SNAP_EXP_BAR,
    SNAP_EXP_NEED,
};

constexpr std::array<const bool*, SNAPSHOT_OPTIONS> snapshot_options{
    &load_form_macros, &colourize_bignum, &equip_set_colour,     &equip_text_colour, &st_bar,
    &mp_bar,           &hp_bar,           &font_map_solid_walls, &exp_bar,           &exp_need,
};

constexpr std::string_view OWN_FORM = "Player";

bool changed(SnapshotSlot slot) {
    return option_snapshot[slot] != static_cast<std::uint8_t>(*snapshot_options[slot]);
}

/// Takes the option into the field's bar mode when it changed.
void follow_bar_option(SnapshotSlot slot, PoolField& field) {
    if (changed(slot)) field.bar = *snapshot_options[slot];
}

} // namespace

void options_snapshot_or_apply(bool take) {
    if (!take) {
        apply_option_edits();
        return;
    }
    for (int i = 0; i < SNAPSHOT_OPTIONS; ++i) option_snapshot[i] = *snapshot_options[i];
}

void apply_option_edits() {
    const DrawUnderMenu under_menu;
    if (changed(SNAP_EXP_NEED) || changed(SNAP_EXP_BAR) || changed(SNAP_SOLID_WALLS))
        show_level_exp();
    if (changed(SNAP_SOLID_WALLS) || changed(SNAP_HP_BAR) || changed(SNAP_MP_BAR) ||
        changed(SNAP_ST_BAR)) {
        follow_bar_option(SNAP_HP_BAR, hp_field_last);
        follow_bar_option(SNAP_MP_BAR, mp_field_last);
        follow_bar_option(SNAP_ST_BAR, st_field_last);
        show_hp(hp_field_last.max, hp_field_last.cur, hp_field_last.bar, hp_field_last.highlight);
        show_mana(mp_field_last.max, mp_field_last.cur, mp_field_last.bar);
        show_stamina(st_field_last.max, st_field_last.cur, st_field_last.bar);
    }
    if (changed(SNAP_EQUIP_TEXT_COLOUR) || changed(SNAP_EQUIP_SET_COLOUR))
        player_ptr->window |= PW_EQUIP;
    if (changed(SNAP_COLOURIZE_BIGNUM)) {
        show_gold(player_ptr->au);
        show_level_exp();
    }
    if (!option_snapshot[SNAP_LOAD_FORM_MACROS] && load_form_macros)
        process_prf_file(form_pref_file_name());
}

std::string form_pref_file_name() {
    const std::string& form = char_texts.body_name;
    if (form == OWN_FORM) return plain_file_name(character_name) + ".prf";
    return plain_file_name(character_name) + '^' + plain_file_name(form) + ".prf";
}
