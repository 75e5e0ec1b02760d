// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hall/progress_csv.h"
#include "results/progress.h"
#include "wire/progress_json.h"

namespace kobaru {
namespace {

// A lot as kept: bought (or not) at `price` thousands of yen against a limit in 万円.
LotResult lot(int n, Outcome outcome, double price, std::optional<double> limit,
              std::vector<std::int32_t> stops = {}) {
  LotResult r;
  r.lot = n;
  r.outcome = outcome;
  r.bids = 1;
  r.finalPrice = price;
  r.terms.drill = Drill::Order;
  r.terms.limit = limit;
  r.stopReactionsMs = std::move(stops);
  return r;
}

TEST(Progress, EachLotSaysWhatItTaughtAndEachHallAddsUp) {
  LotResult appraised = lot(3, Outcome::NoSale, 500, std::nullopt);
  appraised.terms.drill = Drill::Appraisal;
  appraised.terms.appraisal = 48.0;
  appraised.terms.value = 52.5;
  const std::vector<HallOfLots> halls = {
      {"h1",
       "月曜",
       "2026-12-07T09:00:00.000Z",
       {lot(1, Outcome::WonByTrainee, 480, 50.0, {300, 500}),  // 2.0 under the limit
        lot(2, Outcome::WonByTrainee, 530, 50.0, {700})}},     // 3.0 over it
      {"h2",
       "火曜",
       "2026-12-08T09:00:00.000Z",
       {lot(1, Outcome::WonByOther, 470, 50.0),  // one position more was within the limit
        appraised}},
  };
  const Progress p = progressOf(halls);
  ASSERT_EQ(p.halls.size(), 2u);
  const auto& first = p.halls[0].lots;
  // The limit is in 万円 and the price in thousands of yen, so 480 reads as 48.0 and the margin is
  // 50.0 − 48.0 = 2.0.
  EXPECT_DOUBLE_EQ(*first[0].margin, 2.0);
  EXPECT_FALSE(first[0].overBy);
  // The lot's stop reaction is the midpoint of its two reactions, 300 and 500.
  EXPECT_DOUBLE_EQ(*first[0].stopReactionMs, 400);
  // 530 reads as 53.0, which is 3.0 over the 50.0 limit, so this lot gives an overBy and no
  // margin.
  EXPECT_DOUBLE_EQ(*first[1].overBy, 3.0);
  // Another buyer won at 47.0, under the 50.0 limit, so the trainee missed a chance to bid one
  // step more.
  EXPECT_TRUE(p.halls[1].lots[0].missed);
  // The appraisal error is the gap between the appraisal and the value: 52.5 − 48.0 = 4.5.
  EXPECT_DOUBLE_EQ(*p.halls[1].lots[1].appraisalError, 4.5);
  // The hall's total margin adds the under and over amounts: +2.0 − 3.0 = −1.0.
  EXPECT_DOUBLE_EQ(p.halls[0].figures.totalMargin, -1.0);
  EXPECT_EQ(p.halls[0].figures.overLimit, 1);
  EXPECT_EQ(p.total.seen, 4);
  EXPECT_EQ(p.total.won, 2);
  EXPECT_EQ(p.total.chancesMissed, 1);
  EXPECT_DOUBLE_EQ(*p.total.appraisalError, 4.5);
  // The median is taken over every hall's stop reactions together, {300, 500, 700}, not over each
  // lot's own figure.
  EXPECT_DOUBLE_EQ(*p.total.stop.medianMs, 500);

  // The page's JSON carries the lots of each hall; the class's page only the figures.
  const auto own = nlohmann::json::parse(
      traineeProgressJson({"t1", "青木", "木曜クラス", std::nullopt, std::nullopt, p}));
  EXPECT_EQ(own["halls"][0]["lots"][1]["outcome"], "自分落札");
  EXPECT_EQ(own["halls"][0]["lots"][1]["overBy"], 3.0);
  // A lot the trainee did not win carries a null margin.
  EXPECT_EQ(own["halls"][1]["lots"][0]["margin"], nullptr);
  EXPECT_EQ(own["openHall"], nullptr);
  EXPECT_EQ(own["total"]["chancesMissed"], 1);
  ClassPage cls{"c1", "木曜クラス", "2026-12-01T00:00:00.000Z", {}, {}};
  cls.trainees.push_back(
      {"t1", "青木", "code", "j", "p", "2026-12-01T00:00:00.000Z", {"101", "010"}, p});
  const auto view = nlohmann::json::parse(classViewJson(cls));
  // The class view drops each hall's lots but keeps the totals.
  EXPECT_TRUE(view["trainees"][0]["halls"][0]["lots"].empty());
  EXPECT_EQ(view["trainees"][0]["qr"][1], "010");
  EXPECT_EQ(view["trainees"][0]["total"]["overLimit"], 1);
}

TEST(Progress, TheClassCsvHasALineForEachHallAndOneForAll) {
  const Progress p = progressOf({{"h1",
                                  "月曜",
                                  "2026-12-07T09:00:00.000Z",
                                  {lot(1, Outcome::WonByTrainee, 480, 50.0, {1234})}}});
  // A name a spreadsheet would run as a formula is written as text.
  const std::string csv = classProgressCsv({{"=青木", p}, {"馬場", progressOf({})}});
  const auto lineOf = [&csv](int n) {
    std::size_t from = 0;
    for (int i = 0; i < n; ++i) from = csv.find("\r\n", from) + 2;
    return csv.substr(from, csv.find("\r\n", from) - from);
  };
  // The name is prefixed with an apostrophe and quoted, the timestamp is cut to its date, and 1234
  // ms is written as 1.234 seconds.
  EXPECT_EQ(lineOf(1), "\"'=青木\",月曜,2026-12-07,1,1,1,2.0,0,0.0,0,0,,1.234");
  EXPECT_EQ(lineOf(2), "\"'=青木\",（全会場）,,1,1,1,2.0,0,0.0,0,0,,1.234");
  // A trainee with no halls still gets the all-halls line, with zero counts and an empty reaction.
  EXPECT_EQ(lineOf(3), "馬場,（全会場）,,0,0,0,0.0,0,0.0,0,0,,");
}

}  // namespace
}  // namespace kobaru
