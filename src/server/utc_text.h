// SPDX-License-Identifier: MIT
#pragma once

#include <ctime>
#include <string>

namespace kobaru {

// The time now in UTC, as strftime writes it with `format`: halls are dated and their lots
// stamped by the same clock wherever the server runs.
inline std::string utcText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, format, &utc));
}

}  // namespace kobaru
