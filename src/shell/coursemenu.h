// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <vector>

#include "course/course.h"

class QListWidget;
class QPushButton;

namespace kobaru {

// The courses shipped beside the program (its courses folder), read and in the menu's order; a
// file that cannot be read is left out, its faults told on the program's log.
std::vector<Course> shippedCourses(const QString& folder);

// コース練習: the shipped courses, one chosen to be played.
class CourseMenuWindow : public QWidget {
 public:
  CourseMenuWindow(std::vector<Course> courses, std::function<void(const Course&)> play);

  QListWidget* list;
  QPushButton* start;  // 開始, once a course is chosen
  QPushButton* cancel;

 private:
  void playChosen();

  std::vector<Course> courses_;
  std::function<void(const Course&)> play_;
};

}  // namespace kobaru
