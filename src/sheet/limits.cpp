// SPDX-License-Identifier: MIT
// Each trainee's limit on each lot: the guide, an order drawn around the value, or their own
// appraisal.
#include "sheet/limits.h"

#include <cmath>

namespace kobaru {

namespace {

// An appraisal is a price the board could show: 0.1 to 999.9 万円.
constexpr double kLeastAppraisal = 0.1;
constexpr double kMostAppraisal = 999.9;

double round1(double v) {
  return std::round(v * 10) / 10;
}

}  // namespace

BuyerLimits::BuyerLimits(const Rnd& rnd)
    : spread_(kLeastSpread + rnd() * (kMostSpread - kLeastSpread)) {}

void BuyerLimits::newLot(Drill drill, double value, double guide, const Rnd& rnd) {
  terms_ = LotTerms{drill, value, std::nullopt, std::nullopt};
  open_ = true;
  switch (drill) {
    case Drill::Free:
      terms_.limit = guide > 0 ? guide : value;
      break;
    case Drill::Order: {
      // Three uniforms make a bell around the value, within about two spreads of it.
      const double bell = (rnd() + rnd() + rnd()) - 1.5;
      terms_.limit = std::max(kLeastAppraisal, round1(value * (1 + spread_ * bell * 1.4)));
      break;
    }
    case Drill::Appraisal:
      break;
  }
}

void BuyerLimits::order(double limit) {
  if (terms_.drill == Drill::Order && std::isfinite(limit)) terms_.limit = round1(limit);
}

bool BuyerLimits::appraise(double value) {
  if (!appraising() || !std::isfinite(value) || value < kLeastAppraisal || value > kMostAppraisal)
    return false;
  terms_.appraisal = round1(value);
  terms_.limit = terms_.appraisal;
  return true;
}

std::optional<LimitMark> limitMark(const LotTerms& terms, double price) {
  if (terms.drill == Drill::Free) return std::nullopt;
  LimitMark mark{terms.drill, terms.limit, false};
  if (terms.limit) mark.passed = price / 10 > *terms.limit + 1e-9;
  return mark;
}

}  // namespace kobaru
