// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "support/screen.h"

namespace kobaru {
namespace {

// Each line is written after a "\r\n", so the newline count equals the number of lines written;
// e.g. start, stop, sell-out, 1POS YOU and 権利 YOU count 5.
int lineCount(const Form1& f) {
  return static_cast<int>(std::count(f.ousatu.text.begin(), f.ousatu.text.end(), '\n'));
}

// The stages a lot passes through, set up from a manual lot started at 200.
enum class Stage { Running, Stopped, SoldOutOthersRight, SoldOutTraineesRight, RunningAfterRaise };

// Each stage starts from a manual lot at 200, shown on the record as 20.0; a price of 206 shows as
// 20.6.
void setUp(ManualScreen& s, Stage stage) {
  Form1& f = s.f;
  s.startLot("200");
  switch (stage) {
    case Stage::Running:
      f.scheduler.advance(100);  // 206
      break;
    case Stage::Stopped:
      f.scheduler.advance(100);
      f.Command2_Click();
      break;
    case Stage::SoldOutOthersRight:
      f.Command2_Click();  // stands on the start price, the floor's bid
      f.Command8_Click();
      break;
    case Stage::SoldOutTraineesRight:
      f.Command2_Click();
      f.Command8_Click();
      f.Command12_Click();  // 1POS YOU 20.3
      break;
    case Stage::RunningAfterRaise:
      // Stop, then press continuous raise without releasing, so the clock runs under the others'
      // raise until a case releases it.
      f.Command2_Click();
      f.Command13_MouseDown();
      f.scheduler.advance(100);
      break;
  }
}

// In each stage one use of the controls must append exactly the listed lines, each after "\r\n",
// and leave Timer1, the clock, running or stopped as given.
TEST(BidButton, EachControlWritesItsLine) {
  struct Case {
    const char* name;
    Stage stage;
    std::function<void(Form1&)> use;
    std::vector<std::string> lines;  // lines added, in order
    bool clockRunsAfter;
  };
  const Case cases[] = {
      {"click while the opening rise runs",
       Stage::Running,
       [](Form1& f) { f.Command12_Click(); },
       {"YOU  20.6"},
       true},
      {"press and release with the clock stopped",
       Stage::Stopped,
       [](Form1& f) {
         // Held 150 ms from the stopped 20.6, the price climbs to 21.5 and the release stops it
         // there as a ベタ bid.
         f.Command12_MouseDown();
         f.scheduler.advance(150);
         f.Command12_MouseUp();
         f.Command12_Click();  // the click that follows changes nothing
       },
       {"ベタ YOU  21.5"},
       false},
      {"click in the one-position stage, others hold the right",
       Stage::SoldOutOthersRight,
       [](Form1& f) { f.Command12_Click(); },
       {"1POS YOU  20.3"},
       false},
      {"click in the one-position stage, the trainee holds the right",
       Stage::SoldOutTraineesRight,
       [](Form1& f) {
         // The trainee already holds the right from setUp, so the first click writes the 権利 line
         // and the second writes nothing.
         f.Command12_Click();
         f.Command12_Click();
       },
       {"権利 YOU  20.3"},
       false},
      {"continuous raise joining the untouched rise",
       Stage::Running,
       [](Form1& f) {
         // With the opening rise still running, the continuous raise joins it and writes a 他 line
         // rather than 連続 CO; the clock keeps running.
         f.Command13_MouseDown();
         f.scheduler.advance(100);
         f.Command13_MouseUp();
       },
       {"他  21.2"},
       true},
      {"continuous raise from a stopped clock",
       Stage::Stopped,
       [](Form1& f) {
         // From a stopped clock the raise is the controller's own, 連続 CO, and the release stops
         // the clock again.
         f.Command13_MouseDown();
         f.scheduler.advance(100);
         f.Command13_MouseUp();
       },
       {"連続 CO  21.2"},
       false},
      {"continuous raise running after a raise by others",
       Stage::RunningAfterRaise,
       [](Form1& f) { f.Command13_MouseUp(); },
       {"連続 CO  20.6"},
       false},
      {"continuous raise in the one-position stage",
       Stage::SoldOutOthersRight,
       [](Form1& f) {
         // In the one-position stage the raise is written with the 1POS mark and 他, not 連続 CO.
         f.Command13_MouseDown();
         f.scheduler.advance(100);
         f.Command13_MouseUp();
       },
       {"1POS 他  20.6"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ManualScreen s;
    Form1& f = s.f;
    setUp(s, c.stage);
    // Only what the use adds is compared, so the lines setUp wrote do not matter.
    const std::string before = f.ousatu.text;
    c.use(f);
    std::string added;
    // Expected lines are joined the way the form writes them, each after "\r\n".
    for (const std::string& line : c.lines) added += "\r\n" + line;
    EXPECT_EQ(f.ousatu.text, before + added);
    EXPECT_EQ(f.Timer1.enabled(), c.clockRunsAfter);
  }
}

// What press, release and click do in each situation of the lot.
TEST(BidButton, ActsOnlyInItsSituations) {
  // Each effect names the checks made after one use; Nothing demands that clock, held state,
  // record and price all stay as they were.
  enum Effect { Nothing, ClockStartsHeld, ClockStopsBeta, RunningBid, OnePositionBid };
  struct Case {
    const char* situation;
    std::function<void(ManualScreen&)> setUp;
    Effect press, release, click;
  };
  const Case cases[] = {
      {"closed",
       [](ManualScreen& s) {
         s.startLot();
         s.f.Command2_Click();
         s.f.simekiri = 1;
       },
       Nothing, Nothing, Nothing},
      {"not in progress",
       [](ManualScreen& s) {
         s.startLot();
         s.f.Command2_Click();
         s.f.serityuu = 0;
       },
       Nothing, Nothing, Nothing},
      {"opening, running", [](ManualScreen& s) { setUp(s, Stage::Running); }, Nothing, Nothing,
       RunningBid},
      {"opening, stopped", [](ManualScreen& s) { setUp(s, Stage::Stopped); }, ClockStartsHeld,
       Nothing, Nothing},
      {"opening, held",
       [](ManualScreen& s) {
         setUp(s, Stage::Stopped);
         s.f.Command12_MouseDown();
       },
       Nothing, ClockStopsBeta, Nothing},
      {"one-position stage", [](ManualScreen& s) { setUp(s, Stage::SoldOutOthersRight); }, Nothing,
       Nothing, OnePositionBid},
  };
  // Member-function pointers let the same situation be driven by press, release and click in turn.
  const std::pair<const char*, void (Form1::*)()> uses[] = {
      {"press", &Form1::Command12_MouseDown},
      {"release", &Form1::Command12_MouseUp},
      {"click", &Form1::Command12_Click},
  };
  for (const Case& c : cases) {
    for (int u = 0; u < 3; ++u) {
      SCOPED_TRACE(std::string(c.situation) + ", " + uses[u].first);
      ManualScreen s;
      Form1& f = s.f;
      c.setUp(s);
      // Snapshot before the use, so Nothing can be checked as no change to each of the four.
      const bool ranBefore = f.Timer1.enabled();
      const bool held = f.bidButtonHeld();
      const std::string record = f.ousatu.text;
      const double price = f.kakaku;
      (f.*uses[u].second)();
      // u picks which of the case's three effects applies: 0 press, 1 release, 2 click.
      const Effect expected = u == 0 ? c.press : u == 1 ? c.release : c.click;
      switch (expected) {
        case Nothing:
          EXPECT_EQ(f.Timer1.enabled(), ranBefore);
          EXPECT_EQ(f.bidButtonHeld(), held);
          EXPECT_EQ(f.ousatu.text, record);
          EXPECT_EQ(f.kakaku, price);
          break;
        case ClockStartsHeld:
          EXPECT_TRUE(f.Timer1.enabled());
          EXPECT_EQ(f.Timer2.interval(), 60);
          EXPECT_TRUE(f.bidButtonHeld());
          EXPECT_EQ(f.taninkenri, 0);
          EXPECT_EQ(f.kakaku, price);  // the first step comes one interval later
          break;
        case ClockStopsBeta:
          EXPECT_FALSE(f.Timer1.enabled());
          EXPECT_FALSE(f.bidButtonHeld());
          // The ベタ line carries kirokukakaku, the recorded price text, whatever the price reached
          // while held.
          EXPECT_EQ(lastLine(f), "ベタ YOU  " + f.kirokukakaku);
          EXPECT_EQ(f.aka.backColor, kRed);
          EXPECT_EQ(f.Command8.caption, captionOf(SellOut::Possible));
          break;
        case RunningBid:
          EXPECT_EQ(lastLine(f), "YOU  20.6");
          EXPECT_EQ(f.taninkenri, 0);
          EXPECT_EQ(f.Command8.caption, captionOf(SellOut::Impossible));
          EXPECT_EQ(f.Label10.foreColor, kBlack);  // the right display is not changed
          break;
        case OnePositionBid:
          EXPECT_EQ(lastLine(f), "1POS YOU  20.3");
          // A one-position bid adds 3 to kakaku: from setUp's 200 it gives 203, written as 20.3.
          EXPECT_EQ(f.kakaku, price + 3);
          break;
      }
    }
  }
}

// The 権利 line is written once per run of clicks; another line between, here the others' 1POS bid,
// lets the next clicks write 1POS YOU and then 権利 again.
TEST(BidButton, RightYouIsWrittenOnceAndAgainAfterAnotherLine) {
  ManualScreen s;
  Form1& f = s.f;
  setUp(s, Stage::SoldOutTraineesRight);
  f.Command12_Click();
  f.Command12_Click();
  f.Command12_Click();
  EXPECT_EQ(lineCount(f), 5);  // start, stop, sell-out, 1POS YOU, 権利 YOU
  EXPECT_EQ(lastLine(f), "権利 YOU  20.3");
  // The three clicks leave the price at 203, where setUp's 1POS bid put it; only 1POS bids raise
  // it.
  EXPECT_EQ(f.kakaku, 203);
  EXPECT_EQ(f.Timer4.enabled(), true);  // each click still flashes
  EXPECT_EQ(f.Label10.foreColor, kRed);
  EXPECT_TRUE(f.kenri2.visible);
  EXPECT_EQ(f.kenri.caption, "練習者権利発生");
  f.Command3_Click();   // 1POS 他 20.6: the others take the right
  f.Command12_Click();  // 1POS YOU 20.9
  f.Command12_Click();  // 権利 YOU 20.9 once more
  EXPECT_EQ(lastLine(f), "権利 YOU  20.9");
  // The earlier 5 plus 1POS 他, 1POS YOU and 権利 YOU.
  EXPECT_EQ(lineCount(f), 8);
}

// A release after the operator stopped the clock writes nothing and leaves the button held, which
// keeps the press dead until a restart.
TEST(BidButton, AHeldReleaseAfterSomethingElseStoppedTheClock) {
  ManualScreen s;
  Form1& f = s.f;
  setUp(s, Stage::Stopped);
  f.Command12_MouseDown();
  f.scheduler.advance(100);
  f.Command2_Click();  // the operator stops the clock under the trainee's hand
  const std::string record = f.ousatu.text;
  f.Command12_MouseUp();
  EXPECT_EQ(f.ousatu.text, record);
  EXPECT_TRUE(f.bidButtonHeld());
  // Until a restart the button stays dead in the opening stage.
  f.Command12_MouseDown();
  EXPECT_FALSE(f.Timer1.enabled());
  // Continuous raise still works meanwhile: 50 ms more writes one 連続 CO line, and the following
  // bid-button click adds nothing.
  f.Command13_MouseDown();
  f.scheduler.advance(50);
  f.Command13_MouseUp();
  f.Command12_Click();
  EXPECT_EQ(f.ousatu.text.size(), record.size() + std::string("\r\n連続 CO  21.5").size());
  // Command6 and Command7 clear the held state; after Command2 stops the clock again, a press
  // starts it as before.
  f.Command6_Click();
  f.Command7_Click();
  EXPECT_FALSE(f.bidButtonHeld());
  f.Command2_Click();
  f.Command12_MouseDown();
  EXPECT_TRUE(f.Timer1.enabled());
}

// Command13_MouseDown sets the clock running, and a one-position click while it runs neither
// writes a line nor changes taninkenri from 1.
TEST(BidButton, OnePositionClicksDoNothingWhileTheClockRuns) {
  ManualScreen s;
  Form1& f = s.f;
  setUp(s, Stage::SoldOutOthersRight);
  f.Command13_MouseDown();
  const std::string record = f.ousatu.text;
  f.Command12_Click();
  EXPECT_EQ(f.ousatu.text, record);
  EXPECT_EQ(f.taninkenri, 1);
}

// With bidding closed (simekiri 1, syuuryou 0) the bid button no longer starts the clock, but
// continuous raise does, and the lot still sells to the others at 20.9.
TEST(BidButton, ContinuousRaiseStillWorksAfterBiddingClosed) {
  ManualScreen s;
  Form1& f = s.f;
  setUp(s, Stage::Stopped);
  f.Command9_Click();  // manual decision before the sell-out: closes bidding only
  EXPECT_EQ(f.simekiri, 1);
  EXPECT_EQ(f.syuuryou, 0);
  f.Command12_MouseDown();
  EXPECT_FALSE(f.Timer1.enabled());
  f.Command13_MouseDown();
  EXPECT_TRUE(f.Timer1.enabled());
  f.scheduler.advance(50);
  f.Command13_MouseUp();
  f.Command8_Click();
  f.Command9_Click();
  EXPECT_EQ(lastLine(f), "他人落札  20.9");
}

TEST(BidButton, FirstClickAfterAnotherBuyersRaiseRestartsTheCountdownTheSecondDoesNot) {
  ManualScreen s;
  Form1& f = s.f;
  setUp(s, Stage::SoldOutTraineesRight);
  f.nokorikaisi();
  f.scheduler.advance(600);
  f.Command13_MouseDown();  // restarts: next tick at 1600
  f.Command13_MouseUp();
  f.scheduler.advance(900);
  f.Command12_Click();  // restarts: next tick at 2500
  f.scheduler.advance(900);
  f.Command12_Click();  // no restart
  // Reaches 2500, the tick set by the first click, so exactly one tick has passed; had the second
  // click restarted, the next tick would be at 3400 and none would have.
  f.scheduler.advance(100);
  EXPECT_EQ(f.ketteikaisuu, 1);
  EXPECT_EQ(f.nokori2.text, "2");
}

}  // namespace
}  // namespace kobaru
