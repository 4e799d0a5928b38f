/*
 * Draws from a small congruential generator or from SFMT, as rand_quick says at each draw, and
 * scales the result to a range.
 */
#include "common/random.h"

#include "common/sfmt.h"

namespace {

constexpr std::uint32_t QUICK_RANGE = 0x10000000;

std::uint32_t quick_draw() {
    rand_quick_state = rand_quick_state * 1103515245 + 12345;
    // Drops the low bits, which repeat soonest in such a generator, and leaves 28, matching
    // QUICK_RANGE.
    return rand_quick_state >> 4;
}

} // namespace

void seed_random(std::uint32_t seed) {
    sfmt_init_gen_rand(seed);
}

int rand_below(int n) {
    if (n < 2) return 0;

    // Draws that fall into the incomplete last bucket are thrown away, so that no value is
    // favoured.
    const auto count = static_cast<std::uint32_t>(n);
    // For a quick draw with n = 6 a bucket is 44739242 wide, so draws from 268435452 up are
    // repeated.
    const std::uint32_t bucket = (rand_quick ? QUICK_RANGE : UINT32_MAX) / count;
    if (bucket == 0) return static_cast<int>(quick_draw());
    for (;;) {
        const std::uint32_t value = (rand_quick ? quick_draw() : sfmt_gen_rand32()) / bucket;
        if (value < count) return static_cast<int>(value);
    }
}

int dice_roll(int count, int sides) {
    int sum = 0;
    for (int i = 0; i < count; ++i) sum += rand_below(sides) + 1;
    return sum;
}

void reset_random_state() {
    random_state = {};
    reset_sfmt_state();
}
