// SPDX-License-Identifier: MIT
#include "hall/hall_csv.h"

#include <string_view>

#include "presentation/results_text.h"

namespace kobaru {

namespace {

// A plain decimal number, signed or not: what the results write.
bool plainNumber(std::string_view cell) {
  if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) cell.remove_prefix(1);
  int digits = 0, points = 0;
  for (const char c : cell) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

// A cell a spreadsheet would read as a formula: one that begins with = + - @ (or a tab or a
// carriage return before them) and is not a plain number.
bool formulaLike(const std::string& cell) {
  return !cell.empty() &&
         std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos &&
         !plainNumber(cell);
}

void appendCell(std::string& out, const std::string& cell) {
  const bool formula = formulaLike(cell);
  if (!formula && cell.find_first_of(",\"\r\n") == std::string::npos) {
    out += cell;
    return;
  }
  out += '"';
  // Read as text, not run.
  if (formula) out += '\'';
  for (const char c : cell) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

void appendCsvLine(std::string& out, std::span<const std::string> cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    appendCell(out, cells[i]);
  }
  out += "\r\n";
}

NamedCells namedCells(const TraineeLot& lot, std::span<const std::string> headings) {
  return {lot.name, lotCells(*lot.lot, headings)};
}

std::vector<std::string> currentLotHeadings() {
  return {lotHeadings().begin(), lotHeadings().end()};
}

std::string hallCsv(const HallTable& table) {
  std::string out;
  std::vector<std::string> headings = {kTitleHeading, kDateHeading, kNameHeading};
  headings.insert(headings.end(), table.headings.begin(), table.headings.end());
  appendCsvLine(out, headings);
  for (const NamedCells& l : table.lots) {
    std::vector<std::string> cells = {table.title, table.date, l.name};
    cells.insert(cells.end(), l.cells.begin(), l.cells.end());
    appendCsvLine(out, cells);
  }
  return out;
}

std::string hallCsvFile(const HallTable& table) {
  // A title of the default kind has its date already.
  std::string name = table.title.find(table.date) == std::string::npos
                         ? table.title + "_" + table.date
                         : table.title;
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      c = '_';
  return name + ".csv";
}

}  // namespace kobaru
