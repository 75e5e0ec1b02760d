// SPDX-License-Identifier: MIT
#pragma once

// Course files in a folder of their own, read as the server reads its courses.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/course_library.h"

namespace kobaru {

class TestCourses {
 public:
  // Each file's stem and its text.
  TestCourses(std::initializer_list<std::pair<std::string, std::string>> files) {
    std::string name = (std::filesystem::temp_directory_path() / "kobaru-courses-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    path = name;
    for (const auto& [stem, text] : files) std::ofstream(path / (stem + ".json")) << text;
    library = CourseLibrary(path);
  }
  ~TestCourses() { std::filesystem::remove_all(path); }
  TestCourses(const TestCourses&) = delete;
  TestCourses& operator=(const TestCourses&) = delete;

  std::filesystem::path path;
  CourseLibrary library;
};

// Two quick lots, the first of them given, with a short pause after each.
inline constexpr char kTwoLots[] = R"({"name": "二台", "summary": "短い", "level": 1,
  "settings": {"speed": 0.02, "drill": "自由", "lots": 2, "pauseSeconds": 2},
  "lots": [{"start": 200, "guide": 260}]})";
// Three lots of the standard kind, against two rivals who go past the value.
inline constexpr char kAgainstRivals[] = R"({"name": "ライバル戦", "level": 2,
  "settings": {"speed": 0.02, "drill": "注文", "lots": 3, "pauseSeconds": 1},
  "rivals": [{"name": "山田", "style": "steady", "reach": 1.3},
             {"name": "川口", "style": "late", "reach": 1.3}]})";

}  // namespace kobaru
