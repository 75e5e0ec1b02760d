// SPDX-License-Identifier: MIT
// The single-user trainee's desk: the sheet, the drill, the limit and the debrief beside the
// board.
#include "sheet/practice_desk.h"

#include "practice/form1.h"

namespace kobaru {

// lot_ is declared before limits_, so the stream lot_ holds is already in place when limits_ is
// handed a reference to it.
PracticeDesk::PracticeDesk(Rnd sheetRnd)
    : lot_(std::move(sheetRnd)), limits_(lot_.sheets().rnd()) {}

void PracticeDesk::notice(const Form1& form, Moment moment) {
  // A lot just put on the board returns before the results see this moment. A started lot closes
  // the appraisal and drops the old debrief, then falls through to the results.
  switch (lot_.notice(form, moment)) {
    case BoardLot::Step::OnBoard:
      lot_.newLot(limits_);
      ++revision_;
      return;
    case BoardLot::Step::Started:
      limits_.started();  // the appraisal closes
      debriefed_.reset();
      ++revision_;
      break;
    case BoardLot::Step::None:
      break;
  }
  const bool wasUnderWay = results_.underWay();
  results_.notice(form, moment);
  // Only the moment the results stop being under way ends a lot. That lot becomes the one
  // debriefed, and made_ is cleared so debrief() builds its card afresh.
  if (wasUnderWay && !results_.underWay()) {
    debriefed_ = results_.lots().back().lot;
    made_ = false;
    ++revision_;
  }
}

// Every bidder gets the same terms, whatever the number.
LotTerms PracticeDesk::termsOf(int) const {
  return limits_.terms();
}

void PracticeDesk::choose(Drill drill) {
  // Choosing the drill already in force changes nothing and leaves revision_ alone. Otherwise
  // revision_ moves even when lot_ keeps the new drill for the next lot.
  if (drill == lot_.drill()) return;
  if (lot_.choose(drill)) lot_.newLot(limits_);
  ++revision_;
}

bool PracticeDesk::appraise(double value) {
  // A refused appraisal leaves revision_ unchanged.
  if (!limits_.appraise(value)) return false;
  ++revision_;
  return true;
}

std::optional<LimitMark> PracticeDesk::limitMark(const Form1& form) const {
  return lot_.limitMarkOf(limits_, form, results_.lots());
}

const std::optional<Debrief>& PracticeDesk::debrief() const {
  // Built at most once per ended lot, through the mutable members. If the results' newest lot is
  // no longer the one debriefed, the debrief stays empty.
  if (!debriefed_) {
    debrief_.reset();
  } else if (!made_) {
    const Lots& lots = results_.lots();
    debrief_.reset();
    if (!lots.empty() && lots.back().lot == *debriefed_)
      debrief_ = debriefOf(lots.back(), lot_.sheets().valuationOf(*debriefed_));
    made_ = true;
  }
  return debrief_;
}

void PracticeDesk::clear() {
  // debrief_ itself is left as it is; with debriefed_ empty, the next debrief() call empties it.
  results_.clear();
  debriefed_.reset();
  ++revision_;
}

}  // namespace kobaru
