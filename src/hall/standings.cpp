// SPDX-License-Identifier: MIT
#include "hall/standings.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "hall/hall_csv.h"
#include "presentation/results_text.h"

namespace kobaru {

namespace {

// Who bought well first: the most margin against their limits, then the fewest buys over them,
// then the quickest answer to a stop. Lots won only count.
auto rankKey(const Standing& s) {
  constexpr double kNone = std::numeric_limits<double>::infinity();
  return std::make_tuple(-s.summary.totalMargin, s.summary.overLimit,
                         s.summary.stop.medianMs.value_or(kNone));
}

}  // namespace

std::vector<Standing> standings(const std::vector<TraineeLots>& trainees) {
  std::vector<Standing> all;
  for (const TraineeLots& t : trainees) {
    Standing& s = all.emplace_back();
    s.bidder = t.bidder;
    s.name = t.name;
    s.summary = summarize(*t.lots);
    for (const LotResult& lot : *t.lots) s.bids += lot.bids;
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const Standing& a, const Standing& b) { return rankKey(a) < rankKey(b); });
  for (std::size_t i = 0; i < all.size(); ++i)
    all[i].place = i > 0 && rankKey(all[i]) == rankKey(all[i - 1]) ? all[i - 1].place
                                                                   : static_cast<int>(i) + 1;
  return all;
}

TableHeads standingsHeads() {
  return {"順位", {"順位", kNameHeading, "応札", "落札", kTotalMarginLabel, kOverLimitHeading}};
}

TableHeads lotsHeads() {
  TableHeads heads{"出品ごとの成績", {kNameHeading}};
  for (const char* h : lotHeadings()) heads.headings.emplace_back(h);
  return heads;
}

}  // namespace kobaru
