/*
 * Computes an MD5 digest over bytes that may arrive in pieces of any size. md5_update gathers them
 * in the context's block and has md5_transform fold each full block into the chain; md5_final
 * sends the padding the same way, then reads the digest from the chain. How full the block is
 * follows from bit_count alone. A context must come from md5_init, and again after md5_final,
 * which zeroes the chain.
 */
#include "common/md5.h"

#include <bit>
#include <string>

namespace {

constexpr std::size_t BLOCK = 64;
constexpr std::size_t LENGTH_AT = 56;

/// floor(abs(sin(i + 1)) * 2^32), as the standard tabulates them.
constexpr std::array<std::uint32_t, 64> SINES{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four shifts for each round, used in turn: step 17 is in round 1 and takes entry 5, a shift of 9.
constexpr std::array<int, 16> SHIFTS{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

void md5_transform(std::array<std::uint32_t, 4>& chain, const std::uint8_t* block) {
    std::array<std::uint32_t, 16> words;
    // Assembled low byte first whatever the machine's byte order: 01 02 03 04 gives 0x04030201.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = block[4 * i] | block[4 * i + 1] << 8 | block[4 * i + 2] << 16 |
                   std::uint32_t{block[4 * i + 3]} << 24;

    // These are copies, as the old chain is added back after the last step.
    auto [a, b, c, d] = chain;
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t f;
        int word;
        switch (round) {
        case 0: f = (b & c) | (~b & d), word = step; break;
        case 1: f = (d & b) | (~d & c), word = (5 * step + 1) % 16; break;
        case 2: f = b ^ c ^ d, word = (3 * step + 5) % 16; break;
        default: f = c ^ (b | ~d), word = (7 * step) % 16; break;
        }
        // Must be computed before the variables move along, since a is overwritten next.
        const std::uint32_t sum = a + f + SINES[step] + words[word];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, SHIFTS[round * 4 + step % 4]);
    }
    chain[0] += a;
    chain[1] += b;
    chain[2] += c;
    chain[3] += d;
}

std::size_t bytes_held(const md5_context& context) {
    return (context.bit_count / 8) % BLOCK;
}

} // namespace

md5_context md5_init() {
    return {{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, 0, {}};
}

void md5_update(md5_context& context, std::string_view bytes) {
    // Read before bit_count grows, or the new bytes would count as already held.
    std::size_t held = bytes_held(context);
    context.bit_count += std::uint64_t{bytes.size()} * 8;
    for (const char byte : bytes) {
        context.block[held++] = static_cast<std::uint8_t>(byte);
        if (held == BLOCK) {
            md5_transform(context.chain, context.block.data());
            held = 0;
        }
    }
}

Md5Digest md5_final(md5_context& context) {
    // Saved first, because md5_update adds the padding to bit_count too.
    const std::uint64_t length = context.bit_count;
    const std::size_t held = bytes_held(context);
    // From 1 to 64 bytes: 55 held need 1, while 56 held need 64 and spill into a further block.
    const std::size_t padding = (held < LENGTH_AT ? LENGTH_AT : LENGTH_AT + BLOCK) - held;

    std::string tail(padding + 8, '\0');
    tail[0] = '\x80';
    for (int i = 0; i < 8; ++i) tail[padding + i] = static_cast<char>(length >> (8 * i));
    md5_update(context, tail);

    Md5Digest digest;
    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = static_cast<std::uint8_t>(context.chain[i / 4] >> (8 * (i % 4)));
    context = {};
    return digest;
}
