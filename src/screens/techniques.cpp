// Melee and ranged techniques, stances, breath elements, runecraft and aimed actions: each a small
// question that ends in one activation packet or none.

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/send.h"
#include "screens/activations.h"
#include "screens/list_prompt.h"
#include "script/script_calls.h"
#include "state/message_log.h"
#include "state/options.h"
#include "state/player.h"
#include "state/technique_names.h"
#include "ui/key_reader.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <array>
#include <string>
#include <vector>

namespace {

// The value goes out as the first argument of Send_activate_skill, so the numbers belong to the
// packet and cannot be renumbered here alone.
enum Action {
    ACTION_MELEE_TECHNIQUE = 5,
    ACTION_RANGED_TECHNIQUE = 6,
    ACTION_RUNECRAFT = 12,
    ACTION_STANCE = 13,
    ACTION_AIMED = 18,
    ACTION_BREATH = 19
};
constexpr int LIST_COLUMN = 20, MIRROR_COLUMN = 19;
constexpr int TECHNIQUES = TECHNIQUE_BITS;
/// Traits that may switch breath elements; the second has the long list.
constexpr int TRAIT_BREATH = 6, TRAIT_BREATH_MANY = 13;

// Gives the numbers of the set bits in rising order. A place in the result is the letter in the
// list, so a mask of 20 (bits 2 and 4) gives {2, 4}: 'a' stands for technique 2 and 'b' for 4.
std::vector<int> known_techniques(std::int32_t mask) {
    std::vector<int> known;
    for (int i = 0; i < TECHNIQUES; ++i)
        if (static_cast<std::uint32_t>(mask) & (1u << i)) known.push_back(i);
    return known;
}

void print_techniques(std::int32_t mask, const std::array<std::string_view, TECHNIQUES>& names) {
    Term_erase(LIST_COLUMN, 1);
    put_text("Name", 1, 24);
    const std::vector<int> known = known_techniques(mask);
    const int k = static_cast<int>(known.size());
    for (int i = 0; i < k; ++i)
        prt(format_str(" %c) %s", static_cast<char>('a' + i),
                       names[static_cast<std::size_t>(known[i])]),
            2 + i, LIST_COLUMN);
    // Blanks the row under the last entry. With three techniques the entries fill rows 2 to 4, row
    // 5 is erased and save_mirror_row becomes 6.
    Term_erase(LIST_COLUMN, k + 2);
    save_mirror_row = k + 3;
    save_mirror_col = MIRROR_COLUMN;
}

// Asks until a known technique is chosen or the player gives up. On true, technique is a bit
// number of the mask and an index into names, not the place in the list; on false it is -1.
bool get_technique(int& technique, std::int32_t mask,
                   const std::array<std::string_view, TECHNIQUES>& names, void (*draw)(),
                   std::string_view initial) {
    technique = -2;
    const std::vector<int> known = known_techniques(mask);
    const int k = static_cast<int>(known.size());
    technique = -1;
    const std::string question =
        k ? format_str("(Techniques %c-%c, *=List, @=Name, ESC=exit) use which technique? ", 'a',
                       static_cast<char>('a' + k - 1))
          : std::string("No techniques available - ESC=exit");
    ListPrompt list(draw, true);
    for (;;) {
        const Key key = list.ask(question);
        if (key == ESCAPE) return false;
        if (key >= 'a' && key - 'a' < k) {
            technique = known[static_cast<std::size_t>(key - 'a')];
            return true;
        }
        if (key == '@') {
            std::string answer(initial);
            if (!prompt_string("Technique? ", answer, 79)) return false;
            for (int t : known)
                if (equals_nocase(names[static_cast<std::size_t>(t)], answer)) {
                    technique = t;
                    return true;
                }
        }
        sound_bell();
    }
}

// Counts the choices, with Check and None among them: seven reach from 'a' to 'g', thirteen to
// 'm'. Any other trait also gets 7, so do_breath_element_switch tests the trait first.
int breath_count() {
    return player_ptr->ptrait == TRAIT_BREATH_MANY ? 13 : 7;
}

/// The element that a typed name gives, or -1.
int breath_by_name(std::string_view answer) {
    struct Word {
        std::string_view text;
        int element;
    };
    // "Check" and "Chaos" share their first letters: an answer with "Ch" but not "Cha" is Check,
    // element 0, while "Chaos" goes on to the table and gives 11.
    if (contains_nocase(answer, "Ch") && !contains_nocase(answer, "Cha")) return 0;
    // The first word found anywhere in the answer wins, so order matters: "Poison" holds both "Po"
    // and "So" and gives 6 because "Po" stands earlier.
    constexpr Word words[] = {{"No", 1}, {"Li", 2}, {"Fr", 3}, {"Fi", 4},  {"Ac", 5},   {"Po", 6},
                              {"Co", 7}, {"In", 8}, {"So", 9}, {"Sh", 10}, {"Cha", 11}, {"Di", 12}};
    for (const Word& w : words)
        if (contains_nocase(answer, w.text)) return w.element;
    return -1;
}

// Kept outside do_runecraft because print_runecraft is handed to ListPrompt as a function without
// parameters and has to find the mask by itself.
struct TechniquesState {
    int runecraft_mask = 0;
};
TechniquesState techniques_state;
auto& runecraft_mask = techniques_state.runecraft_mask;
void print_runecraft() {
    // The list function's third number is not the client's to choose: it is given 0.
    exec_lua(format_str("return rcraft_prt(%d, %d, %d)", runecraft_mask, 0, 0));
}

} // namespace

void print_melee_techniques() {
    print_techniques(player_ptr->melee_techniques, melee_technique_names);
}
void print_ranged_techniques() {
    print_techniques(player_ptr->ranged_techniques, ranged_technique_names);
}

bool get_melee_technique(int& technique) {
    return get_technique(technique, player_ptr->melee_techniques, melee_technique_names,
                         print_melee_techniques, "Sprint");
}
bool get_ranged_technique(int& technique) {
    return get_technique(technique, player_ptr->ranged_techniques, ranged_technique_names,
                         print_ranged_techniques, "Flare Missile");
}

// A technique travels as the third argument, while stances and breath elements use the second.
// Giving up sends nothing.
void do_melee_technique() {
    if (int t = 0; get_melee_technique(t))
        Send_activate_skill(ACTION_MELEE_TECHNIQUE, 0, t, 0, 0, 0);
}
void do_ranged_technique() {
    if (int t = 0; get_ranged_technique(t))
        Send_activate_skill(ACTION_RANGED_TECHNIQUE, 0, t, 0, 0, 0);
}

void print_stance_choices() {
    Term_erase(LIST_COLUMN, 1);
    put_text("Name", 1, 24);
    constexpr std::string_view rows[] = {" a) Balanced stance (standard)", " b) Defensive stance",
                                         " c) Offensive stance"};
    for (int i = 0; i < 3; ++i) prt(rows[i], 2 + i, LIST_COLUMN);
    Term_erase(LIST_COLUMN, 5);
    save_mirror_row = 6;
    save_mirror_col = MIRROR_COLUMN;
}

void do_stance_menu() {
    int stance = -1;
    {
        // The block ends this prompt's life before the packet is sent; ESC returns out of it and
        // sends nothing.
        ListPrompt list(print_stance_choices, true);
        for (;;) {
            const Key key = list.ask("(Stances a-c, *=List, ESC=exit) enter which stance? ");
            if (key == ESCAPE) return;
            if (key >= 'a' && key <= 'c') {
                stance = key - 'a';
                break;
            }
            sound_bell();
        }
    }
    Send_activate_skill(ACTION_STANCE, stance, 0, 0, 0, 0);
}

void print_breath_choices() {
    Term_erase(LIST_COLUMN, 1);
    put_text("Breath's Element", 1, 24);
    // The place of a row is its element number, so the order must match the numbers in
    // breath_by_name.
    constexpr std::string_view rows[] = {" a) Check (view current preference, don't set it)",
                                         " b) None (pick randomly each time)",
                                         " c) Lightning",
                                         " d) Frost",
                                         " e) Fire",
                                         " f) Acid",
                                         " g) Poison",
                                         " h) Confusion",
                                         " i) Inertia",
                                         " j) Sound",
                                         " k) Shards",
                                         " l) Chaos",
                                         " m) Disenchantment"};
    const int n = breath_count();
    for (int i = 0; i < n; ++i) prt(rows[i], 2 + i, LIST_COLUMN);
    Term_erase(LIST_COLUMN, 2 + n);
    save_mirror_row = 3 + n;
    save_mirror_col = MIRROR_COLUMN;
}

bool get_breath_element(int& element) {
    const int n = breath_count();
    const std::string question =
        format_str("(Breath types %c-%c, *=List, @=Name, ESC=exit) switch to wich element? ", 'a',
                   n == 13 ? 'm' : 'g');
    ListPrompt list(print_breath_choices, true);
    for (;;) {
        const Key key = list.ask(question);
        if (key == ESCAPE) return false;
        if (key >= 'a' && key - 'a' < n) {
            element = key - 'a';
            return true;
        }
        if (key == '@') {
            std::string answer;
            if (!prompt_string("Element? ", answer, 49)) {
                // Giving up on the name hides the list and asks again without the bell, whereas
                // get_technique ends the whole question.
                list.hide();
                continue;
            }
            const int found = breath_by_name(answer);
            // A name may give an element beyond the player's list: "Sound" is 9, which is refused
            // when n is 7, and the bell rings.
            if (found >= 0 && found < n) {
                element = found;
                return true;
            }
        }
        sound_bell();
    }
}

void do_breath_element_switch() {
    const int trait = player_ptr->ptrait;
    if (trait != TRAIT_BREATH && trait != TRAIT_BREATH_MANY) {
        message_add("In your lineage you cannot switch breath elements.");
        return;
    }
    if (int element = 0; get_breath_element(element))
        Send_activate_skill(ACTION_BREATH, element, 0, 0, 0, 0);
}

// Builds a mask over several rounds. Each round asks the scripts whether the mask is complete; if
// not, the chosen bit is added. ESC in a round drops the whole choice without a packet.
void do_runecraft() {
    runecraft_mask = 0;
    for (;;) {
        const int mask = runecraft_mask;
        if (exec_lua(format_str("return rcraft_end(%d)", mask))) {
            // Stays -1 when no direction is asked. The mask goes out in two halves: 0x30005
            // becomes 5 and 3.
            int dir = -1;
            // A direction is asked only when the script wants one, and giving up there also ends
            // without a packet.
            if (exec_lua(format_str("return rcraft_dir(%d)", mask)) && !prompt_direction(dir))
                return;
            // No direction asked goes out as the byte 255.
            Send_activate_skill(ACTION_RUNECRAFT, mask & 0xFFFF, mask >> 16, dir < 0 ? 255 : dir, 0,
                                0);
            return;
        }
        const std::string question = string_exec_lua(format_str("return rcraft_com(%d)", mask));
        ListPrompt list(print_runecraft, true);
        for (bool next = false; !next;) {
            const Key key = list.ask(question);
            if (key == ESCAPE) return;
            const int p = key - 'a';
            // rcraft_max gives the last valid place, not a count: 2 admits 'a' to 'c'. It is asked
            // only for letters.
            if (key >= 'a' && key <= 'z' &&
                p <= exec_lua(format_str("return rcraft_max(%d)", mask))) {
                list.hide();
                // Bits are only added; choosing one already set leaves the mask as it is, and the
                // next round starts from the same mask.
                runecraft_mask |= exec_lua(format_str("return rcraft_bit(%d, %d)", mask, p));
                next = true;
            } else sound_bell();
        }
    }
}

void do_aimed_skill_action() {
    if (int dir = 0; prompt_direction(dir)) Send_activate_skill(ACTION_AIMED, 0, 0, dir, 0, 0);
}

void reset_techniques_state() {
    techniques_state = {};
}
