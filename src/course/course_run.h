// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "course/course.h"
#include "practice/lot_source.h"
#include "practice/random.h"

namespace kobaru {

// A course played on the full-automatic practice: each lot is put on the board with the course's
// conditions, at its speed, with its pause after each lot, until its lots are run. It can be held
// after the lot under way and go on again.
class CourseRun : public LotSource {
 public:
  // Where a course's rivals bid: as bidders of their own (a hall), or, for a trainee alone, as
  // the floor, which then goes as far as the keenest of them would.
  enum class Rivals { AsBidders, AsFloor };
  CourseRun(Course course, Rnd rnd, Rivals rivals);

  const Course& course() const { return course_; }
  // Held after the lot under way (一時停止), and on again (再開).
  void pause() { paused_ = true; }
  void resume() { paused_ = false; }
  bool paused() const { return paused_; }
  // Lots put on the board so far; the one on the board is lotsPut() - 1.
  int lotsPut() const { return lotsPut_; }
  // The last lot has ended and been cleared.
  bool finished() const { return finished_; }
  // The course's order for the trainee (by joining, from 0) on the lot on the board, if it gives
  // one.
  std::optional<double> orderFor(int trainee) const;

  LotConditions nextLot(const Form1& form) override;
  bool mayGoOn(int secondsWaited) override;

 private:
  const CourseLot* lotOnBoard() const;

  Course course_;
  Rnd rnd_;
  Rivals rivals_;
  int lotsPut_ = 0;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace kobaru
