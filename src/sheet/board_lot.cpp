// SPDX-License-Identifier: MIT
// The lot on the board: its sheet, its drill and whether it has started.
#include "sheet/board_lot.h"

#include "practice/form1.h"

namespace kobaru {

// On LotOnBoard, the sheet is drawn from the form's conditions and the guide is kept. The lot then
// runs under the drill chosen so far and opens. On RecordLine, the lot closes only when the newest
// record line's act is a start.
BoardLot::Step BoardLot::notice(const Form1& form, LotObserver::Moment moment) {
  if (moment == LotObserver::Moment::LotOnBoard) {
    sheets_.conditionsSet(form);
    guide_ = form.meyasuti;
    lotDrill_ = drill_;
    open_ = true;
    return Step::OnBoard;
  }
  // The empty check comes first, so back() is never called on no lines.
  if (moment == LotObserver::Moment::RecordLine && !form.recordLines.empty() &&
      actOf(form.recordLines.back().kind) == Act::Start) {
    open_ = false;
    return Step::Started;
  }
  return Step::None;
}

bool BoardLot::choose(Drill drill) {
  drill_ = drill;
  // drill_ is always set, so the drill holds from the next lot. Only an open lot under another
  // drill switches now.
  if (!open_ || lotDrill_ == drill) return false;
  lotDrill_ = drill;
  return true;
}

void BoardLot::newLot(BuyerLimits& limits) const {
  if (!sheets_.valuation()) return;
  limits.newLot(lotDrill_, sheets_.valuation()->value, guide_, sheets_.rnd());
  // A buyer who joins after the start gets closed limits, so no appraisal is taken.
  if (!open_) limits.started();
}

std::optional<LimitMark> BoardLot::limitMarkOf(const BuyerLimits& limits, const Form1& form,
                                               const Lots& lots) const {
  const AuctionSheet* sheet = sheets_.sheet();
  if (!sheet) return std::nullopt;
  double price = form.kakaku;
  // A clock price of 0 means the price has cleared. If the buyer's last result is this sheet's
  // lot, its final price is used instead.
  if (price == 0 && !lots.empty() && lots.back().lot == sheet->lot && lots.back().finalPrice)
    price = *lots.back().finalPrice;
  return limitMark(limits.terms(), price);
}

}  // namespace kobaru
