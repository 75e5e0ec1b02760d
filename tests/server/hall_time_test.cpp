// SPDX-License-Identifier: MIT
// The hall's times in virtual time: a seat kept for a minute, the end of an idle hall, the
// trainer's lists at most every 250 ms, the inputs' flood allowance and the 確認 the hall gives a
// winner who does not. The clock is the test's: nothing sleeps.
#include <gtest/gtest.h>

#include "support/virtual_hall.h"

namespace kobaru {
namespace {

using nlohmann::json;

// The trainee's entry in the trainer's newest list.
json listed(const FakePage& trainer, int bidder) {
  const json list = trainer.last("trainees");
  for (const json& t : list["trainees"])
    if (t["bidder"] == bidder) return t;
  return nullptr;
}

TEST(HallTime, ASeatIsKeptForAMinuteThenGivenUpAndItsRunningLotLeftUnfinished) {
  struct Case {
    std::int64_t away;
    bool kept;
  };
  for (const Case c : {Case{59'900, true}, Case{60'000, false}}) {
    SCOPED_TRACE(c.away);
    VirtualHall v;
    FakePage& t = v.trainer();
    FakePage& a = v.trainee("青木");
    v.trainee("馬場");
    const std::string seat = a.last("welcome")["seat"];
    v.lot(t, false);
    v.advance(500);
    ASSERT_EQ(v.hall().session().resultsOf(1)->lots().back().outcome, Outcome::Running);

    v.drop(a);
    v.advance(c.away);
    EXPECT_EQ(v.hall().session().present(1), false);
    const Outcome outcome = v.hall().session().resultsOf(1)->lots().back().outcome;
    if (c.kept) {
      EXPECT_EQ(outcome, Outcome::Running);
      FakePage& back = v.backInto(seat);
      EXPECT_EQ(back.last("welcome")["bidder"], 1);
      EXPECT_TRUE(v.hall().session().present(1));
    } else {
      // Given up at the minute, with nothing else happening: the lot under way is unfinished.
      EXPECT_EQ(outcome, Outcome::PracticeEnded);
      v.advance(Publisher::kListsEvery);
      EXPECT_EQ(listed(t, 1)["connected"], false);
      FakePage& back = v.backInto(seat);
      EXPECT_EQ(back.last("error")["code"], "noSeat");
      EXPECT_TRUE(back.all("welcome").empty());
    }
    // The other trainee's lot goes on.
    EXPECT_EQ(v.hall().session().resultsOf(2)->lots().back().outcome, Outcome::Running);
  }
}

TEST(HallTime, AHallWithNoPageEndsAfterHalfAnHourOfIt) {
  {
    VirtualHall v;  // nobody ever comes
    v.advance(Hall::kIdleEnd - 100);
    EXPECT_FALSE(v.ended);
    v.advance(100);
    EXPECT_EQ(v.ended, Hall::Ending::Idle);
  }
  {
    VirtualHall v;
    FakePage& t = v.trainer();
    v.drop(t);
    v.advance(29 * 60'000);
    // A page comes back at 29 minutes and goes again a minute later: the half hour starts anew.
    FakePage& again = v.trainer();
    v.advance(60'000);
    v.drop(again);
    v.advance(Hall::kIdleEnd - 100);
    EXPECT_FALSE(v.ended);
    v.advance(100);
    EXPECT_EQ(v.ended, Hall::Ending::Idle);
  }
  {
    VirtualHall v;  // a page that stays keeps the hall, however long
    v.trainer();
    v.advance(3 * Hall::kIdleEnd);
    EXPECT_FALSE(v.ended);
  }
}

TEST(HallTime, TheTrainersListsGoOutAtMostEveryQuarterSecondTheNewestThen) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  v.lot(t, true);
  v.advance(1'000);
  const auto lists = [&t] { return t.all("trainees").size(); };
  const std::size_t before = lists();
  const auto bids = [&t](int bidder) { return listed(t, bidder)["bids"].get<int>(); };

  // The first bid after a quiet while is listed at once.
  v.click(a);
  v.advance(0);
  ASSERT_EQ(lists(), before + 1);
  EXPECT_EQ(bids(1), 1);
  // A burst of bids within the quarter second is one list, at its end, with all of them.
  for (int i = 0; i < 4; ++i) {
    v.advance(40);
    v.click(i % 2 ? a : b);
  }
  v.advance(Publisher::kListsEvery - 161);
  EXPECT_EQ(lists(), before + 1);
  v.advance(1);
  ASSERT_EQ(lists(), before + 2);
  EXPECT_EQ(bids(1), 3);
  EXPECT_EQ(bids(2), 2);
  // Nothing new, nothing sent.
  v.advance(2'000);
  EXPECT_EQ(lists(), before + 2);
}

TEST(HallTime, APageFloodingInputsIsClosedAndOneAtAHeldKeysRateNever) {
  struct Case {
    int aSecond;
    std::int64_t closedAfterAtLeast, closedAfterAtMost;  // ms; 0: never
  };
  // The allowance of 90 drains at 100 − 30 a second: gone after about 1.3 s.
  for (const Case c : {Case{100, 1'200, 1'400}, Case{30, 0, 0}}) {
    SCOPED_TRACE(c.aSecond);
    VirtualHall v;
    FakePage& a = v.trainee("青木");
    Input focus;
    focus.kind = InputKind::Focus;
    std::int64_t closedAt = 0;
    const std::int64_t start = v.clock().now();
    for (int k = 0; k < 60 * c.aSecond && !a.closed; ++k) {
      v.advance(start + k * 1'000 / c.aSecond - v.clock().now());
      v.input(a, focus);
      if (a.closed) closedAt = v.clock().now() - start;
    }
    if (c.closedAfterAtMost == 0) {
      EXPECT_FALSE(a.closed);
      continue;
    }
    ASSERT_EQ(a.closed, CloseCode::TooFast);
    EXPECT_GE(closedAt, c.closedAfterAtLeast);
    EXPECT_LE(closedAt, c.closedAfterAtMost);
    // Closed, nothing more of it counts: its trainee has left their seat.
    EXPECT_FALSE(v.hall().session().present(1));
  }
}

TEST(HallTime, TheHallConfirmsAWonLotTenSecondsAfterTheAwardForAWinnerWhoDoesNot) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  v.lot(t, true);
  v.advance(1'000);
  v.click(a);
  v.advance(500);
  v.op(t, "Command9");
  const std::size_t results = t.all("results").size();
  v.advance(HallSession::kConfirmWait - 100);
  EXPECT_TRUE(v.hall().session().confirmedByHall().empty());
  v.advance(200);
  EXPECT_EQ(v.hall().session().confirmedByHall().size(), 1u);
  // The trainer's results tell it, within the lists' quarter second.
  v.advance(Publisher::kListsEvery);
  EXPECT_GT(t.all("results").size(), results);
  EXPECT_TRUE(v.hall().session().resultsOf(1)->lots().back().confirmedByHall);
}

}  // namespace
}  // namespace kobaru
