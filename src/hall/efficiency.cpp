// SPDX-License-Identifier: MIT
#include "hall/efficiency.h"

#include <algorithm>
#include <cmath>

#include "presentation/sheet_view.h"

namespace kobaru {

namespace {

// Covers both wins and cut-offs, to a trainee or to another buyer.
bool sold(Outcome o) {
  return o == Outcome::WonByTrainee || o == Outcome::WonByOther || o == Outcome::CutOffToTrainee ||
         o == Outcome::CutOffToOther;
}

bool ended(Outcome o) {
  return sold(o) || o == Outcome::NoSale;
}

std::string names(const std::vector<std::string>& all) {
  std::string text;
  for (const std::string& n : all) text += (text.empty() ? "" : "・") + n;
  return text;
}

}  // namespace

std::optional<Efficiency> efficiencyOf(std::span<const TraineeLot> lot) {
  std::vector<std::pair<double, const TraineeLot*>> limits;
  for (const TraineeLot& t : lot) {
    const LotResult& r = *t.lot;
    // A single trainee's result that has not ended, or is of 自由, gives nothing for the whole lot.
    if (!ended(r.outcome) || r.terms.drill == Drill::Free) return std::nullopt;
    if (r.terms.limit) limits.emplace_back(*r.terms.limit, &t);
  }
  if (limits.empty()) return std::nullopt;
  // The sort is stable with the highest first, so tied trainees keep the given order in e.highest.
  std::stable_sort(limits.begin(), limits.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  Efficiency e;
  // lot is not empty here, since limits is not.
  e.lot = lot.front().lot->lot;
  e.highestLimit = limits.front().first;
  for (const auto& [limit, t] : limits)
    if (limit == e.highestLimit) e.highest.push_back(t->name);
  // A tie stays a tie: limits of 150 and 150 give a second limit of 150, so the price is measured
  // against it.
  if (limits.size() > 1) e.secondLimit = limits[1].first;
  const LotResult& any = *lot.front().lot;
  // Outcome and price come from the first trainee's result. The price is in thousands of yen, and
  // /10 gives 万円.
  if (sold(any.outcome) && any.finalPrice) e.price = *any.finalPrice / 10;
  for (const TraineeLot& t : lot)
    if (wonByTrainee(*t.lot)) {
      e.winner = t.name;
      e.highestWon = std::find(e.highest.begin(), e.highest.end(), t.name) != e.highest.end();
    }
  return e;
}

std::string efficiencyText(const Efficiency& e) {
  std::string text = "No." + std::to_string(e.lot) + "：上限が最も高い" + names(e.highest) + "（" +
                     manText(e.highestLimit) + "）";
  // No price, whether unsold or sold without a final price, reads as 流札.
  if (!e.price) return text + "、流札";
  if (e.highestWon) {
    text += "が落札";
  } else {
    text += "ではなく" + (e.winner ? *e.winner : std::string("他の買い手")) + "が落札";
  }
  text += "、" + manText(*e.price);
  if (!e.secondLimit) return text;
  // The difference is rounded to 0.1 万円, so that float noise does not read as one. A price of
  // 152.0 against a second limit of 150.0 gives 2.0 高い.
  const double over = std::round((*e.price - *e.secondLimit) * 10) / 10;
  text += "は2番目の上限" + manText(*e.secondLimit);
  if (over == 0) return text + "と同じ";
  return text + "より" + manText(std::abs(over)) + (over > 0 ? "高い" : "安い");
}

}  // namespace kobaru
