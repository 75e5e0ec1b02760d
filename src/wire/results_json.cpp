// SPDX-License-Identifier: MIT
#include "wire/results_json.h"

#include <algorithm>
#include <cmath>

#include "presentation/results_text.h"
#include "presentation/results_window.h"
#include "results/summary.h"
#include "wire/element_json.h"

namespace kobaru {

namespace {

// A template so any place type with left, top, width and height members can be written; both text
// and bar places go through it.
template <typename Place>
nlohmann::json placeJson(const Place& p) {
  return {{"left", p.left}, {"top", p.top}, {"width", p.width}, {"height", p.height}};
}

// NoLots breaks out of the switch to the shared return, which also answers any value outside the
// three named kinds.
const char* kindName(ChartText::Kind kind) {
  switch (kind) {
    case ChartText::Title:
      return "title";
    case ChartText::Axis:
      return "axis";
    case ChartText::NoLots:
      break;
  }
  return "noLots";
}

}  // namespace

nlohmann::json resultsJson(const Results& results) {
  using nlohmann::json;
  const Lots& lots = results.lots();
  json summary = json::array();
  // summarize reduces the lots to figures and summaryColumns lays them out; each column becomes an
  // array of {label, value}, so summary is an array of arrays.
  for (const SummaryColumn& column : summaryColumns(summarize(lots))) {
    json lines = json::array();
    for (const SummaryLine& line : column.lines)
      lines.push_back({{"label", line.label}, {"value", line.value}});
    summary.push_back(std::move(lines));
  }
  json rows = json::array();
  // Walked from the back so the newest lot becomes the first row; lotCells gives each row's cells.
  for (auto it = lots.rbegin(); it != lots.rend(); ++it) rows.push_back(lotCells(*it));
  json differences = json::array();
  // The points keep the order wonDifferences gives them, one object per won lot it returns.
  for (const WonDifference& d : wonDifferences(lots))
    differences.push_back({{"lot", d.lot}, {"difference", d.difference}, {"percent", d.percent}});
  // The revision is converted to double before it is stored, so it is written as a JSON
  // floating-point number whatever integer type revision() returns.
  return {{"revision", static_cast<double>(results.revision())},
          {"summary", std::move(summary)},
          {"rows", std::move(rows)},
          {"differences", std::move(differences)}};
}

}  // namespace kobaru

namespace kobaru {

// Built from the window's constants, with the column headings from lotHeadings copied into an
// array in their order.
nlohmann::json resultsWindowJson() {
  nlohmann::json headings = nlohmann::json::array();
  for (const char* h : lotHeadings()) headings.push_back(h);
  return {{"title", kResultsWindow.title},
          {"width", kResultsWindow.width},
          {"height", kResultsWindow.height},
          {"font", fontJson(kResultsWindow.font)},
          {"refreshMs", kResultsWindow.refreshMs},
          {"tableName", kResultsWindow.tableName},
          {"chartHeight", kResultsWindow.chartHeight},
          {"nothingSaved", kNothingSaved},
          {"hallNothingSaved", kHallNothingSaved},
          {"copyAll", kCopyAll},
          {"chartTitle", kChartTitle},
          {"headings", std::move(headings)}};
}

// Each text and bar is written with its own place; kinds, alignments and sides go out as names
// rather than enum numbers.
nlohmann::json resultsChartJson(const ResultsChart& chart) {
  using nlohmann::json;
  json texts = json::array();
  for (const ChartText& t : chart.texts)
    texts.push_back({{"kind", kindName(t.kind)},
                     {"text", t.text},
                     {"place", placeJson(t.place)},
                     {"align", alignmentName(t.align)},
                     {"color", t.color}});
  // Any side other than ChartBar::Over is written as "under".
  json bars = json::array();
  for (const ChartBar& b : chart.bars)
    bars.push_back({{"side", b.side == ChartBar::Over ? "over" : "under"},
                    {"lot", b.lot},
                    {"place", placeJson(b.place)},
                    {"color", b.color}});
  // zero starts as null and is filled only when the chart has a zero line, so the key is always
  // present.
  json zero = nullptr;
  if (chart.zero)
    zero = {{"x1", chart.zero->x1},
            {"y1", chart.zero->y1},
            {"x2", chart.zero->x2},
            {"y2", chart.zero->y2},
            {"color", chart.zero->color}};
  return {{"background", chart.background}, {"frame", chart.frame},
          {"font", fontJson(chart.font)},   {"texts", std::move(texts)},
          {"zero", std::move(zero)},        {"bars", std::move(bars)}};
}

// Gives 0 for NaN and the infinities, else clamps to 0..1048576 and truncates; e.g. 640.7 gives
// 640, -5 gives 0 and 1e9 gives 1048576.
int chartPixels(double size) {
  // The finiteness check comes first because a NaN passes std::clamp unchanged and converting it
  // to int is undefined.
  constexpr double kLargest = 1 << 20;
  return std::isfinite(size) ? static_cast<int>(std::clamp(size, 0.0, kLargest)) : 0;
}

}  // namespace kobaru
