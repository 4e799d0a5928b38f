/*
 * Runs the trait step of character creation. choose_trait finds the entries of trait_table open to
 * the chosen race, shows them in a grid and stores the pick in the shared birth_choices; with
 * nothing to choose, the step passes without a question. The race bit must be worked out before
 * the entries are tested, because doing so may alter trait_table itself.
 */
#include "client/creation_screen.h"

#include "common/checked.h"
#include "common/random.h"
#include "common/report.h"
#include "common/term.h"
#include "net/connection.h"
#include "net/send.h"
#include "state/account.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/session.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/macros.h"
#include "ui/messages.h"
#include "ui/pref_file.h"
#include "ui/prompts.h"
#include "ui/screenshot.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array TRAIT_COLUMNS{2, 27, 52};
constexpr int TRAITS_PER_ROW = 3;
constexpr int MAIA_BIT = RACE_MAIA;

// race_choice holds one bit per race: 5 (binary 101) offers the trait to races 0 and 2. The range
// test comes first because a shift by a negative count or past the width is undefined.
bool offers(const trait_info& trait, int race_bit) {
    return race_bit >= 0 && race_bit < 32 && (trait.race_choice >> race_bit & 1) != 0;
}

/// A player-versus-player character of the Maia race takes its traits from its own table.
int race_bit_for_traits() {
    birth_choices_type& b = birth_choices;
    const auto sex = static_cast<std::uint16_t>(b.sex);
    if ((sex & (MODE_PVP | MODE_SPECIAL_PVP)) == 0 || b.race != RACE_MAIA) return b.race;
    // This edits the shared table, and nothing here undoes it. Clearing entry 0 matters as much as
    // setting the two bits: choose_trait skips the question when trait 0 is offered to the race.
    if (server_kind_bit9 && trait_table.size() > TRAIT_CORRUPTED) {
        trait_table[TRAIT_ENLIGHTENED].race_choice |= 1u << MAIA_BIT;
        trait_table[TRAIT_CORRUPTED].race_choice |= 1u << MAIA_BIT;
        trait_table[0].race_choice = 0;
    }
    return MAIA_BIT;
}

} // namespace

std::string_view trait_name(int number) {
    const trait_info* entry = element_at(trait_table, number);
    return entry ? std::string_view(entry->name) : std::string_view();
}

void show_previous_trait() {
    const birth_choices_type& b = birth_choices;
    // Erased first, so the row stays blank when no usable earlier trait is known; trait 0 counts
    // as none.
    Term_erase(0, TRAIT_ROW, DESCRIPTION_COL - 2);
    if (b.previous_known && b.previous_trait > 0 && is_index_of(trait_table, b.previous_trait)) {
        put_text(TRAIT_ROW, SUMMARY_COL, TERM_WHITE, "Trait :");
        put_text(TRAIT_ROW, CHOICE_COL, TERM_SLATE, trait_name(b.previous_trait));
    }
}

bool choose_trait() {
    birth_choices_type& b = birth_choices;
    // The early returns below count as success and leave -1 in place; 0 replaces it once the
    // question is really asked.
    b.trait = -1;
    if (server_setup.trait_count <= 1 || trait_table.empty()) return true;

    const int race_bit = race_bit_for_traits();
    std::vector<int> offered;
    for (int t = 1; t < static_cast<int>(trait_table.size()); ++t)
        if (offers(trait_table[t], race_bit)) offered.push_back(t);
    if (offered.empty() || offers(trait_table[0], race_bit)) return true;

    show_previous_trait();
    put_text(TRAIT_ROW, SUMMARY_COL, TERM_WHITE, "Trait :");
    erase_rows(18, 23, 1);
    b.trait = 0;

    ChoiceGrid grid{{}, {}, TRAITS_PER_ROW, {TRAIT_COLUMNS.begin(), TRAIT_COLUMNS.end()}, 0};
    for (const int t : offered) {
        grid.names.emplace_back(trait_name(t));
        grid.allowed.push_back(true);
    }
    // e is the index of the last grid row, so the grid ends on row 22 with the prompt just above
    // its first row. Seven traits give e = 2, grid rows 20 to 22 and prompt row 19.
    const int e = (grid.size() - 1) / TRAITS_PER_ROW;
    grid.first_row = 22 - e;
    const int prompt_row = 21 - e;
    // Turns the earlier trait's table number into its place in offered: with 3, 5 and 8 offered, a
    // previous 5 gives 1. The result is -1 when it is unknown or not open to this race.
    const auto index_of_previous = [&] {
        const auto at = std::ranges::find(offered, b.previous_trait);
        const bool valid =
            b.previous_known && b.previous_trait > 0 && is_index_of(trait_table, b.previous_trait);
        return valid && at != offered.end() ? static_cast<int>(at - offered.begin()) : -1;
    };

    for (;;) {
        draw_side_column();
        grid.draw();
        show_description(trait_descriptions, offered[grid.highlighted]);
        show_prompt_line(prompt_row, b.previous_known
                                         ? "Choose trait (* random, " REINCARNATE_KEYS
                                           " reincarnate, Q quit, BACKSPACE back, ? guide):"
                                         : "Choose trait (* for random, Q to quit, BACKSPACE to go "
                                           "back, 2/4/6/8, ? guide):");
        const Key key = creation_key();
        PhaseEnd end = PhaseEnd::next;
        // A handled key either ends the step or, with end still at next, only leads to a redraw.
        // Quit and back both return false with b.trait at 0.
        if (common_phase_key(key, "traits", end)) {
            if (end == PhaseEnd::quit) return false;
            if (end == PhaseEnd::back) {
                blank_description_area();
                clear_rows_from(prompt_row);
                show_previous_trait();
                return false;
            }
            continue;
        }
        if (grid.navigate(key)) continue;
        int pick = -1;
        if (key == '*') {
            pick = rand_below(grid.size());
        } else if (key == '#') {
            pick = index_of_previous();
            if (pick < 0) {
                refuse_previous(true);
                continue;
            }
        } else {
            pick = grid.picked_by(key);
        }
        if (pick < 0) {
            sound_bell();
            continue;
        }
        b.trait = static_cast<std::int16_t>(offered[pick]);
        blank_description_area();
        Term_erase(0, TRAIT_ROW, DESCRIPTION_COL - 2);
        put_text(TRAIT_ROW, SUMMARY_COL, TERM_WHITE, "Trait :");
        put_text(TRAIT_ROW, CHOICE_COL, TERM_L_BLUE, trait_name(b.trait));
        clear_rows_from(prompt_row);
        return true;
    }
}
