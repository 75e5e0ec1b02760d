// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kobaru {

// How fast one page may send inputs: a bucket of kBurst that fills at kASecond. A held key
// repeats at about kASecond, so a page faster than that for long is not a person's.
class InputRate {
 public:
  static constexpr double kASecond = 30, kBurst = 90;
  // Takes one input made at `t` (ms); false once the page has gone faster for too long.
  bool take(std::int64_t t);

 private:
  double left_ = kBurst;
  std::int64_t filledAt_ = 0;
};

}  // namespace kobaru
