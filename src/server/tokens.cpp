// SPDX-License-Identifier: MIT
#include "server/tokens.h"

#include <random>

namespace kobaru {

namespace {
constexpr std::size_t kDigits = 32;
}

std::string randomToken() {
  static std::random_device device;
  constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  token.reserve(kDigits);
  while (token.size() < kDigits) {
    const unsigned bits = device();  // 32 bits each
    // Each draw gives eight digits, lowest four bits first, so four draws fill exactly the 32
    // digits and the loop never overshoots.
    for (int shift = 0; shift < 32; shift += 4) token += kHex[(bits >> shift) & 0xF];
  }
  return token;
}

}  // namespace kobaru
