// Random numbers, for presentation only: the server rolls every die of the game.
#pragma once

#include <cstdint>

struct RandomState {
    /// While set, draws come from a linear congruential generator. The front end clears it when it
    /// seeds the real one.
    bool rand_quick = true;
    std::uint32_t rand_quick_state = 0;
};
inline RandomState random_state;

inline bool& rand_quick = random_state.rand_quick;
inline std::uint32_t& rand_quick_state = random_state.rand_quick_state;

void seed_random(std::uint32_t seed);

/// 0 to n - 1, each equally likely; 0 for any n below 2.
int rand_below(int n);

/// The sum of `count` draws of 1 to `sides`.
int dice_roll(int count, int sides);

/// Everything above and the generator as at start-up.
void reset_random_state();
