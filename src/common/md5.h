// The MD5 digest of RFC 1321, by which client and server compare their copies of a file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

using Md5Digest = std::array<std::uint8_t, 16>;

struct md5_context {
    std::array<std::uint32_t, 4> chain;
    std::uint64_t bit_count;
    std::array<std::uint8_t, 64> block;
};

md5_context md5_init();
void md5_update(md5_context& context, std::string_view bytes);
/// Leaves the context cleared.
Md5Digest md5_final(md5_context& context);
