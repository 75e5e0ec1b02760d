// SPDX-License-Identifier: MIT
// A hall's drills in virtual time: every page has the lot's sheet, each trainee their limit
// (drawn in 注文, their own in 査定) and what each lot taught them, the trainer every limit and
// whether the lot went to the highest; the standings rank by margin and the CSV carries the
// terms. Whatever a page sends about them that the hall cannot take has its error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "server/journalled_session.h"
#include "support/inputs.h"
#include "support/virtual_hall.h"

namespace kobaru {
namespace {

using nlohmann::json;

// Three trainees and their trainer, in a hall whose trainer chose `drill`.
struct Room {
  explicit Room(const char* drill) { v.send(t, {{"type", "drill"}, {"drill", drill}}); }
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  FakePage& c = v.trainee("千葉");

  // The lot on the board started, sold out at its start price, taken one position up by
  // `buyer` and awarded.
  void sellTo(FakePage& buyer) {
    v.op(t, "Command1");
    v.op(t, "Command2");
    v.op(t, "Command8");
    v.advance(1'000);
    v.click(buyer);
    v.advance(500);
    v.op(t, "Command9");
    v.advance(Publisher::kListsEvery);
  }
  // The trainer's newest list: each trainee's limit by name.
  std::map<std::string, json> limits() const {
    std::map<std::string, json> by;
    const json list = t.last("trainees");
    for (const json& e : list["trainees"]) by[e["name"]] = e["limit"];
    return by;
  }
};

std::string kindOf(const FakePage& p) {
  const json d = p.last("debrief")["debrief"];
  return d.is_null() ? "" : d["kind"].get<std::string>();
}

std::vector<std::string> csvLine(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream s(line);
  for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
  return cells;
}

TEST(HallDrills, InOrdersEachTraineeHasALimitAndADebriefAndTheTrainerSeesWhetherTheHighestWon) {
  Room r("注文");
  EXPECT_EQ(r.t.last("drill")["drill"], "注文");
  r.v.prepare(r.t);
  for (FakePage* p : {&r.t, &r.a, &r.b, &r.c}) {
    EXPECT_FALSE(p->last("sheet")["sheet"].is_null());
    EXPECT_EQ(p->last("drill")["lot"], "注文");
  }
  // Every page has the market table of the sheet's body, and the same sheet.
  EXPECT_EQ(r.a.last("sheet")["sheet"], r.t.last("sheet")["sheet"]);
  for (FakePage* p : {&r.a, &r.b, &r.c}) {
    const json limit = p->last("limit");
    EXPECT_EQ(limit["mark"]["drill"], "注文");
    EXPECT_FALSE(limit["mark"]["passed"]);
    EXPECT_FALSE(limit["appraising"]);
  }
  r.v.advance(Publisher::kListsEvery);
  auto limits = r.limits();
  ASSERT_EQ(limits.size(), 3u);
  std::vector<std::pair<double, std::string>> ranked;
  for (const auto& [name, limit] : limits) ranked.emplace_back(limit.get<double>(), name);
  std::sort(ranked.rbegin(), ranked.rend());
  ASSERT_GT(ranked[0].first, ranked[1].first) << "the seed draws two limits alike";
  std::map<std::string, FakePage*> pages = {{"青木", &r.a}, {"馬場", &r.b}, {"千葉", &r.c}};
  r.sellTo(*pages[ranked[0].second]);

  // The highest limit bought it under every limit: the others missed a lot they could have had.
  for (const auto& [name, page] : pages)
    EXPECT_EQ(kindOf(*page), name == ranked[0].second ? "wonWithin" : "missed") << name;
  const json e = r.t.last("efficiency")["efficiency"];
  EXPECT_TRUE(e["highestWon"]);
  EXPECT_EQ(e["winner"], ranked[0].second);
  EXPECT_EQ(e["highest"], json::array({ranked[0].second}));
  EXPECT_DOUBLE_EQ(e["price"].get<double>(), 20.3);
  EXPECT_DOUBLE_EQ(e["secondLimit"].get<double>(), ranked[1].first);
  EXPECT_NE(e["text"].get<std::string>().find(ranked[0].second), std::string::npos);

  // The next lot's start takes the cards down.
  r.v.prepare(r.t);
  EXPECT_EQ(kindOf(*pages[ranked[0].second]), "wonWithin");  // until the lot starts
  r.v.op(r.t, "Command1");
  for (FakePage* p : {&r.a, &r.b, &r.c}) EXPECT_TRUE(p->last("debrief")["debrief"].is_null());
}

TEST(HallDrills, InAppraisalsEachTraineesOwnLimitDecidesTheirDebriefTheStandingsAndTheCsv) {
  Room r("査定");
  r.v.prepare(r.t);
  for (FakePage* p : {&r.a, &r.b, &r.c}) {
    EXPECT_TRUE(p->last("limit")["appraising"]);
    EXPECT_TRUE(p->last("limit")["mark"]["passed"] == false);
  }
  // As typed: plain, full-width, with its unit.
  const std::pair<FakePage*, const char*> appraisals[] = {
      {&r.a, "25"}, {&r.b, "\xEF\xBC\x92\xEF\xBC\x92"}, {&r.c, "18\xE4\xB8\x87\xE5\x86\x86"}};
  for (const auto& [page, text] : appraisals)
    r.v.send(*page, {{"type", "appraise"}, {"text", text}});
  EXPECT_NE(r.a.last("limit")["mark"]["text"].get<std::string>().find("25.0"), std::string::npos);
  r.v.advance(Publisher::kListsEvery);
  EXPECT_EQ(r.limits()["馬場"], 22.0);
  r.sellTo(r.b);
  EXPECT_FALSE(r.b.last("limit")["appraising"]);
  EXPECT_EQ(kindOf(r.a), "missed");
  EXPECT_EQ(kindOf(r.b), "wonWithin");
  EXPECT_EQ(kindOf(r.c), "rightToStop");
  const json e = r.t.last("efficiency")["efficiency"];
  EXPECT_FALSE(e["highestWon"]);
  EXPECT_EQ(e["highest"], json::array({"青木"}));
  EXPECT_EQ(e["winner"], "馬場");
  EXPECT_DOUBLE_EQ(e["secondLimit"].get<double>(), 22.0);

  // A second lot 千葉 buys over their appraisal; 青木 gives none and only watches.
  r.v.prepare(r.t);
  r.v.send(r.b, {{"type", "appraise"}, {"text", "30"}});
  r.v.send(r.c, {{"type", "appraise"}, {"text", "18"}});
  r.sellTo(r.c);
  EXPECT_EQ(kindOf(r.c), "wonOver");
  EXPECT_EQ(kindOf(r.a), "watched");
  const json standings = r.t.last("results")["standings"];
  ASSERT_EQ(standings.size(), 3u);
  EXPECT_EQ(standings[0]["name"], "馬場");
  EXPECT_EQ(standings[0]["totalMargin"], "+1.7");
  EXPECT_EQ(standings[2]["name"], "千葉");
  EXPECT_EQ(standings[2]["overLimit"], 1);

  r.v.send(r.t, {{"type", "csv"}});
  std::stringstream csv(r.t.last("csv")["text"].get<std::string>());
  std::string line;
  std::getline(csv, line);
  const std::vector<std::string> heads = csvLine(line.substr(0, line.size() - 1));
  const auto column = [&heads](const char* h) {
    return std::find(heads.begin(), heads.end(), h) - heads.begin();
  };
  for (const char* h : {"価値（万円）", "上限（万円）", "査定（万円）", "余裕（万円）"})
    ASSERT_LT(column(h), static_cast<long>(heads.size())) << h << " in " << line;
  bool seen = false;
  while (std::getline(csv, line)) {
    const auto cells = csvLine(line.substr(0, line.size() - 1));
    if (cells[column("名前")] != "馬場" || cells[column("査定（万円）")] != "22.0") continue;
    seen = true;
    EXPECT_EQ(cells[column("上限（万円）")], "22.0");
    EXPECT_EQ(cells[column("余裕（万円）")], "+1.7");
    EXPECT_FALSE(cells[column("価値（万円）")].empty());
  }
  EXPECT_TRUE(seen) << r.t.last("csv")["text"];
}

TEST(HallDrills, InAppraisalsTheTraineesAreShownNoGuideButTheTrainerIs) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  v.send(t, {{"type", "drill"}, {"drill", "査定"}});
  v.op(t, "Command26");  // 全自動: the program's own lots, each with its guide
  v.advance(100);
  ASSERT_EQ(a.last("drill")["lot"], "査定");
  EXPECT_NE(t.shown("meyasugaku")["text"], "");
  for (FakePage* p : {&a, &b}) EXPECT_EQ(p->shown("meyasugaku")["text"], "");
  // The lot's value follows its guide: the sheet is of a car worth about that much.
  const double guide = std::stod(t.shown("meyasugaku")["text"].get<std::string>());
  EXPECT_NEAR(v.hall().session().valuation()->value, guide, guide * 0.1);
  // Back to 自由 before the lot starts: the guide is theirs again at once.
  ASSERT_TRUE(v.hall().session().appraising(1));
  v.send(t, {{"type", "drill"}, {"drill", "自由"}});
  EXPECT_EQ(a.shown("meyasugaku")["text"], t.shown("meyasugaku")["text"]);
}

// A seeded hall's journal plays again into the same sheets, limits and appraisals.
TEST(HallDrills, AJournalPlaysTheDrillsAndAppraisalsAgain) {
  TestSite site;
  const auto file = site.path / "journal.tsv";
  SitePlatform platform{site.path};
  JournalledSession hall(platform, seededRnd(7), seededRnd(sheetSeedOf(7)),
                         Journal(file.string(), 7, site.path));
  const auto prepare = [&hall](std::int64_t t) {
    hall.operatorInput(t, key(InputKind::KeyDown, "Command23", U'\r'));
    hall.operatorInput(t, typed("Text6", "200"));
    hall.operatorInput(t, key(InputKind::KeyDown, "Command11", U'\r'));
  };
  hall.join(10, "青木");
  hall.join(20, "馬場");
  hall.choose(30, Drill::Order);
  prepare(40);
  hall.choose(50, Drill::Appraisal);
  EXPECT_EQ(hall.appraise(60, 1, 33.3), HallSession::Appraisal::Taken);
  EXPECT_EQ(hall.appraise(70, 2, -1), HallSession::Appraisal::NotAPrice);
  std::ifstream in(file);
  const Replayed again = replayJournal(in);
  ASSERT_TRUE(again.hall);
  for (int bidder : {1, 2}) EXPECT_EQ(again.hall->termsOf(bidder), hall.session().termsOf(bidder));
  EXPECT_EQ(again.hall->termsOf(1).appraisal, 33.3);
  ASSERT_TRUE(again.hall->sheet());
  EXPECT_EQ(again.hall->sheet()->km, hall.session().sheet()->km);
  EXPECT_EQ(again.hall->lotDrill(), Drill::Appraisal);
}

TEST(HallDrills, WhatTheHallCannotTakeOfDrillsAndAppraisalsHasItsError) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  struct Case {
    FakePage* from;
    json message;
    const char* error;
  };
  const auto appraise = [](json text) { return json{{"type", "appraise"}, {"text", text}}; };
  const auto drill = [](json name) { return json{{"type", "drill"}, {"drill", name}}; };
  v.prepare(t);
  const Case beforeAppraisals[] = {
      {&a, appraise("30"), "notAppraising"},  // 自由
      {&a, drill("査定"), "notAllowed"},     {&t, drill("速攻"), "noDrill"},
      {&t, drill(3), "badMessage"},          {&t, appraise("30"), "notAllowed"},
  };
  const Case inAppraisals[] = {
      {&a, appraise(30), "badMessage"},    {&a, appraise(nullptr), "badMessage"},
      {&a, appraise("三十"), "notAPrice"}, {&a, appraise("-5"), "notAPrice"},
      {&a, appraise("0.04"), "notAPrice"}, {&a, appraise("1e300"), "notAPrice"},
      {&a, appraise("1000"), "notAPrice"}, {&a, appraise(std::string(40, '9')), "notAPrice"},
  };
  const auto check = [&v](const Case& c) {
    SCOPED_TRACE(c.message.dump());
    const std::size_t errors = c.from->all("error").size();
    v.send(*c.from, c.message);
    ASSERT_EQ(c.from->all("error").size(), errors + 1);
    EXPECT_EQ(c.from->last("error")["code"], c.error);
  };
  for (const Case& c : beforeAppraisals) check(c);
  v.send(t, drill("査定"));
  EXPECT_EQ(a.last("drill")["lot"], "査定");
  for (const Case& c : inAppraisals) check(c);
  EXPECT_TRUE(a.last("limit")["mark"]["text"].get<std::string>().find("万円") == std::string::npos);
  v.op(t, "Command1");
  check({&a, appraise("30"), "notAppraising"});  // the lot has started
  EXPECT_FALSE(a.closed);
  EXPECT_EQ(v.hall().session().termsOf(1).limit, std::nullopt);
}

}  // namespace
}  // namespace kobaru
