// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "practice/random.h"
#include "sheet/auction_sheet.h"

namespace kobaru {

class Form1;

// The auction sheet of the lot on the board, drawn when the lot's conditions are set, from a
// random stream of its own: the lot's own draws stay exactly as they would be without it.
class LotSheets {
 public:
  explicit LotSheets(Rnd rnd) : rnd_(std::move(rnd)) {}
  // The lot's conditions are on the board: its number, model year, picture and guide. The sheet's
  // value follows the guide; a lot without one (the operator's own) is worth about what the
  // program's own lots add to their start price.
  void conditionsSet(const Form1& form);
  const AuctionSheet* sheet() const { return sheet_ ? &*sheet_ : nullptr; }
  const Valuation* valuation() const { return sheet_ ? &valuation_ : nullptr; }
  // The valuation of that lot, while it is the one on the board or the one before it (whose
  // debrief may still be showing); nullptr otherwise.
  const Valuation* valuationOf(int lot) const;
  // The stream the sheets are drawn from; the trainees' orders are drawn from it too.
  const Rnd& rnd() const { return rnd_; }
  // Changes with every new sheet.
  std::uint64_t revision() const { return revision_; }

 private:
  Rnd rnd_;
  std::optional<AuctionSheet> sheet_, previous_;
  Valuation valuation_, previousValuation_;
  std::uint64_t revision_ = 0;
};

// The seed of the sheets' stream of a session replayed from `lotSeed`: another stream, the same
// on every platform.
inline std::uint64_t sheetSeedOf(std::uint64_t lotSeed) {
  return lotSeed ^ 0x9e3779b97f4a7c15ULL;
}

// A manual lot's value above its start price, 万円: the middle of what a full-automatic lot's
// guide lies above its start.
inline constexpr double kManualValueOverStart = 20.5;

}  // namespace kobaru
