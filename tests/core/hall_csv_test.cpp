// SPDX-License-Identifier: MIT
#include "hall/hall_csv.h"

#include <gtest/gtest.h>

#include "practice/form1.h"
#include "presentation/results_text.h"
#include "presentation/trainee_view.h"
#include "support/recording_host.h"

namespace kobaru {
namespace {

// Splits CSV text at each "\r\n" and drops the separators; it expects every line, the last
// included, to end in one, and a lone "\n" stays inside its line.
std::vector<std::string> linesOf(const std::string& csv) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

TEST(HallCsv, ALineALotUnderTheHeadingsWithCellsThatNeedItQuoted) {
  LotResult first, second;
  first.lot = 1001;
  second.lot = 1002;
  const std::vector<TraineeLot> lots = {{1, "青木", &first},
                                        {2, "Smith, J", &second},
                                        {3, "say \"hi\"", &first},
                                        {4, "a\nb", &first}};
  // The title holds a comma, so it is quoted in every row, not only in the first.
  HallTable table{"朝, 2組", "2026-12-13", currentLotHeadings(), {}};
  for (const TraineeLot& l : lots) table.lots.push_back(namedCells(l, table.headings));
  const auto lines = linesOf(hallCsv(table));
  // One heading line and one line per lot: four lots give five lines. Lot 4's name carries a bare
  // "\n", which stays inside a quoted cell and so does not split its row.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].rfind("会場,日付,名前,", 0), 0u);
  // After the three fixed columns the lot's own headings follow, starting with the first of
  // lotHeadings().
  EXPECT_EQ(lines[0].substr(std::string("会場,日付,名前,").size()).rfind(lotHeadings()[0], 0), 0u);
  // A name with nothing to quote is written as it stands, followed by lotCells(first) joined by
  // commas, none of which needs quoting.
  EXPECT_EQ(
      lines[1], "\"朝, 2組\",2026-12-13,青木," + [&] {
        std::string rest;
        for (const std::string& c : lotCells(first)) rest += (rest.empty() ? "" : ",") + c;
        return rest;
      }());
  const std::string hall = "\"朝, 2組\",2026-12-13,";
  EXPECT_EQ(lines[2].rfind(hall + "\"Smith, J\",1002", 0), 0u) << lines[2];
  // A quote inside a cell is doubled and the whole cell quoted: say "hi" becomes "say ""hi""".
  EXPECT_EQ(lines[3].rfind(hall + "\"say \"\"hi\"\"\",", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4].rfind(hall + "\"a\nb\",", 0), 0u) << lines[4];
  // Its file is named by the title and the date, with what no file's name may hold replaced.
  table.title = "朝/2組: \"A\"";
  // Each of '/', ':' and '"' becomes '_' while the space stays, so 朝/2組: "A" gives 朝_2組_ _A_, then
  // '_' and the date.
  EXPECT_EQ(hallCsvFile(table), "朝_2組_ _A__2026-12-13.csv");
  table.title = "練習会場 2026-12-13";
  // A title that already holds the date is not given it a second time.
  EXPECT_EQ(hallCsvFile(table), "練習会場 2026-12-13.csv");
}

// A hall kept under other headings than today's is written under its own: the columns it had,
// in its order, and an empty cell under a heading no longer known.
TEST(HallCsv, AHallKeptUnderOtherHeadingsIsWrittenUnderItsOwn) {
  LotResult lot;
  lot.lot = 1001;
  lot.bids = 3;
  lot.outcome = Outcome::NoSale;
  // "昔の列" is no heading lotCells knows, so its cell is empty; the columns keep the order given
  // here, not today's.
  const std::vector<std::string> headings = {"結果", "出品番号", "昔の列", "応札回数"};
  const auto lines =
      linesOf(hallCsv({"朝", "2026-12-01", headings, {namedCells({1, "青木", &lot}, headings)}}));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "会場,日付,名前,結果,出品番号,昔の列,応札回数");
  EXPECT_EQ(lines[1], "朝,2026-12-01,青木,流札,1001,,3");
}

TEST(HallCsv, ANameASpreadsheetWouldRunReadsAsText) {
  LotResult lot;
  lot.lot = 1001;
  struct Case {
    const char* name;
    const char* cell;
  };
  // Only a leading '=', '+', '-' or '@' earns the apostrophe and the quotes, and numbers such as
  // -3.5 or +7 stay plain.
  const Case cases[] = {
      {"=1+1", "\"'=1+1\""},
      {"+SUM(A1)", "\"'+SUM(A1)\""},
      {"-2+3", "\"'-2+3\""},
      {"@cmd", "\"'@cmd\""},
      {"=\"a\"", "\"'=\"\"a\"\"\""},
      {"-3.5", "-3.5"},
      {"+7", "+7"},
      {"a=b", "a=b"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> headings = {lotHeadings()[0]};
    const std::string line = linesOf(
        hallCsv({"朝", "2026-12-01", headings, {namedCells({1, c.name, &lot}, headings)}}))[1];
    // The single heading is the lot number, so the name's cell is all that lies between the date
    // and ",1001".
    EXPECT_EQ(line.substr(0, line.find(",1001")), "朝,2026-12-01," + std::string(c.cell)) << c.name;
  }
}

TEST(TraineeView, EachPartHoldsItsOwnAndNothingOfTheOperatorsPanel) {
  RecordingHost host;
  Form1 form(host, [] { return 0.5; });
  const auto parts = traineePartElements(form);
  const auto designed = traineeParts();
  ASSERT_EQ(parts.size(), designed.size());
  std::map<std::string, std::string> partOf;
  // Maps each element's name to the name of the part that lists it, by the matching index in
  // traineeParts().
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (const std::string& name : parts[i]) partOf[name] = designed[i].name;
  const std::pair<const char*, const char*> expected[] = {
      {"syuppin", "upperBoard"}, {"Text1", "upperBoard"},  {"Line1", "upperBoard"},
      {"Label10", "upperBoard"}, {"Command12", "buttons"}, {"Command14", "buttons"},
      {"nokori", "guide"},       {"meyasugaku", "guide"},  {"Image1", "lowerBoard"},
      {"kenri2", "lowerBoard"},  {"sen2", "lowerBoard"},   {"Label25", "lowerBoard"},
      {"ousatu", "record"},
  };
  for (const auto& [name, part] : expected) EXPECT_EQ(partOf[name], part) << name;
  // The operator's panel is nobody's part.
  for (const char* name : {"Command1", "Command26", "Text6", "kenri", "seiseki", "Image3"})
    EXPECT_EQ(partOf.count(name), 0u) << name;
  // Every element the trainee needs lies in the area a wide screen shows.
  for (const Element* e : form.elements()) {
    // Elements in no part are the operator's and may lie outside the trainee's area.
    if (!partOf.count(e->name)) continue;
    // Only the horizontal extent is checked: left edge and right edge against kTraineeArea.
    EXPECT_GE(e->left, kTraineeArea.left) << e->name;
    EXPECT_LE(e->left + e->width, kTraineeArea.left + kTraineeArea.width) << e->name;
  }
}

}  // namespace
}  // namespace kobaru
