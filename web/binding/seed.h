// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace kobaru {

// A seed the page gives: a whole number it can write exactly (1 to 2^53 - 1); anything else is
// none, and the program's own draws are taken.
inline std::optional<std::uint64_t> seedOf(double seed) {
  constexpr double kLargestSeed = 9007199254740991.0;  // 2^53 - 1
  if (seed >= 1 && seed <= kLargestSeed && seed == std::floor(seed))
    return static_cast<std::uint64_t>(seed);
  return std::nullopt;
}

}  // namespace kobaru
