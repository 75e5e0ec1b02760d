// SPDX-License-Identifier: MIT
// The simulated bidders of a course.
#include "course/rival.h"

#include <algorithm>
#include <cmath>

#include "practice/form1.h"

namespace kobaru {

namespace {
constexpr double kLimitSpread = 0.05;     // a rival's limit lies this far either side of its aim
constexpr double kCautiousFactor = 0.95;  // a cautious one aims this much lower
constexpr double kJumpsInAt = 0.85;       // a jumper waits until the price is this near its limit

struct Reaction {
  RivalStyle style;
  int least, most;  // ms
};
constexpr Reaction kReactions[] = {
    {RivalStyle::Steady, 250, 500},
    {RivalStyle::JumpsIn, 150, 350},
    {RivalStyle::Late, 200, 600},
    {RivalStyle::Cautious, 500, 900},
};
const Reaction& reactionOf(RivalStyle style) {
  for (const Reaction& r : kReactions)
    if (r.style == style) return r;
  return kReactions[0];
}
}  // namespace

double rivalLimit(const RivalEntry& rival, double value, const Rnd& rnd) {
  const double aim =
      value * rival.reach * (rival.style == RivalStyle::Cautious ? kCautiousFactor : 1);
  return std::round(aim * (1 + kLimitSpread * (2 * rnd() - 1)) * 10) / 10;
}

Rival::Rival(RivalEntry entry, Rnd rnd) : entry_(std::move(entry)), rnd_(std::move(rnd)) {}

void Rival::newLot(double value) {
  limit_ = rivalLimit(entry_, value, rnd_);
  pending_ = Act::None;
}

std::int64_t Rival::reaction() {
  const Reaction& r = reactionOf(entry_.style);
  return r.least + static_cast<std::int64_t>(rnd_() * (r.most - r.least));
}

Rival::Act Rival::wanted(const Form1& form, bool holding, bool holdsRight) const {
  const bool open = form.serityuu == 1 && form.simekiri == 0 && form.syuuryou == 0;
  if (!limit_ || !open) return holding ? Act::Release : Act::None;
  const double ceiling = *limit_ * 10;  // thousands of yen, as the clock counts
  const double step = Form1::kPriceStep;
  if (form.urikirityuu == 1) {
    // Past the sell-out the lot goes one position at a time, to a click each.
    if (holding) return Act::Release;
    return !holdsRight && form.kakaku + step <= ceiling ? Act::Click : Act::None;
  }
  if (holding) {
    // It lets go as the price reaches its limit: early by the steps its reaction takes.
    const Reaction& r = reactionOf(entry_.style);
    const double steps = form.kankaku > 0 ? std::ceil((r.least + r.most) / 2.0 / form.kankaku) : 0;
    return form.kakaku + step * (1 + steps) > ceiling ? Act::Release : Act::None;
  }
  if (entry_.style == RivalStyle::Late) return Act::None;
  if (entry_.style == RivalStyle::JumpsIn && form.kakaku < kJumpsInAt * ceiling) return Act::None;
  return form.kakaku + step <= ceiling ? Act::Press : Act::None;
}

Rival::Act Rival::act(const Form1& form, bool holding, bool holdsRight, std::int64_t now) {
  const Act want = wanted(form, holding, holdsRight);
  if (want != pending_) {
    pending_ = want;
    if (want != Act::None) due_ = now + reaction();
    return Act::None;
  }
  if (pending_ == Act::None || now < due_) return Act::None;
  pending_ = Act::None;
  return want;
}

std::optional<std::int64_t> Rival::wake() const {
  if (pending_ == Act::None) return std::nullopt;
  return due_;
}

}  // namespace kobaru
