// SPDX-License-Identifier: MIT
// The sheet, the market table, the limit and the valuation as text and places, for every shell.
#include "presentation/sheet_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kobaru {

namespace {

// Inserts a comma every three digits counting from the right, working leftwards so the places
// still to fill keep their index: "1234567" gets one at 4 ("1234,567"), then at 1 ("1,234,567").
std::string grouped(long long n) {
  std::string digits = std::to_string(n);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return digits;
}

// Puts the separator only between items. With no items, or only empty ones, the result is "—"
// rather than an empty value.
template <typename Text>
std::string joined(const std::vector<Text>& items, const char* separator) {
  std::string out;
  for (const Text& item : items) {
    if (!out.empty()) out += separator;
    out += item;
  }
  return out.empty() ? "—" : out;
}

// Rounds to the tenth before formatting, so the shown digit follows std::round (halves away from
// zero): 52.25 becomes round(522.5) / 10, written "52.3".
std::string tenths(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::round(v * 10) / 10);
  return text;
}

// The car seen from above, its front at the top, in a box 1 wide and 2 high: the bumpers' curves,
// the wings, the doors' line and the rear.
constexpr std::array<MapPoint, 20> kOutline{{
    {0.30, 0.02}, {0.70, 0.02}, {0.86, 0.08}, {0.92, 0.20}, {0.93, 0.50},
    {0.94, 0.80}, {0.94, 1.20}, {0.94, 1.50}, {0.93, 1.78}, {0.88, 1.92},
    {0.70, 1.98}, {0.30, 1.98}, {0.12, 1.92}, {0.07, 1.78}, {0.06, 1.50},
    {0.06, 1.20}, {0.06, 0.80}, {0.07, 0.50}, {0.08, 0.20}, {0.14, 0.08},
}};

// Places in the outline's box, 1 wide and 2 high: the middle parts at x 0.50, the left side at
// 0.13 and the right at 0.87, going down from the front bumper at y 0.07.
MapPoint placeOf(CarPart part) {
  switch (part) {
    case CarPart::FrontBumper:
      return {0.50, 0.07};
    case CarPart::Bonnet:
      return {0.50, 0.32};
    case CarPart::Windscreen:
      return {0.50, 0.62};
    case CarPart::Roof:
      return {0.50, 1.05};
    case CarPart::RearGate:
      return {0.50, 1.62};
    case CarPart::RearBumper:
      return {0.50, 1.92};
    case CarPart::LeftFrontWing:
      return {0.13, 0.40};
    case CarPart::LeftFrontDoor:
      return {0.13, 0.90};
    case CarPart::LeftRearDoor:
      return {0.13, 1.25};
    case CarPart::LeftRearWing:
      return {0.13, 1.62};
    case CarPart::RightFrontWing:
      return {0.87, 0.40};
    case CarPart::RightFrontDoor:
      return {0.87, 0.90};
    case CarPart::RightRearDoor:
      return {0.87, 1.25};
    case CarPart::RightRearWing:
      return {0.87, 1.62};
  }
  // A value outside the listed parts lands at the middle of the box.
  return {0.5, 1.0};
}

}  // namespace

std::string manText(double man) {
  return tenths(man) + "万円";
}

std::string sheetTitle(const AuctionSheet& sheet) {
  return std::string(kSheetWindowTitle) + "　No." + std::to_string(sheet.lot);
}

// A sheet with no model shows an empty name and "—" for displacement. Zero or fewer inspection
// months read "なし".
std::vector<SheetLine> sheetLines(const AuctionSheet& s) {
  const LotPicture& picture = lotPicture(s.pictureNumber);
  std::vector<std::string> marks;
  for (const Damage& d : s.damages)
    marks.push_back(std::string(damageText(d.code)) + " " + partName(d.part));
  return {
      {"車名", std::string(s.model ? s.model->name : "") + "（" + bodyName(picture.body) + "）"},
      {"年式", std::to_string(s.year)},
      {"走行距離", grouped(s.km) + " km"},
      {"色", s.colour},
      {"シフト", s.shift},
      {"排気量", s.model ? grouped(s.model->displacementCc) + " cc" : "—"},
      {"装備", joined(s.equipment, "・")},
      {"車検",
       s.inspectionMonths > 0 ? "残り " + std::to_string(s.inspectionMonths) + " か月" : "なし"},
      {"評価点", gradeText(s.grade)},
      {"外装／内装", std::string(1, s.exterior) + "／" + std::string(1, s.interior)},
      {"損傷", joined(marks, "、")},
      {"備考", joined(s.remarks, "、")},
  };
}

std::span<const MapPoint> carOutline() {
  return kOutline;
}

std::vector<MapMark> damageMarks(const AuctionSheet& sheet) {
  std::vector<MapMark> marks;
  for (std::size_t i = 0; i < sheet.damages.size(); ++i) {
    const Damage& d = sheet.damages[i];
    MapPoint at = placeOf(d.part);
    // Marks on one part stand side by side rather than on top of each other.
    int before = 0;
    // Counts the earlier damages on the same part, so each mark knows its place in that part's
    // row.
    for (std::size_t j = 0; j < i; ++j) before += sheet.damages[j].part == d.part;
    // Each earlier mark moves this one 0.13 down: the third roof mark sits at 1.05 + 0.26 = 1.31.
    at.y += 0.13 * before;
    marks.push_back({at, damageText(d.code)});
  }
  return marks;
}

// Rows run from kNewestYear down to kOldestYear. Each cell is the model's market price for that
// year, to one decimal.
MarketTable marketTable(Body body, const AuctionSheet* lot) {
  MarketTable t;
  t.note = std::string(bodyName(body)) + "の相場（評価点 4、走行距離は年 1 万 km、万円）";
  const std::vector<const CarModel*> models = modelsOf(body);
  t.headings.push_back("年式");
  for (const CarModel* m : models) t.headings.push_back(m->name);
  for (int year = kNewestYear; year >= kOldestYear; --year) {
    std::vector<std::string>& row = t.rows.emplace_back();
    row.push_back(std::to_string(year));
    for (const CarModel* m : models) row.push_back(tenths(marketPrice(*m, year)));
  }
  // The row and column stay unset when there is no lot or its model is not one of this body's.
  if (lot)
    for (std::size_t i = 0; i < models.size(); ++i)
      if (lot->model == models[i]) {
        // The row counts from the newest year. A year outside the table is clamped, so it marks
        // the nearest end row.
        t.row = kNewestYear - std::clamp(lot->year, kOldestYear, kNewestYear);
        t.column = static_cast<int>(i);
      }
  return t;
}

std::vector<SheetLine> adjustmentRules() {
  // One buffer serves every snprintf here, so each lambda copies its text into a string before the
  // next call writes over it.
  char text[64];
  const auto factor = [&](Grade g) {
    std::snprintf(text, sizeof text, "%s ×%.2f", gradeText(g), gradeFactor(g));
    return std::string(text);
  };
  std::vector<std::string> grades, repairs, marks;
  // Walks the grades best first, sending repaired grades to the 修復歴 line and the rest to the 評価点
  // line.
  for (Grade g : kGradesBestFirst) (repaired(g) ? repairs : grades).push_back(factor(g));
  for (int c = 0; c < kDamageCodes; ++c) {
    const auto code = static_cast<DamageCode>(c);
    std::snprintf(text, sizeof text, "%s %.1f", damageText(code), damageCost(code));
    marks.push_back(text);
  }
  const auto percent = [&](double share) {
    // Takes the absolute value because the surrounding text already writes the − or + sign.
    std::snprintf(text, sizeof text, "%.0f%%", std::abs(share) * 100);
    return std::string(text);
  };
  return {
      {"評価点", joined(grades, "・")},
      {"修復歴", joined(repairs, "・")},
      {"走行距離",
       "年式の基準（" + std::to_string(kNewestYear) + "年式で " +
           grouped(static_cast<long long>(kReferenceKmPerYear)) + " km、1 年古いごとに " +
           grouped(static_cast<long long>(kReferenceKmPerYear)) +
           " km 増）より 1 万 km 多いごとに −" + percent(kMileageSharePerTenThousandKm) + "（−" +
           percent(1 - kLeastMileageFactor) + " まで）、少ないごとに +" +
           percent(kMileageSharePerTenThousandKm) + "（+" + percent(kMostMileageFactor - 1) +
           " まで）"},
      {"損傷（万円を引く）", joined(marks, "・")},
      {"価値", "相場 × 評価点（または修復歴）× 走行距離 − 損傷"},
  };
}

std::vector<SheetLine> valuationLines(const Valuation& v) {
  std::vector<SheetLine> lines{{"相場", manText(v.marketPrice)}};
  for (const Adjustment& a : v.adjustments) {
    // Rounds to a tenth before choosing the sign, so an amount such as −0.04 shows as "0.0万円" with
    // no sign. Negatives use the minus sign "−", not a hyphen.
    const double r = std::round(a.amount * 10) / 10;
    lines.push_back({a.label, (r > 0 ? "+" : r < 0 ? "−" : "") + manText(std::abs(r))});
  }
  lines.push_back({"価値", manText(v.value)});
  return lines;
}

std::optional<double> typedAppraisal(std::string_view text) {
  // Full-width forms as their ASCII, blanks (the ideographic one too) dropped at the ends.
  constexpr std::string_view kFullWidth = "\xEF\xBC";  // U+FF00 to U+FF3F
  constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    // In UTF-8 the full-width digits ０–９ are EF BC 90–99, the full stop is EF BC 8E and the comma
    // is EF BC 8C. Any other form in that block rejects the text. A truncated sequence at the end
    // is copied byte by byte and fails later as a non-digit.
    if (text.substr(i, 2) == kFullWidth && i + 2 < text.size()) {
      const auto low = static_cast<unsigned char>(text[i + 2]);
      if (low >= 0x90 && low <= 0x99)
        plain += static_cast<char>('0' + (low - 0x90));
      else if (low == 0x8E)
        plain += '.';
      else if (low == 0x8C)
        plain += ',';
      else
        return std::nullopt;
      i += 3;
    } else if (text.substr(i, 3) == kIdeographicSpace) {
      plain += ' ';
      i += 3;
    } else {
      plain += text[i++];
    }
  }
  std::string_view v = plain;
  // Trims only spaces and tabs; ideographic spaces have already become spaces.
  const auto trim = [&] {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  };
  trim();
  // "万円" is tried before "万" so that "円" is not left behind. Only one unit is stripped, and the
  // trim is repeated so "48 万円" reads as 48.
  for (std::string_view unit : {"万円", "万"})
    if (v.size() >= unit.size() && v.substr(v.size() - unit.size()) == unit) {
      v.remove_suffix(unit.size());
      trim();
      break;
    }
  // Digits, commas only between groups of three before the point, one point.
  std::string number;
  // Stays −1 until the first comma, then counts the digits since the last comma, stopping at the
  // point.
  int sinceComma = -1;
  bool point = false;
  int digits = 0;
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      number += c;
      ++digits;
      if (sinceComma >= 0 && !point) ++sinceComma;
    } else if (c == ',' && !point && digits > 0 && (sinceComma < 0 || sinceComma == 3)) {
      sinceComma = 0;
    } else if (c == '.' && !point) {
      // A point may follow a comma group only once that group has three digits: "1,234.5" is
      // taken, "1,23.5" is not.
      if (sinceComma >= 0 && sinceComma != 3) return std::nullopt;
      point = true;
      number += c;
    } else {
      return std::nullopt;
    }
  }
  // Without a point, the last group after a comma must have three digits, so "12,34" is refused. A
  // bare ".5" or "5." still has a digit and is taken.
  if (digits == 0 || digits > 12 || (sinceComma >= 0 && !point && sinceComma != 3))
    return std::nullopt;
  // At most twelve digits: exact as a whole number, then shifted by the decimals (no locale's
  // reading of the point, and the same on every target).
  std::int64_t whole = 0;
  int decimals = 0;
  bool after = false;
  for (char c : number) {
    if (c == '.') {
      after = true;
      continue;
    }
    // Twelve digits stay under 10^12, well inside int64. For "48.25", whole is 4825 and decimals
    // is 2, giving 48.25.
    whole = whole * 10 + (c - '0');
    if (after) ++decimals;
  }
  return static_cast<double>(whole) / std::pow(10.0, decimals);
}

std::string limitText(const LimitMark& mark) {
  // An order writes its limit with a "まで" suffix, and an appraisal without one. A free drill shows
  // the guide, or nothing at all when there is no limit.
  switch (mark.drill) {
    case Drill::Order:
      return mark.limit ? "ご注文：" + tenths(*mark.limit) + "万円まで" : "ご注文：—";
    case Drill::Appraisal:
      return mark.limit ? "査定：" + manText(*mark.limit) : "査定：未入力";
    case Drill::Free:
      break;
  }
  return mark.limit ? "目安：" + manText(*mark.limit) : "";
}

}  // namespace kobaru
