// SPDX-License-Identifier: MIT
#include "hall/progress_csv.h"

#include <cstdio>

#include "hall/hall_csv.h"

namespace kobaru {

namespace {

// A figure as the CSV writes it: tenths of 万円, seconds to the millisecond, "" for none.
std::string tenths(std::optional<double> v) {
  // A missing figure gives an empty cell rather than 0; any other value is rounded to one decimal,
  // so 12.34 becomes "12.3".
  if (!v) return "";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", *v);
  return text;
}
std::string seconds(std::optional<double> ms) {
  if (!ms) return "";
  char text[32];
  // The median arrives in milliseconds and is written as seconds with three decimals, so 1234 ms
  // becomes "1.234".
  std::snprintf(text, sizeof text, "%.3f", *ms / 1000);
  return text;
}

// These ten cells follow the same order as the headings that come after 名前, 会場 and 日付.
std::vector<std::string> figureCells(const Summary& s) {
  return {std::to_string(s.seen),          std::to_string(s.bidOn),     std::to_string(s.won),
          tenths(s.totalMargin),           std::to_string(s.overLimit), tenths(s.overLimitBy),
          std::to_string(s.chancesMissed), std::to_string(s.appraised), tenths(s.appraisalError),
          seconds(s.stop.medianMs)};
}

}  // namespace

std::string classProgressCsv(const std::vector<TraineeOfClass>& trainees) {
  static const std::vector<std::string> kHeadings = {"名前",
                                                     "会場",
                                                     "日付",
                                                     "出品数",
                                                     "応札した出品",
                                                     "落札",
                                                     "余裕の合計（万円）",
                                                     "上限超え",
                                                     "上限超えの額（万円）",
                                                     "買い逃し",
                                                     "査定",
                                                     "査定の誤差・中央値（万円）",
                                                     "停止からの反応・中央値（秒）"};
  std::string out;
  // The heading line is written once, before any trainee's lines.
  appendCsvLine(out, kHeadings);
  for (const TraineeOfClass& t : trainees) {
    const auto line = [&](const std::string& hall, const std::string& date, const Summary& s) {
      std::vector<std::string> cells = {t.name, hall, date};
      const auto figures = figureCells(s);
      cells.insert(cells.end(), figures.begin(), figures.end());
      appendCsvLine(out, cells);
    };
    // Only the first ten characters of opened go into the date cell; a shorter string is kept
    // whole.
    for (const HallProgress& h : t.progress.halls) line(h.title, h.opened.substr(0, 10), h.figures);
    // Each trainee's block ends with their total line, which has an empty date, so a trainee with
    // no halls still gets one line.
    line("（全会場）", "", t.progress.total);
  }
  return out;
}

}  // namespace kobaru
