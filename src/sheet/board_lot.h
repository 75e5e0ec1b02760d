// SPDX-License-Identifier: MIT
#pragma once

#include "practice/lot_observer.h"
#include "results/lot_result.h"
#include "sheet/limits.h"
#include "sheet/lot_sheets.h"

namespace kobaru {

// The lot on the board as a trainee's desk and the hall follow it: its sheet, drawn from the
// sheets' own stream, the drill chosen and the one the lot runs under, its guide, and whether it
// has started. Told the form's moments before the results are.
class BoardLot {
 public:
  explicit BoardLot(Rnd sheetRnd) : sheets_(std::move(sheetRnd)) {}

  enum class Step { None, OnBoard, Started };
  // What the moment did: a new lot's conditions went on the board (its sheet is drawn; each
  // buyer's limits are then to be drawn, newLot), or the lot started (appraisals close).
  Step notice(const Form1& form, LotObserver::Moment moment);
  // The drill from the next lot on; true when the lot on the board, not yet started, takes it at
  // once (and its buyers' limits are to be drawn again).
  bool choose(Drill drill);
  Drill drill() const { return drill_; }
  // (A reference that lasts as long as the lot's follower: a viewer's look may keep it.)
  const Drill& lotDrill() const { return lotDrill_; }
  // The lot on the board has not started.
  bool open() const { return open_; }
  const LotSheets& sheets() const { return sheets_; }

  // A buyer's limits for the lot on the board (closed at once if it has started already).
  void newLot(BuyerLimits& limits) const;
  // A buyer's limit beside the clock's price; once the lot is over and the clock's price cleared
  // (the board still showing the last), as the lot ended: `lots` are the buyer's.
  std::optional<LimitMark> limitMarkOf(const BuyerLimits& limits, const Form1& form,
                                       const Lots& lots) const;

 private:
  LotSheets sheets_;
  Drill drill_ = Drill::Free;
  Drill lotDrill_ = Drill::Free;
  double guide_ = 0;
  bool open_ = false;
};

}  // namespace kobaru
