// SPDX-License-Identifier: MIT
// A course's lots on the full-automatic practice.
#include "course/course_run.h"

#include <algorithm>

#include "course/rival.h"
#include "practice/form1.h"

namespace kobaru {

CourseRun::CourseRun(Course course, Rnd rnd, Rivals rivals)
    : course_(std::move(course)), rnd_(std::move(rnd)), rivals_(rivals) {}

// lotsPut_ > 0 is checked first, so the index wrapped from 0 - 1 is never used; a count past the
// lot list also gives no lot.
const CourseLot* CourseRun::lotOnBoard() const {
  const std::size_t index = static_cast<std::size_t>(lotsPut_ - 1);
  return lotsPut_ > 0 && index < course_.lotList.size() ? &course_.lotList[index] : nullptr;
}

std::optional<double> CourseRun::orderFor(int trainee) const {
  const CourseLot* lot = lotOnBoard();
  if (!lot || lot->orders.empty() || trainee < 0) return std::nullopt;
  // Orders go round the trainees: with three orders, trainee 4 gets orders[1].
  return lot->orders[static_cast<std::size_t>(trainee) % lot->orders.size()];
}

LotConditions CourseRun::nextLot(const Form1& form) {
  ++lotsPut_;
  LotConditions c;
  c.speed = course_.speed;
  if (const CourseLot* lot = lotOnBoard()) {
    c.start = lot->start;
    c.guide = lot->guide;
    c.floorLimit = lot->floorLimit;
  }
  if (rivals_ == Rivals::AsFloor && !course_.rivals.empty()) {
    // The guide stands for the value here: the sheet, drawn to be worth about it, comes later.
    const double start = c.start.value_or(form.kakaku);
    // With a start but no guide, the guide keeps the drawn distance above the start: drawn 1500
    // and 1700, start 2000, gives a guide of 2200.
    const double guide =
        c.guide.value_or(c.start ? start + (form.urikiri - form.kakaku) : form.urikiri);
    double keenest = c.floorLimit.value_or(0);
    for (const RivalEntry& r : course_.rivals)
      keenest = std::max(keenest, 10 * rivalLimit(r, guide / 10, rnd_));
    c.floorLimit = std::max(start, keenest);
  }
  return c;
}

bool CourseRun::mayGoOn(int secondsWaited) {
  // Once every lot has been put, the run finishes whether or not it is paused.
  if (lotsPut_ >= course_.lots) {
    finished_ = true;
    return false;
  }
  return !paused_ && secondsWaited >= course_.pauseSeconds;
}

}  // namespace kobaru
