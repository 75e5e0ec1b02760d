// SPDX-License-Identifier: MIT
// A class's trainees in its halls by their personal codes: one history across halls, a code taken
// in the hall claims the lots kept before it, and every code or message the hall cannot take is
// answered. On an SQLite file and on a PostgreSQL server, in the halls' virtual time.
#include <gtest/gtest.h>

#include "server/results_store.h"
#include "support/test_store.h"
#include "support/virtual_hall.h"

namespace kobaru {
namespace {

using nlohmann::json;

constexpr char kClassKey[] = "00112233445566778899aabbccddeeff";

class HallCodes : public testing::TestWithParam<StoreKind> {
 protected:
  HallCodes() : s(GetParam(), site.path) {
    c = s.store().createClass("一組", kClassKey);
    aoki = s.store().addTrainee(c.id, "青木");
  }
  VirtualHallSetup classHall(const std::string& id) {
    return {nullptr, "", &s.store(), c.id, c.name, id};
  }
  static FakePage& joinWith(VirtualHall& v, const std::string& code) {
    FakePage& p = v.open();
    v.send(p, {{"type", "join"}, {"code", code}});
    return p;
  }
  // A lot started, sold out, bought by `buyer` and confirmed: ended.
  static void boughtBy(VirtualHall& v, FakePage& t, FakePage& buyer) {
    v.lot(t, true);
    v.advance(1'000);
    v.click(buyer);
    v.advance(500);
    v.op(t, "Command9");
    v.advance(HallSession::kConfirmWait + 100);
  }
  // The lots a hall keeps, and whose they are.
  std::vector<std::optional<std::string>> ownersOf(const std::string& hall) {
    std::vector<std::optional<std::string>> owners;
    for (const auto& l : s.store().lotsOf(hall)) owners.push_back(l.trainee);
    return owners;
  }

  TestSite site;
  TestStore s;
  ResultsStore::Class c;
  ResultsStore::RosterEntry aoki;
};

TEST_P(HallCodes, ATraineeWhoPlaysTwoHallsWithTheirCodeHasOneHistory) {
  for (const std::string hall : {"h1", "h2"}) {
    VirtualHall v(classHall(hall));
    FakePage& t = v.trainer();
    EXPECT_EQ(t.last("welcome")["className"], "一組");
    FakePage& a = joinWith(v, aoki.code);
    const json welcome = a.last("welcome");
    EXPECT_EQ(welcome["name"], "青木") << "the roster's name";
    EXPECT_EQ(welcome["classHall"], true);
    EXPECT_EQ(welcome["code"], aoki.code);
    EXPECT_EQ(welcome["join"], "http://127.0.0.1/join.html?class=" + c.id + "#" + aoki.code);
    EXPECT_EQ(welcome["progress"], "http://127.0.0.1/progress.html#" + aoki.code);
    FakePage& b = v.trainee("馬場");
    EXPECT_EQ(b.last("welcome")["classHall"], true);
    EXPECT_FALSE(b.last("welcome").contains("code"));
    v.lot(t, true);
    v.send(t, {{"type", "end"}});
    v.advance(0);
    EXPECT_EQ(v.ended, Hall::Ending::Trainer);
    EXPECT_EQ(ownersOf(hall), (std::vector<std::optional<std::string>>{aoki.id, std::nullopt}));
  }
  const auto history = s.store().traineeLots(aoki.id);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].hall.id, "h1");
  EXPECT_EQ(history[1].hall.id, "h2");
  EXPECT_EQ(history[0].lots.size(), 1u);
  EXPECT_EQ(history[1].lots.size(), 1u);
  // The one without a code is nobody's: the roster has only 青木.
  ASSERT_EQ(s.store().roster(c.id).size(), 1u);
  const auto halls = s.store().classHalls(c.id);
  ASSERT_EQ(halls.size(), 2u);
  EXPECT_TRUE(halls[0].ended && halls[1].ended);
  EXPECT_FALSE(s.store().openHallOf(c.id));
}

TEST_P(HallCodes, ACodeTakenInTheHallClaimsTheLotsKeptBeforeIt) {
  VirtualHall v(classHall("h1"));
  FakePage& t = v.trainer();
  FakePage& b = v.trainee("馬場");
  boughtBy(v, t, b);
  EXPECT_EQ(ownersOf("h1"), std::vector<std::optional<std::string>>{std::nullopt});
  v.send(b, {{"type", "takeCode"}});
  const json code = b.last("code");
  const auto roster = s.store().roster(c.id);
  ASSERT_EQ(roster.size(), 2u);
  EXPECT_EQ(roster[1].name, "馬場");
  EXPECT_EQ(code["code"], roster[1].code);
  EXPECT_EQ(code["join"], "http://127.0.0.1/join.html?class=" + c.id + "#" + roster[1].code);
  EXPECT_EQ(code["progress"], "http://127.0.0.1/progress.html#" + roster[1].code);
  EXPECT_EQ(ownersOf("h1"), std::vector<std::optional<std::string>>{roster[1].id});
  boughtBy(v, t, b);
  EXPECT_EQ(s.store().traineeLots(roster[1].id).at(0).lots.size(), 2u);
  // Asked again, the same code.
  v.send(b, {{"type", "takeCode"}});
  EXPECT_EQ(b.last("code"), code);
  EXPECT_EQ(s.store().roster(c.id).size(), 2u);
  // The code comes back into the same seat, as a reload would; the page before gives way.
  FakePage& again = joinWith(v, code["code"]);
  EXPECT_EQ(again.last("welcome")["bidder"], b.last("welcome")["bidder"]);
  EXPECT_EQ(again.last("welcome")["code"], code["code"]);
  EXPECT_EQ(b.closed, CloseCode::SeatTaken);
}

TEST_P(HallCodes, WhatTheHallCannotTakeOfCodesIsAnswered) {
  const ResultsStore::Class other = s.store().createClass("二組", kClassKey);
  const ResultsStore::RosterEntry stranger = s.store().addTrainee(other.id, "森");
  const ResultsStore::RosterEntry gone = s.store().addTrainee(c.id, "消");
  ASSERT_TRUE(s.store().deleteTrainee(c.id, gone.id));
  const ResultsStore::RosterEntry baba = s.store().addTrainee(c.id, "馬場");
  VirtualHall v(classHall("h1"));
  FakePage& t = v.trainer();
  v.trainee("馬場");  // by name, before 馬場 of the roster comes with their code
  struct Case {
    const char* what;
    json message;
    const char* error;
  };
  const Case cases[] = {
      {"another class's code", {{"type", "join"}, {"code", stranger.code}}, "unknownCode"},
      {"a deleted trainee's", {{"type", "join"}, {"code", gone.code}}, "unknownCode"},
      {"nobody's", {{"type", "join"}, {"code", "0123456789abcdef0123456789abcdef"}}, "unknownCode"},
      {"no code's form", {{"type", "join"}, {"code", "青木"}}, "unknownCode"},
      {"a code that is no string, and no name", {{"type", "join"}, {"code", 5}}, "badName"},
      {"a name another seat has", {{"type", "join"}, {"code", baba.code}}, "nameTaken"},
      {"takeCode before joining", {{"type", "takeCode"}}, "notYet"},
  };
  for (const Case& k : cases) {
    FakePage& p = v.open();
    v.send(p, k.message);
    EXPECT_EQ(p.last("error")["code"], k.error) << k.what;
    EXPECT_TRUE(p.all("welcome").empty()) << k.what;
  }
  v.send(t, {{"type", "takeCode"}});
  EXPECT_EQ(t.last("error")["code"], "notAllowed");
  EXPECT_EQ(s.store().roster(c.id).size(), 2u) << "nothing added by a refusal";
  // A locked room lets no new seat in by a code either.
  v.send(t, {{"type", "lock"}, {"locked", true}});
  EXPECT_EQ(joinWith(v, aoki.code).last("error")["code"], "locked");
  v.send(t, {{"type", "lock"}, {"locked", false}});

  // While the database is away no code is read or given.
  FakePage& mori = v.trainee("森");
  s.goAway();
  boughtBy(v, t, mori);
  ASSERT_EQ(t.last("storage")["available"], false);
  EXPECT_EQ(joinWith(v, aoki.code).last("error")["code"], "storageAway");
  v.send(mori, {{"type", "takeCode"}});
  EXPECT_EQ(mori.last("error")["code"], "storageAway");
  s.comeBack();
  v.advance(1'000);
  EXPECT_EQ(joinWith(v, aoki.code).last("welcome")["name"], "青木");
}

TEST_P(HallCodes, AHallOfNoClassIgnoresCodesAndGivesNone) {
  VirtualHall v({nullptr, "", &s.store()});
  FakePage& p = v.open();
  v.send(p, {{"type", "join"}, {"name", "森"}, {"code", aoki.code}});
  EXPECT_EQ(p.last("welcome")["name"], "森");
  EXPECT_EQ(p.last("welcome")["classHall"], false);
  EXPECT_FALSE(p.last("welcome").contains("code"));
  v.send(p, {{"type", "takeCode"}});
  EXPECT_EQ(p.last("error")["code"], "noClass");
}

INSTANTIATE_TEST_SUITE_P(OnEachDatabase, HallCodes,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

}  // namespace
}  // namespace kobaru
