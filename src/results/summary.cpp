// SPDX-License-Identifier: MIT
// The session summary: counts of the lots, the prices paid against the guide, the reactions.
#include "results/summary.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kobaru {

namespace {

// Takes the values by copy in order to sort them; count is set even for an empty list, which
// leaves the median and best unset. Two values 200 and 350 give a median of 275 and a best of 200.
ReactionSummary reactions(std::vector<std::int64_t> ms) {
  ReactionSummary s;
  s.count = static_cast<int>(ms.size());
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const std::size_t mid = ms.size() / 2;
  s.medianMs = ms.size() % 2 ? static_cast<double>(ms[mid]) : (ms[mid - 1] + ms[mid]) / 2.0;
  s.bestMs = ms.front();
  return s;
}

struct Spread {
  std::optional<double> average, best, worst;
};

// Empty input leaves all three unset; otherwise the mean, the smallest and the largest, which
// summarize uses as best and worst because a lower price against the guide is better.
Spread spread(const std::vector<double>& values) {
  if (values.empty()) return {};
  double sum = 0;
  for (double v : values) sum += v;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  return {sum / static_cast<double>(values.size()), *lo, *hi};
}

}  // namespace

std::vector<WonDifference> wonDifferences(const Lots& lots) {
  std::vector<WonDifference> points;
  for (const LotResult& r : lots) {
    if (!wonByTrainee(r)) continue;
    // differenceToGuidePercent needs the same final price and positive guide, so it is set
    // whenever d is and can be dereferenced.
    if (const auto d = differenceToGuide(r))
      points.push_back({r.lot, *d, *differenceToGuidePercent(r)});
  }
  return points;
}

Summary summarize(const Lots& lots) {
  Summary s;
  std::vector<std::int64_t> starts, stops, retakes;
  std::vector<double> appraisalErrors;
  for (const LotResult& r : lots) {
    ++s.seen;
    if (r.bids > 0) ++s.bidOn;
    if (wonByTrainee(r)) ++s.won;
    // A lot counts as lost only when the trainee bid and another buyer got it by decision or
    // cut-off; a no sale after bidding does not count.
    if (r.bids > 0 && (r.outcome == Outcome::WonByOther || r.outcome == Outcome::CutOffToOther))
      ++s.lostAfterBidding;
    if (r.outcome == Outcome::NoSale) ++s.noSale;
    if (const auto m = margin(r)) {
      ++s.wonWithLimit;
      s.totalMargin += *m;
      if (*m < -1e-9) {
        ++s.overLimit;
        // Adds the overrun as a positive amount: a margin of −2.5 adds 2.5.
        s.overLimitBy -= *m;
      }
    }
    if (chanceMissed(r)) ++s.chancesMissed;
    if (r.terms.appraisal && r.terms.value)
      appraisalErrors.push_back(std::abs(*r.terms.appraisal - *r.terms.value));
    if (r.startReactionMs) starts.push_back(*r.startReactionMs);
    stops.insert(stops.end(), r.stopReactionsMs.begin(), r.stopReactionsMs.end());
    retakes.insert(retakes.end(), r.retakeReactionsMs.begin(), r.retakeReactionsMs.end());
  }
  std::vector<double> differences, percents;
  for (const WonDifference& w : wonDifferences(lots)) {
    differences.push_back(w.difference);
    percents.push_back(w.percent);
  }
  s.wonWithGuide = static_cast<int>(differences.size());
  const Spread d = spread(differences);
  s.averageDifference = d.average;
  s.bestDifference = d.best;
  s.worstDifference = d.worst;
  const Spread p = spread(percents);
  s.averagePercent = p.average;
  s.bestPercent = p.best;
  s.worstPercent = p.worst;
  // Sums of tenths, kept in tenths so that a long session adds up to what its lots show.
  s.totalMargin = std::round(s.totalMargin * 10) / 10;
  s.overLimitBy = std::round(s.overLimitBy * 10) / 10;
  s.appraised = static_cast<int>(appraisalErrors.size());
  if (!appraisalErrors.empty()) {
    std::sort(appraisalErrors.begin(), appraisalErrors.end());
    const std::size_t mid = appraisalErrors.size() / 2;
    // The median of the absolute errors: errors 3, 1, 4, 2 sort to 1, 2, 3, 4 and give 2.5.
    s.appraisalError = appraisalErrors.size() % 2
                           ? appraisalErrors[mid]
                           : (appraisalErrors[mid - 1] + appraisalErrors[mid]) / 2;
  }
  // Each kind is pooled over all lots, so a lot with many stops weighs more than one with few.
  s.start = reactions(std::move(starts));
  s.stop = reactions(std::move(stops));
  s.retake = reactions(std::move(retakes));
  return s;
}

}  // namespace kobaru
