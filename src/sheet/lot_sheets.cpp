// SPDX-License-Identifier: MIT
// The sheet of each lot the board puts up.
#include "sheet/lot_sheets.h"

#include "practice/form1.h"
#include "practice/numbers.h"

namespace kobaru {

void LotSheets::conditionsSet(const Form1& form) {
  // With no guide, the target is the starting price in 万円 (kakaku / 10) plus
  // kManualValueOverStart.
  const double target =
      form.meyasuti > 0 ? form.meyasuti : form.kakaku / 10 + kManualValueOverStart;
  const int year = static_cast<int>(numericValue(form.nensiki.text));
  // The outgoing sheet and its valuation are kept, so the lot just ended can still be looked up
  // while the next is on the board.
  previous_ = std::move(sheet_);
  previousValuation_ = std::move(valuation_);
  sheet_ = drawSheet(rnd_, static_cast<int>(form.syuppinbangou), target, year, form.gazoubangou);
  valuation_ = kobaru::valuationOf(*sheet_);
  ++revision_;
}

const Valuation* LotSheets::valuationOf(int lot) const {
  if (sheet_ && sheet_->lot == lot) return &valuation_;
  if (previous_ && previous_->lot == lot) return &previousValuation_;
  // Any lot older than the previous one gives nullptr.
  return nullptr;
}

}  // namespace kobaru
