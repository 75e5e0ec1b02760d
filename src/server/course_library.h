// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "course/course.h"
#include "wire/course_json.h"

namespace kobaru {

// A course a hall may run, with its file's text (which its journal keeps, so that a replay reads
// the same course), and whether its trainer uploaded it.
struct OfferedCourse {
  Course course;
  std::string text;
  bool uploaded = false;
};

// The courses the server offers every hall: the files of a folder (`*.json`, each its own id),
// read once at the start, the easiest first.
class CourseLibrary {
 public:
  // A file refused, and why.
  struct Refused {
    std::filesystem::path file;
    std::vector<CourseFault> faults;
  };
  // No folder, or none there: no courses (a hall runs its own lots).
  explicit CourseLibrary(const std::filesystem::path& folder);
  CourseLibrary() = default;
  const std::vector<OfferedCourse>& courses() const { return courses_; }
  const std::vector<Refused>& refused() const { return refused_; }

 private:
  std::vector<OfferedCourse> courses_;
  std::vector<Refused> refused_;
};

}  // namespace kobaru
