/*
 * Checks the MD5 digest against known answers, against itself when the input arrives in pieces,
 * and for what it leaves behind. A digest takes `md5_init`, then any number of `md5_update` calls,
 * then `md5_final`, all on one context.
 */
#include "common/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex(const Md5Digest& digest) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // High half first, so the byte 0xd4 gives "d4".
    for (const std::uint8_t byte : digest) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::string digest_of(std::string_view message) {
    md5_context context = md5_init();
    md5_update(context, message);
    return hex(md5_final(context));
}

} // namespace

TEST(Md5, TheStandardsTestSuite) {
    const std::pair<std::string_view, std::string_view> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [message, digest] : vectors) EXPECT_EQ(digest_of(message), digest) << message;
}

TEST(Md5, PiecesOfAnySizeGiveTheSameDigest) {
    std::string message;
    // The cast keeps the low byte, and as 7 is odd the values run through all 256 bytes before
    // repeating.
    for (int i = 0; i < 10000; ++i) message += static_cast<char>(i * 7);
    const std::string whole = digest_of(message);

    // The sizes sit around the 64-byte block, so that input is buffered, fills a block exactly or
    // spills over. `substr` shortens the last piece.
    for (const std::size_t piece : {1, 63, 64, 65, 4096}) {
        md5_context context = md5_init();
        for (std::size_t at = 0; at < message.size(); at += piece)
            md5_update(context, std::string_view(message).substr(at, piece));
        EXPECT_EQ(hex(md5_final(context)), whole) << piece;
    }
}

TEST(Md5, FinalClearsTheContext) {
    md5_context context = md5_init();
    md5_update(context, "secret");
    md5_final(context);
    // All zeros is not MD5's starting chain, so a finished context needs `md5_init` before it is
    // used again.
    EXPECT_EQ(context.chain, (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(context.bit_count, 0u);
    EXPECT_EQ(context.block, (std::array<std::uint8_t, 64>{}));
}
