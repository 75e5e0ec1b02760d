// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course.h"

namespace kobaru {

// A fault of a course file: where it is ("settings.drill", "lots[2].start", "3行 14列" for a
// fault of the JSON itself) and what is wrong there.
struct CourseFault {
  std::string place;
  std::string what;
  friend bool operator==(const CourseFault&, const CourseFault&) = default;
};

// A course as read: the whole course, or every fault found and no course.
struct CourseReading {
  std::optional<Course> course;
  std::vector<CourseFault> faults;
};

// Reads a course file (JSON, UTF-8). `id` names it (its file's name without .json).
//   {"name": "…", "summary": "…", "level": 1..5,
//    "settings": {"speed": 0.05, "drill": "自由"|"注文"|"査定", "lots": 1..200, "pauseSeconds":
//    0..600}, "rivals": [{"name": "…", "style": "steady"|"jumpsIn"|"late"|"cautious", "reach":
//    0.5..1.5}], "lots": [{"start": 千円, "guide": 千円, "floorLimit": 千円, "orders": [万円, …]}]}
// summary, pauseSeconds, rivals, reach, lots and every field of a lot may be left out.
CourseReading readCourse(std::string_view json, std::string id);

}  // namespace kobaru
