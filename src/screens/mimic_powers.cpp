// The mimic power menu: four fixed entries (the next form, the next with fitting extremities, a
// form by name or number, the preferred immunity), then the powers of the current form.

#include "common/format.h"
#include "common/term.h"
#include "common/text.h"
#include "net/send.h"
#include "screens/activations.h"
#include "screens/list_prompt.h"
#include "screens/skills_screen.h"
#include "script/script_calls.h"
#include "state/info_lists.h"
#include "state/options.h"
#include "state/player.h"
#include "state/server.h"
#include "ui/key_reader.h"
#include "ui/messages.h"
#include "ui/prompts.h"
#include "ui/text_output.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr version_type IMMUNITY_AFTER{4, 4, 9, 1};
constexpr version_type POWER_CODE_SHIFTED_AFTER{4, 4, 5, 10};
constexpr int ACTION_MIMIC = 3;
constexpr int NEXT_FORM = 0, NEXT_FITTING_FORM = 1, CHOSEN_FORM = 2, IMMUNITY = 3, FIRST_POWER = 4;
constexpr int FORM_BASE = 20000, PREVIOUS_FORM = 32767, MAX_FORM = 2767, IMMUNITY_CODE = 25000;
constexpr int WORDS = 4, BITS = 32;

struct PowerName {
    int word, bit;
    std::string_view name;
};
constexpr PowerName monster_power_names[] = {{0, 0, "Shriek"},
                                             {0, 1, "Negate magic"},
                                             {0, 3, "Fire Rocket"},
                                             {0, 4, "Arrow"},
                                             {0, 5, "Shot"},
                                             {0, 6, "Bolt"},
                                             {0, 7, "Missile"},
                                             {0, 8, "Breathe Acid"},
                                             {0, 9, "Breathe Lightning"},
                                             {0, 10, "Breathe Fire"},
                                             {0, 11, "Breathe Cold"},
                                             {0, 12, "Breathe Poison"},
                                             {0, 13, "Breathe Nether"},
                                             {0, 14, "Breathe Light"},
                                             {0, 15, "Breathe Darkness"},
                                             {0, 16, "Breathe Confusion"},
                                             {0, 17, "Breathe Sound"},
                                             {0, 18, "Breathe Chaos"},
                                             {0, 19, "Breathe Disenchantment"},
                                             {0, 20, "Breathe Nexus"},
                                             {0, 21, "Breathe Time"},
                                             {0, 22, "Breathe Inertia"},
                                             {0, 23, "Breathe Gravity"},
                                             {0, 24, "Breathe Shards"},
                                             {0, 25, "Breathe Plasma"},
                                             {0, 26, "Breathe Force"},
                                             {0, 27, "Breathe Mana"},
                                             {0, 28, "Breathe Disintegration"},
                                             {0, 29, "Breathe Toxic Waste"},
                                             {0, 30, "Ghastly Moan"},
                                             {0, 31, "Throw Boulder"},
                                             {1, 0, "Acid Ball"},
                                             {1, 1, "Lightning Ball"},
                                             {1, 2, "Fire Ball"},
                                             {1, 3, "Cold Ball"},
                                             {1, 4, "Poison Ball"},
                                             {1, 5, "Nether Ball"},
                                             {1, 6, "Water Ball"},
                                             {1, 7, "Mana Storm"},
                                             {1, 8, "Darkness Storm"},
                                             {1, 9, "Drain Mana"},
                                             {1, 10, "Mind Blast"},
                                             {1, 11, "Brain Smash"},
                                             {1, 12, "Cause Wounds"},
                                             {1, 14, "Toxic Waste Ball"},
                                             {1, 15, "Raw Chaos"},
                                             {1, 16, "Acid Bolt"},
                                             {1, 17, "Lightning Bolt"},
                                             {1, 18, "Fire Bolt"},
                                             {1, 19, "Cold Bolt"},
                                             {1, 20, "Poison Bolt"},
                                             {1, 21, "Nether Bolt"},
                                             {1, 22, "Water Bolt"},
                                             {1, 23, "Mana Bolt"},
                                             {1, 24, "Plasma Bolt"},
                                             {1, 25, "Ice Bolt"},
                                             {1, 26, "Magic Missile"},
                                             {1, 27, "Scare"},
                                             {1, 28, "Blind"},
                                             {1, 29, "Confusion"},
                                             {1, 30, "Slow"},
                                             {1, 31, "Paralyze"},
                                             {2, 0, "Haste Self"},
                                             {2, 1, "Hand of Doom"},
                                             {2, 2, "Heal"},
                                             {2, 4, "Blink"},
                                             {2, 5, "Teleport"},
                                             {2, 8, "Teleport To"},
                                             {2, 9, "Teleport Away"},
                                             {2, 10, "Teleport Level"},
                                             {2, 12, "Darkness"},
                                             {2, 13, "Trap Creation"},
                                             {2, 14, "Cause Amnesia"},
                                             {3, 7, "Disenchantment Bolt"},
                                             {3, 8, "Disenchantment Ball"},
                                             {3, 18, "Breathe Ice"},
                                             {3, 19, "Breathe Water"}};

/// The menu's entries by code: the four fixed ones, then every power the form has.
std::vector<int> menu_entries() {
    std::vector<int> codes{NEXT_FORM, NEXT_FITTING_FORM, CHOSEN_FORM, IMMUNITY};
    for (int w = 0; w < WORDS; ++w)
        for (int b = 0; b < BITS; ++b)
            if (static_cast<std::uint32_t>(player_ptr->innate_spells[w]) & (1u << b))
                codes.push_back(FIRST_POWER + BITS * w + b);
    return codes;
}

PowerInfo power_info(int word, int bit) {
    const player_type& p = *player_ptr;
    const std::string answer = string_exec_lua(
        format_str("return get_monster_spell_info(%d, %d, %d, %d, %d)", word, bit,
                   p.stat_use[A_INT], p.stat_use[A_DEX], get_skill_scaled(p, SKILL_MIMIC, 100)));
    return parse_power_info(answer, word, bit);
}

/// The number after a marker such as "_m" in the scripts' answer, 0 without one.
int number_after(std::string_view answer, std::string_view marker) {
    const std::size_t at = answer.find(marker);
    return at == npos ? 0 : leading_int(answer.substr(at + marker.size()));
}

bool power_needs_direction(int code) {
    const std::string answer = string_exec_lua(
        format_str("return get_monster_spell_info(-1, %d, 0, 0, 0)", code - FIRST_POWER));
    return number_after(answer, "_d") != 0;
}

void choose_form() {
    std::string answer;
    if (!prompt_string("Which form (name or number; 0 for player; -1 for previous) ? ", answer,
                       40) ||
        answer.empty())
        return;
    std::string_view digits = answer;
    const bool negative = digits.starts_with('-');
    if (negative) digits.remove_prefix(1);
    const bool number = digits.find_first_not_of("0123456789") == npos;
    int code;
    if (number) {
        const int n = digits.empty() ? 0 : (negative ? -1 : 1) * leading_int(digits);
        if (n == -1) code = PREVIOUS_FORM;
        else if (n >= 0 && n <= MAX_FORM) code = FORM_BASE + n;
        else return;
    } else {
        std::string_view name = answer;
        if (name.starts_with('@')) name.remove_prefix(1);
        if (monster_race_list.empty()) {
            c_msg_print("Cannot specify monster by name: File lib/game/r_info.txt not found!");
            return;
        }
        const monster_race_entry* found = nullptr;
        for (const monster_race_entry& m : monster_race_list)
            if (equals_nocase(m.name, name)) {
                found = &m;
                break;
            }
        if (!found) {
            c_msg_print("Form not found. Make sure the file lib/game/r_info.txt is up to date.");
            return;
        }
        code = FORM_BASE + found->index;
    }
    Send_activate_skill(ACTION_MIMIC, 0, code, 0, 0, 0);
}

void choose_immunity() {
    if (!server_newer_than(IMMUNITY_AFTER)) {
        c_msg_print("Server version too old - this feature is not available.");
        return;
    }
    ListPrompt list(print_immunity_choices, true);
    for (;;) {
        const Key key =
            list.ask("(Immunities a-h, *=List, @=Name, ESC=exit) Prefer which immunity? ");
        if (key == ESCAPE) return;
        int value = 0;
        if (key >= 'a' && key <= 'h') value = key - 'a' + 1;
        else if (key == '@') {
            std::string answer;
            if (!prompt_string("Immunity? ", answer, 49)) return;
            constexpr std::string_view names[] = {"Ch", "No", "El", "Co", "Fi", "Ac", "Po", "Wa"};
            for (int i = 0; i < 8 && value == 0; ++i)
                if (contains_nocase(answer, names[i])) value = i + 1;
        }
        if (value == 0) {
            sound_bell();
            continue;
        }
        list.hide();
        Send_activate_skill(ACTION_MIMIC, 0, IMMUNITY_CODE, value, 0, 0);
        return;
    }
}

void use_power(int code) {
    int sent = code, dir = 0;
    if (server_newer_than(POWER_CODE_SHIFTED_AFTER)) {
        sent = code - 1;
        if (power_needs_direction(code) && !prompt_direction(dir)) return;
    }
    Send_activate_skill(ACTION_MIMIC, 0, sent, dir, 0, 0);
}

} // namespace

std::string_view monster_power_name(int word, int bit) {
    for (const PowerName& p : monster_power_names)
        if (p.word == word && p.bit == bit) return p.name;
    return "XXX";
}

PowerInfo parse_power_info(std::string_view answer, int word, int bit) {
    const std::size_t cut = answer.find('_');
    if (answer.empty() || cut == npos)
        return {std::string(answer.empty() ? monster_power_name(word, bit) : answer), 0, 0};
    return {std::string(answer.substr(0, cut)), number_after(answer, "_m"),
            number_after(answer, "_f")};
}

void print_mimic_powers() {
    constexpr int COL = 13, SECOND = 46, FIRST_ROW = 6, LAST_ROW = 21;
    Term_erase(COL, 1);
    put_text("Name", 1, 17);
    put_text(" Cost", 1, 37);
    put_text("Fail", 1, 43);
    constexpr std::string_view fixed[] = {
        " a) Polymorph Self into next known form",
        " b) Polymorph Self into next known form with fitting extremities",
        " c) Polymorph Self into a specific form", " d) Set preferred immunity"};
    for (int i = 0; i < 4; ++i) {
        Term_erase(COL, 2 + i);
        c_put_text(TERM_L_WHITE, fixed[i], 2 + i, COL);
    }
    int row = FIRST_ROW, column = COL, first_column_end = FIRST_ROW, second_end = 0;
    bool second = false;
    const std::vector<int> codes = menu_entries();
    for (std::size_t n = 4; n < codes.size(); ++n) {
        if (!second && row > LAST_ROW) {
            second = true;
            first_column_end = row;
            column = SECOND;
            row = FIRST_ROW;
            put_text("Name", 1, 50);
            put_text(" Cost", 1, 70);
            put_text("Fail", 1, 76);
            Term_erase(COL, 22);
        } else if (second && row > LAST_ROW) row = FIRST_ROW;
        const int code = codes[n] - FIRST_POWER;
        const PowerInfo info = power_info(code / BITS, code % BITS);
        const char letter = static_cast<char>(row + 95 + (second ? 16 : 0));
        if (!second) {
            Term_erase(COL, row);
            Term_putstr(SECOND, row, 33, TERM_WHITE, std::string(33, ' '));
        }
        put_text(
            format_str(" %c) %-22s \377B%2d \377y%2d%% ", letter, info.name, info.cost, info.fail),
            row, column);
        ++row;
        if (second) second_end = std::max(second_end, row);
        else first_column_end = row;
    }
    Term_erase(second ? 48 : COL, second ? std::max(first_column_end, second_end) : row);
    save_mirror_row = std::max(first_column_end, second_end);
}

void print_immunity_choices() {
    constexpr int COL = 13;
    for (int row = 1; row <= 10; ++row) Term_erase(COL, row);
    constexpr std::string_view rows[] = {" a) Check (view current preference, don't set it)",
                                         " b) None (pick randomly each time)",
                                         " c) Electricity",
                                         " d) Cold",
                                         " e) Fire",
                                         " f) Acid",
                                         " g) Poison",
                                         " h) Water"};
    for (int i = 0; i < 8; ++i) put_text(rows[i], 2 + i, COL);
    save_mirror_row = 11;
}

void do_mimic_powers() {
    const std::vector<int> codes = menu_entries();
    const int k = static_cast<int>(codes.size());
    const bool stop_on_bell = safe_macros_stop();
    const std::string question =
        format_str("(Powers %c-%c, *=List, @=Name, ESC=exit) use which power? ", 'a',
                   static_cast<char>('a' + k - 1));
    int chosen = -1;
    {
        ListPrompt list(print_mimic_powers, true);
        while (chosen < 0) {
            const Key key = list.ask(question);
            if (key == ESCAPE) return;
            // Powers lettered past 'z' are chosen by name only.
            if (key >= 'a' && key <= 'z' && key - 'a' < k) {
                chosen = key - 'a';
                break;
            }
            if (key == '@') {
                std::string answer;
                if (!prompt_string("Power? ", answer, 79)) return;
                for (int m = FIRST_POWER; m < k && chosen < 0; ++m) {
                    const int code = codes[static_cast<std::size_t>(m)] - FIRST_POWER;
                    if (equals_nocase(monster_power_name(code / BITS, code % BITS), answer))
                        chosen = m;
                }
                if (chosen >= 0) break;
            }
            sound_bell();
            if (stop_on_bell && safe_macro_bell) {
                flush_now();
                safe_macro_bell = false;
                return;
            }
        }
    }
    const int code = codes[static_cast<std::size_t>(chosen)];
    if (other_query_flag && chosen == 0 && !get_check2("Really change the form?", false)) return;
    switch (code) {
    case NEXT_FORM:
    case NEXT_FITTING_FORM: Send_activate_skill(ACTION_MIMIC, 0, code, 0, 0, 0); return;
    case CHOSEN_FORM: choose_form(); return;
    case IMMUNITY: choose_immunity(); return;
    default: use_power(code); return;
    }
}
