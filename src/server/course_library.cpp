// SPDX-License-Identifier: MIT
#include "server/course_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kobaru {

// Reads every regular `.json` file in the folder. Courses that parse are kept, files that fail go
// to refused_ with their faults, and the kept courses are then sorted.
CourseLibrary::CourseLibrary(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload a missing or unreadable folder yields an empty range rather than
  // throwing, so both lists stay empty.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    CourseReading read = readCourse(text.str(), entry.path().stem().string());
    if (read.course) {
      // The raw text is stored next to the parsed course so that a hall's journal can replay
      // exactly what was read. Library courses are never marked uploaded.
      courses_.push_back({std::move(*read.course), text.str(), false});
    } else {
      refused_.push_back({entry.path(), std::move(read.faults)});
    }
  }
  // The sort compares level first and breaks ties by id, so the order is fixed whatever order the
  // directory lists its files in.
  std::sort(courses_.begin(), courses_.end(), [](const OfferedCourse& a, const OfferedCourse& b) {
    return std::tie(a.course.level, a.course.id) < std::tie(b.course.level, b.course.id);
  });
}

}  // namespace kobaru
