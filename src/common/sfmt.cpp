/*
 * Keeps one shared block of 156 words of 128 bits and hands it out as 624 numbers of 32 bits.
 * Seeding fills the block but marks it as used up, so the first draw renews all of it before
 * giving out a number. Seed before drawing: the unseeded block is all zeros, and the recursion
 * turns zeros into zeros again.
 */
#include "common/sfmt.h"

#include <array>
#include <bit>

namespace {

/// A 128-bit word, lowest lane first.
using Word = std::array<std::uint32_t, 4>;

constexpr int LANES = 4;
constexpr int WORDS = 156;
constexpr int OUTPUTS = WORDS * LANES;

// The published parameters for the exponent 19937. SL2 and SR2 are one byte each.
constexpr int POS1 = 122, SL1 = 18, SR1 = 11;
constexpr Word MASK{0xdfffffef, 0xddfecb7f, 0xbffaffff, 0xbffffff6};
constexpr Word PARITY{0x00000001, 0x00000000, 0x00000000, 0x13c9e684};

struct SfmtState {
    std::array<Word, WORDS> words{};
    int next_output = OUTPUTS;
};
SfmtState sfmt_state;

std::uint32_t& output(int index) {
    return sfmt_state.words[index / LANES][index % LANES];
}

Word recursion(const Word& a, const Word& b, const Word& c, const Word& d) {
    Word result;
    for (int i = 0; i < LANES; ++i) {
        const std::uint32_t a_left = a[i] << 8 | (i > 0 ? a[i - 1] >> 24 : 0);
        const std::uint32_t c_right = c[i] >> 8 | (i < LANES - 1 ? c[i + 1] << 24 : 0);
        result[i] = a[i] ^ a_left ^ (b[i] >> SR1 & MASK[i]) ^ c_right ^ d[i] << SL1;
    }
    return result;
}

// Works in place and must go upwards: from i = 2 the last two arguments are words already renewed
// in this pass, and from i = 34 the second wraps round to the renewed word 0.
void regenerate() {
    const auto word = [](int index) -> const Word& { return sfmt_state.words[index % WORDS]; };
    for (int i = 0; i < WORDS; ++i)
        sfmt_state.words[i] =
            recursion(word(i), word(i + POS1), word(i + WORDS - 2), word(i + WORDS - 1));
    sfmt_state.next_output = 0;
}

void certify_period() {
    std::uint32_t inner = 0;
    for (int i = 0; i < LANES; ++i) inner ^= sfmt_state.words[0][i] & PARITY[i];
    // Bit 0 of PARITY is set, so flipping bit 0 of the first lane makes an even count odd.
    if (std::popcount(inner) % 2 == 0) sfmt_state.words[0][0] ^= 1;
}

} // namespace

void sfmt_init_gen_rand(std::uint32_t seed) {
    output(0) = seed;
    for (int i = 1; i < OUTPUTS; ++i)
        output(i) = 1812433253U * (output(i - 1) ^ output(i - 1) >> 30) + i;
    sfmt_state.next_output = OUTPUTS;
    certify_period();
}

std::uint32_t sfmt_gen_rand32() {
    if (sfmt_state.next_output == OUTPUTS) regenerate();
    return output(sfmt_state.next_output++);
}

void reset_sfmt_state() {
    sfmt_state = {};
}
