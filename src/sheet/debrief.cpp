// SPDX-License-Identifier: MIT
// What a lot taught: the price against the limit, what was left on the table or missed, and an
// appraisal against the car's value.
#include "sheet/debrief.h"

#include <cmath>

#include "presentation/sheet_view.h"

namespace kobaru {

namespace {

// What the limit is called under each drill.
const char* limitWord(Drill d) {
  // Any value outside the three drills gives an empty word.
  switch (d) {
    case Drill::Free:
      return "目安";
    case Drill::Order:
      return "ご注文";
    case Drill::Appraisal:
      return "査定";
  }
  return "";
}

// Rounding to one decimal comes before the sign is chosen. For example, −0.04 becomes 0.0 and is
// shown with no sign, not as "−0.0".
std::string signedMan(double man) {
  const double r = std::round(man * 10) / 10;
  return (r > 0 ? "+" : r < 0 ? "−" : "") + manText(std::abs(r));
}

// Only appraisal lots with a known value get these lines. The appraisal is shown against the value
// with their difference, appraisal minus value, or the value alone when no appraisal was given.
// The largest adjustment follows when a valuation is passed.
void appraisalLines(Debrief& d, const LotResult& lot, const Valuation* valuation) {
  if (lot.terms.drill != Drill::Appraisal || !lot.terms.value) return;
  if (lot.terms.appraisal) {
    d.lines.push_back({"査定 " + manText(*lot.terms.appraisal) + " ／ 価値 " +
                       manText(*lot.terms.value) + "（" +
                       signedMan(*lot.terms.appraisal - *lot.terms.value) + "）"});
  } else {
    d.lines.push_back({"価値 " + manText(*lot.terms.value)});
  }
  if (valuation)
    if (const Adjustment* a = valuation->weightiest())
      d.lines.push_back({"効いた項目：" + a->label + "（" + signedMan(a->amount) + "）"});
}

}  // namespace

std::optional<Debrief> debriefOf(const LotResult& lot, const Valuation* valuation) {
  Debrief d;
  d.lot = lot.lot;
  const std::optional<double> limit = lot.terms.limit;
  const std::string word = limitWord(lot.terms.drill);
  const std::optional<double> price =
      lot.finalPrice ? std::optional<double>(*lot.finalPrice / 10) : std::nullopt;
  switch (lot.outcome) {
    case Outcome::WonByTrainee:
    case Outcome::CutOffToTrainee: {
      const double paid = price.value_or(0);
      const std::optional<double> m = margin(lot);
      // Below −1e-9 counts as over, so a price equal to the limit stays within despite rounding
      // error. A lot with no margin counts as within.
      d.kind = m && *m < -1e-9 ? Debrief::Kind::WonOver : Debrief::Kind::WonWithin;
      d.title = d.kind == Debrief::Kind::WonOver ? "落札：上限超え" : "落札：上限内";
      d.lines.push_back({"落札 " + manText(paid) +
                         (limit ? " ／ " + word + " " + manText(*limit) : std::string())});
      if (m && *m < -1e-9)
        d.lines.push_back({"上限を " + manText(-*m) + " 超えて買いました", true});
      else if (m)
        d.lines.push_back({"余裕 " + signedMan(*m)});
      if (lot.othersHighest)
        d.lines.push_back({"他の最高値 " + manText(*lot.othersHighest / 10) + "（落札との差 " +
                           manText(paid - *lot.othersHighest / 10) + "）"});
      else
        d.lines.push_back({"他の応札はありませんでした"});
      break;
    }
    case Outcome::WonByOther:
    case Outcome::CutOffToOther: {
      const double sold = price.value_or(0);
      const bool missed = chanceMissed(lot);
      // With no limit (an appraisal never given), the lot is only watched, whether or not it could
      // have been bought.
      if (!limit) {
        d.kind = Debrief::Kind::Watched;
        d.title = "見送り（査定なし）";
      } else {
        d.kind = missed ? Debrief::Kind::Missed : Debrief::Kind::RightToStop;
        d.title = missed ? "他が落札：買えた車" : "他が落札：見送りで正解";
      }
      d.lines.push_back({"他が " + manText(sold) + " で落札" +
                         (limit ? " ／ " + word + " " + manText(*limit) : std::string())});
      if (limit)
        d.lines.push_back({missed ? "あと 1 つ（" + manText(sold + 0.3) + "）で買えました"
                                  : "上限を超えたので、止めたのは正解です"});
      break;
    }
    case Outcome::NoSale:
      // Watched applies only to an appraisal lot left without a limit. Every other unsold lot is
      // NoSale.
      d.kind = lot.terms.drill == Drill::Appraisal && !limit ? Debrief::Kind::Watched
                                                             : Debrief::Kind::NoSale;
      d.title = "流札";
      d.lines.push_back({price ? "最終 " + manText(*price) + " で流札になりました"
                               : "応札なしで流札になりました"});
      break;
    // Lots that did not end get no debrief, so no title or appraisal lines are built for them.
    case Outcome::Running:
    case Outcome::ForcedStop:
    case Outcome::NextLotPrepared:
    case Outcome::PracticeEnded:
      return std::nullopt;
  }
  // Appraisal lines come after the outcome's lines and before the title takes its lot number.
  appraisalLines(d, lot, valuation);
  // The card may still show while the next lot is on the board: it names its own.
  d.title = "No." + std::to_string(lot.lot) + "　" + d.title;
  return d;
}

}  // namespace kobaru
