// SPDX-License-Identifier: MIT
// What a hall is called until its trainer names it: its course and the day it opened.
#pragma once

#include <optional>
#include <string>

namespace kobaru {

// A hall of no course is a 練習会場.
inline constexpr char kHallWithoutCourse[] = "練習会場";

// `date`: YYYY-MM-DD.
inline std::string defaultHallTitle(const std::optional<std::string>& course,
                                    const std::string& date) {
  return course.value_or(kHallWithoutCourse) + " " + date;
}

}  // namespace kobaru
