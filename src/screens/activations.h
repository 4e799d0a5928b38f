// The activable-skill menu and the client-side menus behind its actions: mimic powers and forms,
// melee and ranged techniques, stances, breath elements, runecraft, aimed actions and trap kits.
// Each road ends in one activation packet or in nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

void do_skill_menu();

/// What a skill's activation works with, for the commands that use an item through a skill.
struct skill_activation {
    std::uint8_t tool_tval{};
    std::int32_t activation_code{};
};
/// Null for a skill number outside the table.
const skill_activation* skill_activation_of(int skill);
/// Runs one skill's activation; `item` is -1 or an item already chosen.
void do_activate_skill(int skill, int item);
void do_use_trap_kit(int item);

// ---- Mimic powers and forms
void do_mimic_powers();
void print_mimic_powers();
void print_immunity_choices();
/// Bit b of word w of the innate power masks: the power's name, "XXX" where there is none.
std::string_view monster_power_name(int word, int bit);

struct PowerInfo {
    std::string name;
    int cost = 0, fail = 0;
};
/// The scripts' answer "name_m<cost>_f<fail>..." read, or the power's own name and zeros.
PowerInfo parse_power_info(std::string_view answer, int word, int bit);

// ---- Techniques, stances, breath elements and runecraft
void do_melee_technique();
void do_ranged_technique();
bool get_melee_technique(int& technique);
bool get_ranged_technique(int& technique);
void print_melee_techniques();
void print_ranged_techniques();
void do_stance_menu();
void print_stance_choices();
void do_breath_element_switch();
bool get_breath_element(int& element);
void print_breath_choices();
void do_runecraft();
void do_aimed_skill_action();

/// The skill menu's page as at start-up.
void reset_skill_menu_state();

/// The runecraft choice as at start-up.
void reset_techniques_state();
