// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "practice/lot_observer.h"
#include "results/results.h"
#include "sheet/board_lot.h"
#include "sheet/debrief.h"
#include "sheet/limits.h"

namespace kobaru {

// The single-user trainee's desk beside the board: each lot's sheet, the drill, the limit, the
// debrief after each lot, and the results. It watches the form as the results do and changes
// nothing on it; in 自由 it adds nothing to the screen but what a shell shows of the sheet.
class PracticeDesk : public LotObserver, public TermsSource {
 public:
  // `sheetRnd`: the sheets' and orders' own stream, never the form's.
  explicit PracticeDesk(Rnd sheetRnd);
  void notice(const Form1& form, Moment moment) override;
  LotTerms termsOf(int bidder) const override;

  Results& results() { return results_; }
  const Results& results() const { return results_; }

  Drill drill() const { return lot_.drill(); }
  // The drill from the next lot; a lot on the board and not yet started takes it at once.
  void choose(Drill drill);
  // The trainee's appraisal of the lot on the board (万円), before it starts.
  bool appraise(double value);
  bool appraising() const { return limits_.appraising(); }

  const AuctionSheet* sheet() const { return lot_.sheets().sheet(); }
  const Valuation* valuation() const { return lot_.sheets().valuation(); }
  // The limit beside the clock's price, in 注文 and 査定.
  std::optional<LimitMark> limitMark(const Form1& form) const;
  // The newest ended lot's debrief, until the next lot starts. (Made when first asked for: a
  // desk nobody looks at makes none.)
  const std::optional<Debrief>& debrief() const;
  // 査定 hides the board's guide price.
  bool hidesGuide() const { return lot_.drill() == Drill::Appraisal; }
  // Changes whenever anything above does (but the limit mark, which follows the price).
  std::uint64_t revision() const { return revision_; }
  // A new session: drawn sheets stay drawn, but nothing of the old lots is kept.
  void clear();

 private:
  BoardLot lot_;
  BuyerLimits limits_;
  Results results_{0, this};
  // The lot whose debrief shows, and the debrief once made.
  std::optional<int> debriefed_;
  mutable std::optional<Debrief> debrief_;
  mutable bool made_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace kobaru
