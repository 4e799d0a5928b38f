// The names of the fighting techniques, by bit of the player's technique words.
#pragma once

#include <array>
#include <string_view>

inline constexpr int TECHNIQUE_BITS = 16;

inline constexpr std::array<std::string_view, TECHNIQUE_BITS> melee_technique_names{
    "Sprint",        "Taunt",          "Throw Dirt",  "Bash",        "Distract", "Apply Poison",
    "Track Animals", "Perceive Noise", "Flash Bomb",  "Steam Blast", "Spin",     "Assassinate",
    "Berserk",       "Jump",           "Shadow Jump", "Shadow Run"};

/// Bits without a technique are named "XXX".
inline constexpr std::array<std::string_view, TECHNIQUE_BITS> ranged_technique_names{
    "Flare Missile",
    "Precision Shot",
    "Craft Ammunition",
    "Double Shot",
    "Barrage",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX",
    "XXX"};
