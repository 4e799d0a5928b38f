// A place in the world.
#pragma once

#include <cstdint>

struct worldpos {
    std::int16_t wx{}, wy{}; ///< The wilderness sector.
    std::int16_t wz{};       ///< The depth, in levels.
};

inline constexpr int FEET_PER_LEVEL = 50;
