// SFMT-19937, the SIMD-oriented Fast Mersenne Twister.
#pragma once

#include <cstdint>

void sfmt_init_gen_rand(std::uint32_t seed);
std::uint32_t sfmt_gen_rand32();

/// Unseeded, as at start-up.
void reset_sfmt_state();
