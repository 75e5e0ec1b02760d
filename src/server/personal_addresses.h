// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kobaru {

// The addresses a class and its trainees are given: each key or code in the fragment, which a
// browser never sends.
inline std::string classAddress(const std::string& origin, const std::string& id,
                                const std::string& key) {
  return origin + "/class.html?class=" + id + "#" + key;
}
inline std::string personalJoinAddress(const std::string& origin, const std::string& classId,
                                       const std::string& code) {
  return origin + "/join.html?class=" + classId + "#" + code;
}
inline std::string personalProgressAddress(const std::string& origin, const std::string& code) {
  return origin + "/progress.html#" + code;
}

}  // namespace kobaru
