// SPDX-License-Identifier: MIT
#pragma once

#include <utility>

#include "course/course_run.h"
#include "practice/form1.h"
#include "sheet/practice_desk.h"

namespace kobaru {

// A course played by a trainee alone: its lots on the form's full-automatic practice, its rivals
// as the floor, its drill on the desk.
class SoloCourse {
 public:
  SoloCourse(Course course, Rnd rnd)
      : run_(std::move(course), std::move(rnd), CourseRun::Rivals::AsFloor) {}

  // Before the practice screen opens: the form takes its lots from the course, the desk its drill.
  void start(Form1& form, PracticeDesk& desk) {
    form.lotSource = &run_;
    desk.choose(run_.course().drill);
  }
  const CourseRun& run() const { return run_; }
  // True once, when the course's last lot has ended: the shell then shows the results.
  bool justFinished() {
    if (!run_.finished() || told_) return false;
    told_ = true;
    return true;
  }

 private:
  CourseRun run_;
  bool told_ = false;
};

}  // namespace kobaru
