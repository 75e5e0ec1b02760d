// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "course/course.h"
#include "sheet/drill.h"

namespace kobaru {

// The single-user editions' list of the courses shipped with the program (コース練習 in the
// menu): its texts, and how each course reads in it, the same in every shell.
// The menu button's caption and the list's title.
inline constexpr char kCourseMenuTitle[] = "コース練習";

struct CourseMenuTexts {
  const char* title;
  const char* prompt;
  const char* start;
  const char* cancel;
  const char* none;  // no course could be read
};

inline constexpr CourseMenuTexts kCourseMenu{
    kCourseMenuTitle,
    "練習するコースを選んでください。コースの車が全自動で順に競られます。",
    "開始",
    "キャンセル",
    "コースが見つかりません。",
};

struct CourseMenuEntry {
  std::string id;
  std::string name;
  std::string level;  // ★ for each step of difficulty, out of five
  std::string summary;
  std::string settings;  // how many lots, the clock's speed, the drill, the pause, the rivals
};

inline CourseMenuEntry courseMenuEntry(const Course& c) {
  constexpr int kLevels = 5;
  std::string level;
  for (int i = 1; i <= kLevels; ++i) level += i <= c.level ? "★" : "☆";
  std::string settings = std::to_string(c.lots) + "台・競り速度 " + c.speed + "秒・" +
                         drillName(c.drill) + "・次の車まで " + std::to_string(c.pauseSeconds) +
                         "秒";
  if (!c.rivals.empty()) settings += "・競争相手 " + std::to_string(c.rivals.size()) + "人";
  return {c.id, c.name, level, c.summary, settings};
}

// Easiest first; courses of one level by their files' names.
inline void sortCourses(std::vector<Course>& courses) {
  std::sort(courses.begin(), courses.end(), [](const Course& a, const Course& b) {
    return std::tie(a.level, a.id) < std::tie(b.level, b.id);
  });
}

}  // namespace kobaru
