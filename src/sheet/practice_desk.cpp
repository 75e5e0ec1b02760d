// SPDX-License-Identifier: MIT
// The single-user trainee's desk: the sheet, the drill, the limit and the debrief beside the
// board.
#include "sheet/practice_desk.h"

#include "practice/form1.h"

namespace kobaru {

namespace {

bool lotRunning(const Results& r) {
  return !r.lots().empty() && r.lots().back().outcome == Outcome::Running;
}

}  // namespace

PracticeDesk::PracticeDesk(Rnd sheetRnd) : sheets_(std::move(sheetRnd)), limits_(sheets_.rnd()) {}

void PracticeDesk::notice(const Form1& form, Moment moment) {
  if (moment == Moment::LotOnBoard) {
    sheets_.conditionsSet(form);
    guide_ = form.meyasuti;
    limits_.newLot(drill_, sheets_.valuation()->value, guide_, sheets_.rnd());
    ++revision_;
    return;
  }
  if (moment == Moment::RecordLine && !form.recordLines.empty() &&
      actOf(form.recordLines.back().kind) == Act::Start) {
    limits_.started();  // the appraisal closes
    debriefed_.reset();
    ++revision_;
  }
  const bool wasRunning = lotRunning(results_);
  results_.notice(form, moment);
  if (wasRunning && !lotRunning(results_)) {
    debriefed_ = results_.lots().back().lot;
    made_ = false;
    ++revision_;
  }
}

LotTerms PracticeDesk::termsOf(int) const {
  return limits_.terms();
}

void PracticeDesk::choose(Drill drill) {
  if (drill == drill_) return;
  drill_ = drill;
  if (limits_.open() && sheets_.valuation())
    limits_.newLot(drill_, sheets_.valuation()->value, guide_, sheets_.rnd());
  ++revision_;
}

bool PracticeDesk::appraise(double value) {
  if (!limits_.appraise(value)) return false;
  ++revision_;
  return true;
}

std::optional<LimitMark> PracticeDesk::limitMark(const Form1& form) const {
  const AuctionSheet* sheet = sheets_.sheet();
  if (!sheet) return std::nullopt;
  // Once the lot is over the clock's price is cleared while the board still shows the last: the
  // mark stays as the lot ended.
  double price = form.kakaku;
  const Lots& lots = results_.lots();
  if (price == 0 && !lots.empty() && lots.back().lot == sheet->lot && lots.back().finalPrice)
    price = *lots.back().finalPrice;
  return kobaru::limitMark(limits_.terms(), price);
}

const std::optional<Debrief>& PracticeDesk::debrief() const {
  if (!debriefed_) {
    debrief_.reset();
  } else if (!made_) {
    const Lots& lots = results_.lots();
    debrief_.reset();
    if (!lots.empty() && lots.back().lot == *debriefed_)
      debrief_ = debriefOf(lots.back(), sheets_.valuationOf(*debriefed_));
    made_ = true;
  }
  return debrief_;
}

void PracticeDesk::clear() {
  results_.clear();
  debriefed_.reset();
  ++revision_;
}

}  // namespace kobaru
