// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/trainee_view.h"
#include "sheet/auction_sheet.h"
#include "sheet/debrief.h"
#include "sheet/limits.h"

namespace kobaru {

// The auction sheet, the market table, the limit and the debrief as every shell draws them: the
// texts, the damage map's places and the car's outline, from one source.

inline constexpr char kSheetWindowTitle[] = "出品票";
inline constexpr char kMarketTableTitle[] = "相場表";
inline constexpr char kDrillLabel[] = "練習の種類";
inline constexpr char kAppraisalPrompt[] = "査定額（万円）";
inline constexpr char kAppraisalButton[] = "査定する";
inline constexpr char kLimitPassedText[] = "上限超え";
inline constexpr char kNoSheetYet[] = "次の出品の出品票がここに出ます";

// Where the single-user board shows the limit and the debrief card, in twips of the designed
// screen: over the lower board's car picture, below its captions and above its buyer's line, so
// that neither covers the bid button, a price or a sign.
inline constexpr TraineeArea kLimitMarkArea{6360, 5160, 3600, 420};
inline constexpr TraineeArea kDebriefArea{6360, 5640, 5280, 1380};

// "出品票　No.1001".
std::string sheetTitle(const AuctionSheet& sheet);
// The sheet's lines, top to bottom: label and value ("車名", "ルミナ セダン"; "走行距離",
// "32,400 km"; ...).
struct SheetLine {
  std::string label;
  std::string value;
};
std::vector<SheetLine> sheetLines(const AuctionSheet& sheet);

// The damage map: the car seen from above, its front at the top, in a box 1 wide and 2 high;
// each mark at the middle of its part.
struct MapPoint {
  double x, y;
};
std::span<const MapPoint> carOutline();
struct MapMark {
  MapPoint at;
  std::string code;  // "A1", "XX", ...
};
std::vector<MapMark> damageMarks(const AuctionSheet& sheet);

// The market table of a body's models: a heading line (年式, then the models, the cheapest
// first), a line a model year, the newest first; prices in 万円 with one decimal. A column a model
// keeps the names in sight however narrow the window.
struct MarketTable {
  std::string note;  // what the prices are for: grade and mileage
  std::vector<std::string> headings;
  std::vector<std::vector<std::string>> rows;
  // The lot's year and model, to be marked: the row and the column (of the cells after the year).
  std::optional<int> row, column;
};
MarketTable marketTable(Body body, const AuctionSheet* lot = nullptr);

// How a car's value follows from the table's price, a line an adjustment ("評価点", "S ×1.20・6
// ×1.14・…"), for the reader of the market table: everything a buyer needs to price a sheet.
std::vector<SheetLine> adjustmentRules();

// The valuation as the debrief shows it: the table's price, each adjustment, the value.
std::vector<SheetLine> valuationLines(const Valuation& v);

// An appraisal as a trainee types it, in 万円: digits (half- or full-width), a point, commas
// between thousands, blanks around and 万 or 万円 after are taken; anything else is nothing. (The
// range is the limits' to judge.)
std::optional<double> typedAppraisal(std::string_view text);

// The limit beside the price: "ご注文：52.3万円まで", "査定：48.0万円", "査定：未入力".
std::string limitText(const LimitMark& mark);

// A price in 万円 as the sheet and the debrief write it: one decimal ("52.3万円").
std::string manText(double man);

}  // namespace kobaru
