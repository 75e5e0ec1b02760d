// SPDX-License-Identifier: MIT
#include "results/progress.h"

#include <algorithm>
#include <cmath>

namespace kobaru {

namespace {

// Works on its own copy, so sorting leaves the lot's list in record order; an even count averages
// the two middle values, e.g. 120, 80, 200, 90 sort to 80, 90, 120, 200 and give 105.
std::optional<double> median(std::vector<std::int32_t> values) {
  if (values.empty()) return std::nullopt;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

ProgressLot progressLot(const LotResult& r) {
  ProgressLot p;
  p.lot = r.lot;
  p.outcome = r.outcome;
  p.drill = r.terms.drill;
  p.margin = margin(r);
  // Only a margin below −1e−9 counts as over the limit, so one that is zero but for floating error
  // is not reported.
  if (p.margin && *p.margin < -1e-9) p.overBy = -*p.margin;
  p.missed = chanceMissed(r);
  if (r.terms.appraisal && r.terms.value)
    p.appraisalError = std::abs(*r.terms.appraisal - *r.terms.value);
  p.stopReactionMs = median(r.stopReactionsMs);
  return p;
}

}  // namespace

Progress progressOf(const std::vector<HallOfLots>& halls) {
  Progress p;
  Lots all;
  for (const HallOfLots& h : halls) {
    HallProgress hall{h.hall, h.title, h.opened, summarize(h.lots), {}};
    for (const LotResult& r : h.lots) hall.lots.push_back(progressLot(r));
    all.insert(all.end(), h.lots.begin(), h.lots.end());
    p.halls.push_back(std::move(hall));
  }
  // Summarized from every lot at once rather than from the halls' figures, because medians of the
  // halls cannot be combined.
  p.total = summarize(all);
  return p;
}

}  // namespace kobaru
