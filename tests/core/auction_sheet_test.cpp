// SPDX-License-Identifier: MIT
// What a car is worth from its sheet: the market table and each documented adjustment, and the
// sheets drawn for lots: worth about their guide, of their picture's car, from their own stream.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "presentation/sheet_view.h"
#include "sheet/auction_sheet.h"
#include "sheet/lot_sheets.h"
#include "support/screen.h"

namespace kobaru {
namespace {

const CarModel& model(const char* name) {
  for (const CarModel& m : carModels())
    if (std::string(m.name) == name) return m;
  throw std::runtime_error(name);
}

AuctionSheet sheetOf(const char* name, int year, Grade grade, int km, std::vector<Damage> damages) {
  AuctionSheet s;
  s.model = &model(name);
  s.year = year;
  s.grade = grade;
  s.km = km;
  s.damages = std::move(damages);
  return s;
}

struct ValueCase {
  const char* what;
  AuctionSheet sheet;
  double market;
  std::vector<SheetLine> adjustments;  // label and amount, as the debrief shows them
  double value;
  const char* weightiest;
};

TEST(AuctionSheet, IsWorthTheTablesPriceAdjustedByGradeMileageDamageAndRepair) {
  // アスカーナ: 215万 new, keeping 94.2 % a year; year 10 is five years old: 159.5万 at grade 4
  // and 60,000 km.
  const ValueCase cases[] = {
      {"the table's own car",
       sheetOf("アスカーナ", 10, Grade::G4, 60'000, {}),
       159.5,
       {{"評価点 4", "0.0万円"}, {"走行距離 +0 km", "0.0万円"}, {"損傷 0 か所", "0.0万円"}},
       159.5,
       ""},
      {"a better grade, fewer km",
       sheetOf("アスカーナ", 10, Grade::G5, 40'000, {}),
       159.5,
       {{"評価点 5", "+12.8万円"},
        {"走行距離 −20,000 km", "+13.8万円"},
        {"損傷 0 か所", "0.0万円"}},
       186.0,
       "走行距離 −20,000 km"},
      {"a worn car with marks",
       sheetOf("アスカーナ", 10, Grade::G3, 110'000,
               {{DamageCode::A2, CarPart::Bonnet}, {DamageCode::U3, CarPart::LeftFrontDoor}}),
       159.5,
       {{"評価点 3", "−23.9万円"},
        {"走行距離 +50,000 km", "−27.1万円"},
        {"損傷 2 か所", "−3.3万円"}},
       105.2,
       "走行距離 +50,000 km"},
      {"repaired",
       sheetOf("アスカーナ", 10, Grade::R, 60'000, {{DamageCode::XX, CarPart::Roof}}),
       159.5,
       {{"修復歴あり（評価点 R）", "−47.9万円"},
        {"走行距離 +0 km", "0.0万円"},
        {"損傷 1 か所", "−1.0万円"}},
       110.7,
       "修復歴あり（評価点 R）"},
      {"mileage counts only so far",
       sheetOf("ミルテ", 15, Grade::G4, 240'000, {}),
       74.0,
       {{"評価点 4", "0.0万円"}, {"走行距離 +230,000 km", "−22.2万円"}, {"損傷 0 か所", "0.0万円"}},
       51.8,
       "走行距離 +230,000 km"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Valuation v = valuationOf(c.sheet);
    EXPECT_DOUBLE_EQ(v.marketPrice, c.market);
    EXPECT_DOUBLE_EQ(v.value, c.value);
    std::vector<SheetLine> lines = valuationLines(v);
    ASSERT_EQ(lines.size(), c.adjustments.size() + 2);
    for (std::size_t i = 0; i < c.adjustments.size(); ++i) {
      EXPECT_EQ(lines[i + 1].label, c.adjustments[i].label);
      EXPECT_EQ(lines[i + 1].value, c.adjustments[i].value);
    }
    EXPECT_EQ(lines.back().value, manText(c.value));
    EXPECT_EQ(v.weightiest() ? v.weightiest()->label : "", c.weightiest);
  }
}

TEST(AuctionSheet, TheMarketTableListsEachBodysModelsByYearAndMarksTheLots) {
  const AuctionSheet lot = sheetOf("アスカーナ", 10, Grade::G4, 60'000, {});
  const MarketTable t = marketTable(Body::Sedan, &lot);
  EXPECT_EQ(t.headings,
            (std::vector<std::string>{"年式", "ミルテ", "アスカーナ", "ヴェルディオン"}));
  ASSERT_EQ(t.rows.size(), 15u);
  EXPECT_EQ(t.rows[0][0], "15");
  ASSERT_TRUE(t.row && t.column);
  EXPECT_EQ(t.rows[*t.row][0], "10");
  EXPECT_EQ(t.rows[*t.row][1 + *t.column], "159.5");
  // The cheapest first, and every model loses value with age.
  for (std::size_t r = 0; r < t.rows.size(); ++r)
    for (std::size_t c = 1; c < 4; ++c) {
      const double price = std::stod(t.rows[r][c]);
      EXPECT_LT(c > 1 ? std::stod(t.rows[r][c - 1]) : 0, price);
      EXPECT_LT(price, r > 0 ? std::stod(t.rows[r - 1][c]) : 1e9);
    }
  EXPECT_FALSE(marketTable(Body::Kei, &lot).row);
}

// Every picture and model year the board can show, and every guide a full-automatic lot can
// have (its sell-out 230 to 3,780 thousand yen): the sheet's value is within a few percent.
TEST(AuctionSheet, DrawnForAGuideIsWorthAboutTheGuide) {
  const Rnd rnd = seededRnd(29);
  double sumError = 0;
  int n = 0;
  for (const LotPicture& picture : kLotPictures) {
    const int number = kFirstPictureNumber + static_cast<int>(&picture - kLotPictures.data());
    for (int year = kOldestYear; year <= kNewestYear; ++year) {
      for (double guide = 23; guide <= 378; guide += 7.1) {
        const AuctionSheet s = drawSheet(rnd, 1001, guide, year, number);
        const double error = std::abs(valuationOf(s).value - guide) / guide;
        EXPECT_LT(error, 0.055) << bodyName(picture.body) << " year " << year << " guide " << guide;
        sumError += error;
        ++n;
        ASSERT_TRUE(s.model);
        EXPECT_EQ(s.model->body, picture.body);
        EXPECT_STREQ(s.colour, picture.colour);
        EXPECT_EQ(s.year, year);
        EXPECT_GE(s.km, 300);
        EXPECT_LE(s.km, 250'000);
      }
    }
  }
  EXPECT_LT(sumError / n, 0.025);
}

TEST(AuctionSheet, ItsLinesAndMapDescribeTheCar) {
  AuctionSheet s = sheetOf("ポプリナ", 7, Grade::G35, 85'300,
                           {{DamageCode::A1, CarPart::RightFrontDoor},
                            {DamageCode::U2, CarPart::RightFrontDoor},
                            {DamageCode::Y, CarPart::Windscreen}});
  s.lot = 1005;
  s.pictureNumber = 1005;
  s.colour = lotPicture(1005).colour;
  s.shift = "CVT";
  s.equipment = {"ナビ", "ETC"};
  s.inspectionMonths = 0;
  s.remarks = {"禁煙車"};
  EXPECT_EQ(sheetTitle(s), "出品票　No.1005");
  const std::vector<SheetLine> lines = sheetLines(s);
  const auto line = [&](const char* label) {
    for (const SheetLine& l : lines)
      if (l.label == label) return l.value;
    return std::string("(none)");
  };
  EXPECT_EQ(line("車名"), "ポプリナ（軽自動車）");
  EXPECT_EQ(line("年式"), "7");
  EXPECT_EQ(line("走行距離"), "85,300 km");
  EXPECT_EQ(line("色"), "ライトブルー");
  EXPECT_EQ(line("排気量"), "660 cc");
  EXPECT_EQ(line("装備"), "ナビ・ETC");
  EXPECT_EQ(line("車検"), "なし");
  EXPECT_EQ(line("評価点"), "3.5");
  EXPECT_EQ(line("損傷"), "A1 右前ドア、U2 右前ドア、Y フロントガラス");
  // Two marks on one door stand apart; the crack is on the windscreen, ahead of the roof.
  const std::vector<MapMark> marks = damageMarks(s);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].code, "A1");
  EXPECT_GT(marks[0].at.x, 0.5);
  EXPECT_NE(marks[0].at.y, marks[1].at.y);
  EXPECT_LT(marks[2].at.y, 1.0);
  for (const MapMark& m : marks) {
    EXPECT_GE(m.at.x, 0);
    EXPECT_LE(m.at.x, 1);
    EXPECT_GE(m.at.y, 0);
    EXPECT_LE(m.at.y, 2);
  }
}

// The board's lot, from its own stream: the sheet follows the guide, or a manual lot's start price,
// and takes none of the form's draws.
TEST(LotSheets, FollowTheLotOnTheBoardFromTheirOwnStream) {
  int sheetDrawsTaken = 0;
  LotSheets sheets([&] {
    ++sheetDrawsTaken;
    return 0.37;
  });
  struct Watch : LotObserver {
    LotSheets& sheets;
    explicit Watch(LotSheets& s) : sheets(s) {}
    void notice(const Form1& f, Moment m) override {
      if (m == Moment::LotOnBoard) sheets.conditionsSet(f);
    }
  } watch(sheets);

  // The same lot watched and unwatched: the form's draws and state alike.
  const auto prepare = [](ManualScreen& s) {
    s.f.modo = 2;
    s.f.Text6.text = "1000";
    s.f.Text8.text = "1200";  // guide 120.0
    s.draws = {0.3, 0.7, 0.2, 0.9, 0.4};
    s.f.Command11_Click();
  };
  ManualScreen s, unwatched;
  s.f.observer = &watch;
  prepare(s);
  prepare(unwatched);
  ASSERT_TRUE(sheets.sheet());
  EXPECT_EQ(s.draws, unwatched.draws);
  EXPECT_EQ(s.f.nensiki.text, unwatched.f.nensiki.text);
  EXPECT_EQ(s.f.urikiri, unwatched.f.urikiri);
  EXPECT_GT(sheetDrawsTaken, 0);
  EXPECT_EQ(sheets.sheet()->lot, 1001);
  EXPECT_EQ(std::to_string(sheets.sheet()->year), s.f.nensiki.text);
  EXPECT_EQ(sheets.sheet()->model->body, lotPicture(s.f.gazoubangou).body);
  EXPECT_NEAR(sheets.valuation()->value, 120.0, 120.0 * 0.045);

  // The operator's lot has no guide: about what an automatic lot adds to its start.
  ManualScreen m({0.5});
  m.f.observer = &watch;
  m.startLot("500");
  EXPECT_NEAR(sheets.valuation()->value, 50 + kManualValueOverStart, 70.5 * 0.045);
}

}  // namespace
}  // namespace kobaru
