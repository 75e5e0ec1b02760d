// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include "results/lot_result.h"

namespace kobaru {

// One lot of one trainee, as the hall's results list it.
struct TraineeLot {
  int bidder;
  std::string name;
  const LotResult* lot;
};

// One line of the hall's results: whose lot, and its cells as the results window shows them.
struct NamedCells {
  std::string name;
  std::vector<std::string> cells;
};
// Under `headings`, the lots' headings the hall keeps its lots under.
NamedCells namedCells(const TraineeLot& lot, std::span<const std::string> headings);

// A hall's results as a table: its title and the date it opened (YYYY-MM-DD), the lots'
// headings it keeps them under, and a line a lot.
struct HallTable {
  std::string title, date;
  std::vector<std::string> headings;
  std::vector<NamedCells> lots;
};
// The lots' headings a hall opened now keeps its lots under.
std::vector<std::string> currentLotHeadings();

// The headings of the hall's title, its date and the trainees' names before the lots' own.
inline constexpr char kTitleHeading[] = "会場";
inline constexpr char kDateHeading[] = "日付";
inline constexpr char kNameHeading[] = "名前";

// One line of comma-separated text, its cells written as hallCsv writes them.
void appendCsvLine(std::string& out, std::span<const std::string> cells);

// The hall's results as comma-separated text: a heading line (会場, 日付, 名前 and the lots'
// headings), then a line a lot, each with the hall's title and date; a cell holding a comma, a
// quote or a line break is quoted, and one a spreadsheet would take for a formula (a name "=1+1")
// is quoted and begun with an apostrophe, so that it reads as the text it is. Lines end in CRLF, as
// spreadsheet programs write them.
std::string hallCsv(const HallTable& table);
// The name to save it under: the title and the date (unless the title has it), with what a file's
// name may not hold (on any of the systems a trainer saves on) replaced by "_".
std::string hallCsvFile(const HallTable& table);

}  // namespace kobaru
