// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "course/course.h"
#include "practice/random.h"

namespace kobaru {

class Form1;

// A rival's limit for a lot worth `value` (万円): around the value times its reach, a cautious
// one a little below.
double rivalLimit(const RivalEntry& rival, double value, const Rnd& rnd);

// A simulated bidder: what it does with the bid button, lot by lot, as a person of its style
// would, a reaction time after the board gives it a reason.
class Rival {
 public:
  enum class Act { None, Press, Release, Click };

  Rival(RivalEntry entry, Rnd rnd);
  const RivalEntry& entry() const { return entry_; }
  // A new lot worth `value` (万円) is on the board: its limit for it is drawn.
  void newLot(double value);
  std::optional<double> limit() const { return limit_; }

  // What it does now, the board standing as it does, `holding` the bid button or not and
  // holding the right or not; `now` in ms. Ask after every event and at wake().
  Act act(const Form1& form, bool holding, bool holdsRight, std::int64_t now);
  // When it next wants to be asked: a reaction it has begun.
  std::optional<std::int64_t> wake() const;

 private:
  Act wanted(const Form1& form, bool holding, bool holdsRight) const;
  std::int64_t reaction();

  RivalEntry entry_;
  Rnd rnd_;
  std::optional<double> limit_;
  Act pending_ = Act::None;
  std::int64_t due_ = 0;
};

}  // namespace kobaru
