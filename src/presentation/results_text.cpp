// SPDX-License-Identifier: MIT
// The results as text: Japanese labels, numbers written as the board writes them, and the
// tab-separated form for a spreadsheet.
#include "presentation/results_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "practice/numbers.h"

namespace kobaru {

namespace {

// Written in a summary line whose value is missing.
constexpr char kNone[] = "—";

// Without a sell-out the cell stays empty.
const char* rightText(RightAtSellOut r) {
  switch (r) {
    case RightAtSellOut::Trainee:
      return "練習者";
    case RightAtSellOut::Other:
      return "他の人";
    case RightAtSellOut::NoSellOut:
      break;
  }
  return "";
}

// The pattern must take exactly one double; longer text is cut to 31 bytes.
std::string format(const char* pattern, double value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Thousands of yen as the bid record writes them, in ten-thousands: 523 gives 52.3.
std::string price(double thousands) {
  return priceText(thousands / 10);
}

// A signed difference with one decimal; a difference that rounds to nothing has no sign.
std::string signedTenth(double value) {
  // Rounding comes first, so the sign depends on the value that is shown: 1.26 gives "+1.3", and
  // -0.04 rounds to zero and gives "0.0" rather than "-0.0".
  const double rounded = std::round(value * 10) / 10;
  return rounded == 0 ? "0.0" : format("%+.1f", rounded);
}

std::string tenth(double value) {
  return format("%.1f", value);
}

// For example, 1234 ms gives "1.23".
std::string seconds(double ms) {
  return format("%.2f", ms / 1000);
}

// Joined by " / ": {850, 1200} gives "0.85 / 1.20", and an empty list gives an empty cell.
std::string secondsList(const std::vector<std::int32_t>& ms) {
  std::string text;
  for (std::int32_t m : ms) {
    if (!text.empty()) text += " / ";
    text += seconds(m);
  }
  return text;
}

std::string milliseconds(std::int64_t ms) {
  return seconds(static_cast<double>(ms));
}

// A value written, or `otherwise` without one.
template <typename T, typename F>
std::string written(const std::optional<T>& value, F&& write, const char* otherwise) {
  return value ? write(*value) : otherwise;
}

// One row, its cells joined by tabs and ended by a newline; the cells are written as they are,
// without quoting.
void appendLine(std::string& out, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += '\t';
    out += cells[i];
  }
  out += '\n';
}

}  // namespace

// The three 未了 outcomes are lots left without a result, each named by what ended it. Values the
// switch does not name give "".
const char* outcomeText(Outcome o) {
  switch (o) {
    case Outcome::Running:
      return "競り中";
    case Outcome::WonByTrainee:
      return "自分落札";
    case Outcome::WonByOther:
      return "他人落札";
    case Outcome::CutOffToTrainee:
      return "自見切落札";
    case Outcome::CutOffToOther:
      return "他見切落札";
    case Outcome::NoSale:
      return "流札";
    case Outcome::ForcedStop:
      return "未了（強制停止）";
    case Outcome::NextLotPrepared:
      return "未了（次競り準備）";
    case Outcome::PracticeEnded:
      return "未了（練習終了）";
  }
  return "";
}

std::string differenceText(const std::optional<double>& difference) {
  return written(difference, signedTenth, kNone);
}

// Lines of one group stand together and in this order, which summaryColumns relies on. The
// over-limit sum is written with plain %.1f and no sign, while the total margin is signed. Medians
// are optional doubles and bests optional integers, so each gets its own writer, with a dash when
// missing.
std::vector<SummaryLine> summaryLines(const Summary& s) {
  const auto count = [](int n) { return std::to_string(n); };
  const auto reaction = [](const std::optional<double>& ms) { return written(ms, seconds, kNone); };
  const auto best = [](const std::optional<std::int64_t>& ms) {
    return written(ms, milliseconds, kNone);
  };
  return {
      {"競りを見た台数", count(s.seen), SummaryLine::Counts},
      {"応札した台数", count(s.bidOn), SummaryLine::Counts},
      {"落札した台数", count(s.won), SummaryLine::Counts},
      {"応札して落札できなかった台数", count(s.lostAfterBidding), SummaryLine::Counts},
      {"流札の台数", count(s.noSale), SummaryLine::Counts},
      {kTotalMarginLabel, signedTenth(s.totalMargin), SummaryLine::Limits},
      {"上限を超えた落札の台数", count(s.overLimit), SummaryLine::Limits},
      {"上限を超えた額の合計（万円）", format("%.1f", s.overLimitBy), SummaryLine::Limits},
      {"上限内で買えたのに逃した台数", count(s.chancesMissed), SummaryLine::Limits},
      {"査定誤差の中央値（万円）", written(s.appraisalError, tenth, kNone), SummaryLine::Limits},
      {kAverageDifferenceLabel, differenceText(s.averageDifference), SummaryLine::Prices},
      {"目安との差の最良（万円）", differenceText(s.bestDifference), SummaryLine::Prices},
      {"目安との差の最悪（万円）", differenceText(s.worstDifference), SummaryLine::Prices},
      {"目安との差の平均（%）", differenceText(s.averagePercent), SummaryLine::Prices},
      {"目安との差の最良（%）", differenceText(s.bestPercent), SummaryLine::Prices},
      {"目安との差の最悪（%）", differenceText(s.worstPercent), SummaryLine::Prices},
      {"スタートからの反応の中央値（秒）", reaction(s.start.medianMs), SummaryLine::Reactions},
      {"スタートからの反応の最速（秒）", best(s.start.bestMs), SummaryLine::Reactions},
      {"停止からの反応の中央値（秒）", reaction(s.stop.medianMs), SummaryLine::Reactions},
      {"停止からの反応の最速（秒）", best(s.stop.bestMs), SummaryLine::Reactions},
      {"権利を取り返すまでの中央値（秒）", reaction(s.retake.medianMs), SummaryLine::Reactions},
      {"権利を取り返すまでの最速（秒）", best(s.retake.bestMs), SummaryLine::Reactions},
  };
}

// A new column begins whenever the group differs from the previous line's. With summaryLines'
// order this gives four: counts, limits, prices, reactions. The lines are moved out of the
// temporary list.
std::vector<SummaryColumn> summaryColumns(const Summary& summary) {
  std::vector<SummaryColumn> columns;
  for (SummaryLine& line : summaryLines(summary)) {
    if (columns.empty() || columns.back().group != line.group) columns.push_back({line.group, {}});
    columns.back().lines.push_back(std::move(line));
  }
  return columns;
}

namespace {

// The cell for a heading that no column carries.
std::string none(const LotResult&) {
  return "";
}

// In the lot table a missing value leaves the cell empty, not a dash.
template <typename T, typename F>
std::string optional(const std::optional<T>& value, F&& write) {
  return written(value, write, "");
}

// The table of lots, a column a row: its heading (units stand in the headings, so the cells are
// plain numbers) and how a lot's cell reads.
struct LotColumn {
  const char* heading;
  std::string (*cell)(const LotResult& r);
};

// This order is the table's order, both for the headings and for lotCells. Start, bid and final
// prices go through `price`, which divides by ten; the guide and the terms' values go to priceText
// as they are. A guide of zero or less leaves its cell empty.
const LotColumn kLotColumns[] = {
    {"出品番号", [](const LotResult& r) { return std::to_string(r.lot); }},
    {"モード", [](const LotResult& r) { return std::string(r.automatic ? "全自動" : "手動"); }},
    {"スタート（万円）", [](const LotResult& r) { return price(r.startPrice); }},
    {"目安（万円）", [](const LotResult& r) { return r.guide > 0 ? priceText(r.guide) : ""; }},
    {"練習", [](const LotResult& r) { return std::string(drillName(r.terms.drill)); }},
    {"価値（万円）", [](const LotResult& r) { return optional(r.terms.value, priceText); }},
    {"上限（万円）", [](const LotResult& r) { return optional(r.terms.limit, priceText); }},
    {"査定（万円）", [](const LotResult& r) { return optional(r.terms.appraisal, priceText); }},
    {"応札回数", [](const LotResult& r) { return std::to_string(r.bids); }},
    {"初回応札（万円）", [](const LotResult& r) { return optional(r.firstBidPrice, price); }},
    {"初回応札（秒）",
     [](const LotResult& r) { return optional(r.firstBidAfterMs, milliseconds); }},
    {"うりきり時の権利",
     [](const LotResult& r) { return std::string(rightText(r.rightAtSellOut)); }},
    // A hall notes the win its winner did not confirm, being away or too slow.
    {"結果",
     [](const LotResult& r) {
       return std::string(outcomeText(r.outcome)) + (r.confirmedByHall ? "（会場が確認）" : "");
     }},
    {"再競", [](const LotResult& r) { return std::to_string(r.reauctions); }},
    {"最終価格（万円）", [](const LotResult& r) { return optional(r.finalPrice, price); }},
    {"目安との差（万円）",
     [](const LotResult& r) { return optional(differenceToGuide(r), signedTenth); }},
    {"目安との差（%）",
     [](const LotResult& r) { return optional(differenceToGuidePercent(r), signedTenth); }},
    {"余裕（万円）", [](const LotResult& r) { return optional(margin(r), signedTenth); }},
    {"スタートからの反応（秒）",
     [](const LotResult& r) { return optional(r.startReactionMs, milliseconds); }},
    {"停止からの反応（秒）", [](const LotResult& r) { return secondsList(r.stopReactionsMs); }},
    {"権利を取り返すまで（秒）",
     [](const LotResult& r) { return secondsList(r.retakeReactionsMs); }},
};

}  // namespace

// Built once, on the first call; the span views a static vector of the headings' literals, so it
// stays valid.
std::span<const char* const> lotHeadings() {
  static const std::vector<const char*> headings = [] {
    std::vector<const char*> all;
    for (const LotColumn& c : kLotColumns) all.push_back(c.heading);
    return all;
  }();
  return headings;
}

// One cell a column, in the headings' order.
std::vector<std::string> lotCells(const LotResult& r) {
  std::vector<std::string> cells;
  for (const LotColumn& c : kLotColumns) cells.push_back(c.cell(r));
  return cells;
}

// Cells follow the given headings instead, matched by exact text. A heading no column has gives an
// empty cell, and a heading given twice repeats its cell.
std::vector<std::string> lotCells(const LotResult& r, std::span<const std::string> headings) {
  std::vector<std::string> cells;
  for (const std::string& h : headings) {
    const auto column = std::find_if(std::begin(kLotColumns), std::end(kLotColumns),
                                     [&h](const LotColumn& c) { return h == c.heading; });
    cells.push_back((column != std::end(kLotColumns) ? column->cell : none)(r));
  }
  return cells;
}

// The heading row comes first, then one row a lot in the given order; each pointer must point to a
// lot.
std::string lotsTsv(std::span<const LotResult* const> lots) {
  std::string out;
  appendLine(out, {lotHeadings().begin(), lotHeadings().end()});
  for (const LotResult* lot : lots) appendLine(out, lotCells(*lot));
  return out;
}

// The summary comes first as label and value rows, then a blank line, then the lot table. The lots
// are taken from the end of `lots` back to its start.
std::string resultsTsv(const Lots& lots) {
  std::string out;
  for (const SummaryLine& line : summaryLines(summarize(lots)))
    appendLine(out, {line.label, line.value});
  out += '\n';
  std::vector<const LotResult*> newestFirst;
  for (auto it = lots.rbegin(); it != lots.rend(); ++it) newestFirst.push_back(&*it);
  return out + lotsTsv(newestFirst);
}

}  // namespace kobaru
