// Random numbers, for presentation only: the server rolls every die of the game.
#pragma once

#include <cstdint>

/// While set, draws come from a linear congruential generator. The front end clears it when it
/// seeds the real one.
inline bool rand_quick = true;
inline std::uint32_t rand_quick_state = 0;

void seed_random(std::uint32_t seed);

/// 0 to n - 1, each equally likely; 0 for any n below 2.
int rand_below(int n);

/// The sum of `count` draws of 1 to `sides`.
int dice_roll(int count, int sides);

/// Everything above as at start-up.
inline void reset_random_state() {
    rand_quick = true;
    rand_quick_state = 0;
}
