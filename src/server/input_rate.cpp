// SPDX-License-Identifier: MIT
#include "server/input_rate.h"

#include <algorithm>

namespace kobaru {

bool InputRate::take(std::int64_t t) {
  // Refills by elapsed ms at 30 a second, capped at 90: for example, 500 ms adds 15.
  left_ = std::min(kBurst, left_ + static_cast<double>(t - filledAt_) * kASecond / 1000);
  filledAt_ = t;
  if (left_ < 1) return false;
  left_ -= 1;
  return true;
}

}  // namespace kobaru
