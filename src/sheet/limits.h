// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "practice/random.h"
#include "sheet/drill.h"

namespace kobaru {

// What one lot is measured against for one trainee, ten-thousands of yen (万円): the car's value,
// the trainee's limit (nothing: they only watched it, an appraisal lot without an appraisal) and
// their appraisal.
struct LotTerms {
  Drill drill = Drill::Free;
  std::optional<double> value;
  std::optional<double> limit;
  std::optional<double> appraisal;
  friend bool operator==(const LotTerms&, const LotTerms&) = default;
};

// Whatever knows the terms of the lot on the board for each trainee (0: the single-user one).
class TermsSource {
 public:
  virtual ~TermsSource() = default;
  virtual LotTerms termsOf(int bidder) const = 0;
};

// One trainee's limits lot by lot. An order's limit is drawn around the car's value with the
// trainee's own spread; an appraisal is taken only until the lot starts.
class BuyerLimits {
 public:
  // The spread of this trainee's orders: drawn once, between kLeastSpread and kMostSpread.
  static constexpr double kLeastSpread = 0.04;
  static constexpr double kMostSpread = 0.12;
  explicit BuyerLimits(const Rnd& rnd);

  // The next lot is on the board: its value, the guide (0: none) and the drill it runs under.
  void newLot(Drill drill, double value, double guide, const Rnd& rnd);
  // The trainee's own limit for an appraisal lot not yet started; false when not taken (another
  // drill, the lot has started, or a value that is not a price: below 0.1 or above 999.9 万円).
  bool appraise(double value);
  // In 注文, the limit a course gives in place of the one drawn (which is drawn all the same, so
  // that the stream goes on alike).
  void order(double limit);
  void started() { open_ = false; }
  // The lot on the board has not started yet.
  bool open() const { return open_; }
  // Whether an appraisal is taken now.
  bool appraising() const { return open_ && terms_.drill == Drill::Appraisal; }
  const LotTerms& terms() const { return terms_; }
  double spread() const { return spread_; }

 private:
  double spread_;
  bool open_ = false;
  LotTerms terms_;
};

// The lot's limit beside the running price, and whether the price has passed it.
struct LimitMark {
  Drill drill;
  std::optional<double> limit;  // 万円; nothing: no appraisal given (yet)
  bool passed = false;          // the clock's price is above the limit
};
// Shown in 注文 and 査定 only: in 自由 the board's guide is the limit already. `price`: the
// clock's, thousands of yen.
std::optional<LimitMark> limitMark(const LotTerms& terms, double price);

}  // namespace kobaru
