// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kobaru {

// 128 random bits from the system's generator as 32 lower-case hexadecimal digits: a hall's id,
// its trainer's key, a trainee's seat.
std::string randomToken();

}  // namespace kobaru
