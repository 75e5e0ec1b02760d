// SPDX-License-Identifier: MIT
// A hall whose database goes away holds: the lot under way plays to its end, its results wait,
// no lot starts, and once the database is back every lot is kept once and the hall goes on by
// itself. All in the hall's virtual time.
#include <gtest/gtest.h>

#include <fstream>

#include "server/journal.h"
#include "server/results_store.h"
#include "support/test_courses.h"
#include "support/test_store.h"
#include "support/virtual_hall.h"

namespace kobaru {
namespace {

using nlohmann::json;

// Three quick lots with a short wait after each.
constexpr char kThreeLots[] = R"({"name": "三台", "level": 1,
  "settings": {"speed": 0.02, "drill": "自由", "lots": 3, "pauseSeconds": 2}})";

template <typename Done>
bool runUntil(VirtualHall& v, Done done, std::int64_t most = 600'000) {
  for (std::int64_t waited = 0; waited < most; waited += 100) {
    if (done()) return true;
    v.advance(100);
  }
  return done();
}

class HallHold : public testing::TestWithParam<StoreKind> {};

std::vector<json> storageMessages(const FakePage& p) {
  return p.all("storage");
}

// The lots the store has of the hall, as their results.
Lots keptLots(ResultsStore& store) {
  Lots lots;
  for (const auto& l : store.lotsOf("hall")) lots.push_back(std::get<LotResult>(l.lot));
  return lots;
}

TEST_P(HallHold, ADatabaseAwayHoldsTheCourseUntilItIsBackAndEveryLotIsKeptOnce) {
  TestCourses courses({{"three", kThreeLots}});
  TestStore s(GetParam(), courses.path);
  const auto journal = courses.path / "journal.tsv";
  VirtualHall v({&courses.library, journal.string(), &s.store()});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  const HallSession& hall = v.hall().session();
  v.send(t, {{"type", "start"}});
  ASSERT_TRUE(runUntil(v, [&] { return !hall.waiting(); })) << "the first lot's start";

  // Gone during the first lot: it plays to its end, and its results wait.
  s.goAway();
  ASSERT_TRUE(runUntil(v, [&] { return hall.roomLots().size() == 1; })) << "the first lot's end";
  ASSERT_EQ(storageMessages(t).size(), 1u);
  EXPECT_EQ(t.last("storage")["available"], false);
  EXPECT_NE(t.last("storage")["why"].get<std::string>().find(s.store().where()), std::string::npos);
  EXPECT_TRUE(hall.held());

  // Long past the course's wait no lot has started, and the operator's buttons start none; the
  // hall asks the database again every second.
  const int attempts = s.breakable ? s.breakable->attempts : 0;
  v.advance(30'000);
  for (const char* name : {"Command26", "Command11", "Command1", "Command10", "Command7"})
    v.op(t, name);
  v.advance(1'000);
  EXPECT_EQ(hall.lotsPut(), 1);
  EXPECT_TRUE(hall.waiting());
  EXPECT_EQ(hall.roomLots().size(), 1u);
  if (s.breakable) {
    EXPECT_GE(s.breakable->attempts - attempts, 30);
    EXPECT_LE(s.breakable->attempts - attempts, 32) << "asked at every event, not every second";
  }
  // A trainer's page that comes meanwhile is told.
  FakePage& late = v.trainer();
  EXPECT_EQ(late.last("storage")["available"], false);

  // Back: within a second the waiting lot is kept and the course goes on by itself.
  s.comeBack();
  v.advance(1'000);
  EXPECT_FALSE(hall.held());
  ASSERT_EQ(storageMessages(t).size(), 2u);
  EXPECT_EQ(t.last("storage")["available"], true);
  EXPECT_EQ(t.last("storage")["why"], "");
  EXPECT_EQ(keptLots(s.store()).size(), 1u);
  ASSERT_TRUE(runUntil(v, [&] { return hall.phase() == HallSession::Phase::Finished; }))
      << "the course's end";
  EXPECT_EQ(hall.roomLots().size(), 3u);
  EXPECT_EQ(keptLots(s.store()), hall.resultsOf(a.last("welcome")["bidder"].get<int>())->lots());

  // The journal plays the hold again as it happened.
  std::ifstream in(journal);
  const Replayed replayed = replayJournal(in);
  ASSERT_TRUE(replayed.hall);
  EXPECT_EQ(replayed.hall->phase(), HallSession::Phase::Finished);
  EXPECT_EQ(replayed.hall->roomLots(), hall.roomLots());
  EXPECT_EQ(replayed.hall->resultsOf(1)->lots(), hall.resultsOf(1)->lots());
}

TEST_P(HallHold, AHallOpenedWhileTheDatabaseIsAwayStartsOnceItIsBack) {
  TestCourses courses({{"three", kThreeLots}});
  TestStore s(GetParam(), courses.path);
  s.goAway();
  VirtualHall v({&courses.library, "", &s.store()});
  FakePage& t = v.trainer();
  v.trainee("青木");
  EXPECT_EQ(t.last("storage")["available"], false);
  EXPECT_TRUE(t.all("halls").empty()) << "no list read from a database away";
  v.send(t, {{"type", "start"}});
  EXPECT_EQ(t.last("error")["code"], "notNow");
  EXPECT_EQ(v.hall().session().phase(), HallSession::Phase::Lobby);

  s.comeBack();
  v.advance(1'000);
  EXPECT_EQ(t.last("storage")["available"], true);
  EXPECT_TRUE(s.store().kept("hall"));
  ASSERT_EQ(t.last("halls")["halls"].size(), 1u);
  EXPECT_EQ(t.last("halls")["halls"][0]["current"], true);
  v.send(t, {{"type", "start"}});
  EXPECT_EQ(v.hall().session().phase(), HallSession::Phase::Running);
}

TEST_P(HallHold, AHallEndedWhileTheDatabaseIsAwayIsOverOnceItsLotsAreKept) {
  TestCourses courses({{"three", kThreeLots}});
  TestStore s(GetParam(), courses.path);
  VirtualHall v({&courses.library, "", &s.store()});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  const HallSession& hall = v.hall().session();
  v.send(t, {{"type", "start"}});
  ASSERT_TRUE(runUntil(v, [&] { return !hall.waiting(); }));
  s.goAway();
  ASSERT_TRUE(runUntil(v, [&] { return hall.roomLots().size() == 1; }));
  v.send(t, {{"type", "end"}});
  EXPECT_EQ(a.closed, CloseCode::Ended);
  v.advance(10'000);
  EXPECT_FALSE(v.ended) << "over before its lots were kept";
  // A page that comes now is told the hall is over.
  FakePage& late = v.open();
  EXPECT_EQ(late.last("ended")["reason"], "over");

  s.comeBack();
  v.advance(1'000);
  EXPECT_EQ(v.ended, Hall::Ending::Trainer);
  EXPECT_EQ(keptLots(s.store()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(OnEachDatabase, HallHold,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

}  // namespace
}  // namespace kobaru
