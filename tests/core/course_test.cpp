// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "course/course_run.h"
#include "course/rival.h"
#include "support/screen.h"
#include "support/shipped_courses.h"
#include "wire/course_json.h"

namespace kobaru {
namespace {

// Every call gives the same draw d. Rivals and course runs built with 0.5 here act on "the draw in
// the middle" that the test comments refer to, so limits and reaction times can be predicted.
Rnd constantRnd(double d) {
  return [d] { return d; };
}

// Every shipped course must read without a fault and keep the id it was read under. Together the
// courses must cover exactly the levels 1 to 5, each present and no other.
TEST(CourseFile, EveryShippedCourseReadsWhole) {
  ASSERT_GE(std::size(kShippedCourses), 5u);
  std::set<int> levels;
  for (const auto& [id, text] : kShippedCourses) {
    const CourseReading r = readCourse(text, std::string(id));
    // A failed reading reports only its first fault's place and text, which is enough to find
    // which course broke.
    ASSERT_TRUE(r.course) << id << ": "
                          << (r.faults.empty() ? "" : r.faults[0].place + " " + r.faults[0].what);
    EXPECT_EQ(r.course->id, id);
    EXPECT_FALSE(r.course->summary.empty()) << id;
    levels.insert(r.course->level);
  }
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5}));
}

// A course that sets every setting, two rivals and two lots. The second rival and the second lot
// leave fields out, which checks the values used when a field is missing.
TEST(CourseFile, ReadsEverySettingAndLot) {
  const CourseReading r = readCourse(R"({
    "name": "練習", "level": 2,
    "settings": {"speed": 0.08, "drill": "注文", "lots": 3, "pauseSeconds": 7},
    "rivals": [{"name": "甲", "style": "jumpsIn", "reach": 1.1}, {"name": "乙", "style": "late"}],
    "lots": [{"start": 300, "guide": 480.5, "floorLimit": 510, "orders": [50, 46.5]}, {}]})",
                                     "x");
  ASSERT_TRUE(r.course);
  const Course& c = *r.course;
  // The speed is kept as the text written in the file ("0.08") rather than as a number, and it
  // reaches the board that way (see Text7 below).
  EXPECT_EQ(c.speed, "0.08");
  EXPECT_EQ(c.drill, Drill::Order);
  EXPECT_EQ(c.lots, 3);
  EXPECT_EQ(c.pauseSeconds, 7);
  // The second rival gives no reach and reads back with 1.0.
  EXPECT_EQ(c.rivals, (std::vector<RivalEntry>{{"甲", RivalStyle::JumpsIn, 1.1},
                                               {"乙", RivalStyle::Late, 1.0}}));
  ASSERT_EQ(c.lotList.size(), 2u);
  EXPECT_EQ(c.lotList[0], (CourseLot{300, 480.5, 510, {50, 46.5}}));
  // An empty lot object reads as a default-constructed CourseLot.
  EXPECT_EQ(c.lotList[1], CourseLot{});
}

// A course with faults is refused whole, every fault named by its place.
TEST(CourseFile, RefusesEveryFaultByItsPlace) {
  // The required members without their braces, so each case can append further members and test
  // only the faults it adds.
  const std::string good =
      R"("name": "練習", "level": 1, "settings": {"speed": 0.05, "drill": "自由", "lots": 3})";
  struct Case {
    std::string json;
    // The second string only has to appear somewhere in the fault's text, not match it whole.
    std::vector<std::pair<std::string, std::string>> faults;  // place, a part of what
  };
  // Examples: level 9 with a text speed, no drill and 0 lots gives four faults in member order.
  // Four lot entries against "lots": 3 gives one fault placed at "lots". A JSON syntax error is
  // placed by its line and column.
  const Case cases[] = {
      {R"({"level": 1, "settings": {"speed": 0.05, "drill": "自由", "lots": 2}})",
       {{"name", "ありません"}}},
      {R"({"name": "練習", "level": 1, "settings": {"speed": 0.05, "drill": "競争", "lots": 2}})",
       {{"settings.drill", "知らない練習"}}},
      {R"({"name": "練習", "level": 9, "settings": {"speed": "速い", "lots": 0}})",
       {{"level", "範囲外"},
        {"settings.speed", "数ではありません"},
        {"settings.drill", "ありません"},
        {"settings.lots", "範囲外"}}},
      {"{" + good +
           R"(, "lots": [{"start": 12345}, {"start": 300.25}, {"start": 500, "guide": 400}]})",
       {{"lots[0].start", "範囲外"},
        {"lots[1].start", "盤に出せない"},
        {"lots[2].guide", "開始価格より低い"}}},
      {"{" + good + R"(, "lots": [{}, {}, {}, {}]})", {{"lots", "より多くの台"}}},
      {"{" + good + R"(, "lots": [{"orders": [50, -1, "x"], "stat": 1}]})",
       {{"lots[0].stat", "知らない項目"},
        {"lots[0].orders[1]", "注文の上限"},
        {"lots[0].orders[2]", "注文の上限"}}},
      {"{" + good +
           R"(, "rivals": [{"name": "甲", "style": "wild"}, {"name": "甲", "style": "late", "reach": 3}, 5]})",
       {{"rivals[0].style", "知らない型"},
        {"rivals[1].name", "同じ名前"},
        {"rivals[1].reach", "範囲外"},
        {"rivals[2]", "オブジェクト"}}},
      {"{\n  \"name\": \"練習\",\n  \"level\": 1,,\n}", {{"3行 14列", "JSON として読めません"}}},
      {"[1, 2]", {{"", "オブジェクトではありません"}}},
      {"{" + good + R"(, "name2": "x"})", {{"name2", "知らない項目"}}},
  };
  // Faults are compared by index, so their order and their count are part of what readCourse
  // promises. A course with any fault yields no course at all.
  for (const Case& c : cases) {
    const CourseReading r = readCourse(c.json, "x");
    EXPECT_FALSE(r.course) << c.json;
    ASSERT_EQ(r.faults.size(), c.faults.size()) << c.json;
    for (std::size_t i = 0; i < c.faults.size(); ++i) {
      EXPECT_EQ(r.faults[i].place, c.faults[i].first) << c.json;
      EXPECT_NE(r.faults[i].what.find(c.faults[i].second), std::string::npos)
          << c.json << ": " << r.faults[i].what;
    }
  }
}

// Two lots to run, but only one listed. The second lot put on the board therefore has no course
// data, which the orders test relies on.
Course twoLots() {
  Course c;
  c.speed = "0.10";
  c.lots = 2;
  c.pauseSeconds = 5;
  c.lotList = {{300, 480, 510, {}}};
  return c;
}

// The full-automatic practice on the board with a course as its lot source.
struct CourseScreen : ManualScreen {
  // The lot source is set before Command26_Click, so the first lot put on the board already comes
  // from the course. Every draw of the run is 0.5.
  explicit CourseScreen(Course c, CourseRun::Rivals rivals = CourseRun::Rivals::AsBidders)
      : run(std::move(c), constantRnd(0.5), rivals) {
    f.lotSource = &run;
    f.Command26_Click();
  }
  // The lot on the board has ended and been cleared (before its start countdown ran out): the
  // next one's countdown runs.
  void lotCleared() {
    // The lot is marked ended before Command10_Click clears it. Clearing it is what starts the
    // countdown to the next lot.
    f.syuuryou = 1;
    f.Command10_Click();
  }
  CourseRun run;
};

// The start 300 goes straight onto the clock and into Text6. The guide 480 shows in tenths as
// "48.0". After the 3 s start countdown the interval kankaku is 100, in line with the course speed
// "0.10".
TEST(CourseRun, PutsTheCoursesLotOnTheBoardOverTheDraws) {
  CourseScreen s(twoLots());
  EXPECT_EQ(s.f.kakaku, 300);
  EXPECT_EQ(s.f.Text6.text, "300");
  EXPECT_EQ(s.f.meyasugaku.text, "48.0");
  EXPECT_EQ(s.f.Text7.text, "0.10");
  EXPECT_EQ(s.f.floorLimit, 510);
  EXPECT_EQ(s.run.lotsPut(), 1);
  s.f.scheduler.advance(3000);  // the start countdown
  EXPECT_EQ(s.f.kankaku, 100);
}

// A plain drawn board serves as the reference. The course lot's guide must lie as far above its
// start of 500 as the drawn guide (Text8) lies above the drawn start (Text6).
TEST(CourseRun, ALotThatGivesOnlyItsStartKeepsTheDrawnDistanceToTheGuide) {
  Course c = twoLots();
  c.lotList = {{500, std::nullopt, std::nullopt, {}}};
  ManualScreen drawn;
  drawn.f.Command26_Click();
  CourseScreen s(c);
  EXPECT_EQ(s.f.kakaku, 500);
  EXPECT_EQ(numericValue(s.f.Text8.text) - 500,
            numericValue(drawn.f.Text8.text) - numericValue(drawn.f.Text6.text));
}

// After each lot the board waits the course's pause, longer while it is held, and not at all
// once the course's lots are run.
TEST(CourseRun, WaitsItsPauseIsHeldAndEndsAfterItsLots) {
  Course c = twoLots();
  c.lots = 3;
  CourseScreen s(c);
  s.lotCleared();
  // The next lot comes 4 s plus the course's 5 s pause after clearing. One millisecond short of
  // 9000 ms, still only the first lot is out.
  s.f.scheduler.advance(4'000 + 5'000 - 1);
  EXPECT_EQ(s.run.lotsPut(), 1);
  s.f.scheduler.advance(1);
  EXPECT_EQ(s.run.lotsPut(), 2);
  // The second lot is numbered 1002 on the board.
  EXPECT_EQ(s.f.syuppin.text, "1002");
  // Held: the board waits however long; on again, the next lot comes at once, its pause over.
  s.run.pause();
  s.lotCleared();
  s.f.scheduler.advance(60'000);
  EXPECT_EQ(s.run.lotsPut(), 2);
  s.run.resume();
  s.f.scheduler.advance(1'000);
  EXPECT_EQ(s.run.lotsPut(), 3);
  EXPECT_FALSE(s.run.finished());
  s.lotCleared();
  s.f.scheduler.advance(60'000);
  EXPECT_EQ(s.run.lotsPut(), 3);
  // After the third lot has run, no fourth is put even 60 s later, and the run reports itself
  // finished.
  EXPECT_TRUE(s.run.finished());
}

// With two orders, trainees 0, 1 and 2 get 50, 46.5 and 50 again, taking orderFor's index modulo
// the list.
TEST(CourseRun, OrdersGoToTheTraineesInJoiningOrderAndRoundAgain) {
  Course c = twoLots();
  c.lotList[0].orders = {50, 46.5};
  CourseScreen s(c);
  EXPECT_EQ(s.run.orderFor(0), 50);
  EXPECT_EQ(s.run.orderFor(1), 46.5);
  EXPECT_EQ(s.run.orderFor(2), 50);
  s.lotCleared();
  // 9000 ms is the 4 s plus the 5 s pause. The second lot is not listed in the course, so it has
  // no orders.
  s.f.scheduler.advance(9'000);
  EXPECT_EQ(s.run.orderFor(0), std::nullopt);  // the second lot gives none
}

// A trainee alone meets the course's rivals as the floor, which goes as far as the keenest.
TEST(CourseRun, RivalsOfATraineeAloneSetTheFloorsLimit) {
  // The floor limit is left unset so the rivals decide it. As the floor, the keenest reach sets
  // it: 480 × 1.2 = 576 with the 0.5 draw. As bidders, the floor draws its own limit, at most 3 %
  // over the guide (480 × 1.03 = 494.4).
  Course c = twoLots();
  c.lotList[0].floorLimit.reset();
  c.rivals = {{"甲", RivalStyle::Steady, 1.2}, {"乙", RivalStyle::Cautious, 1.0}};
  CourseScreen alone(c, CourseRun::Rivals::AsFloor);
  EXPECT_DOUBLE_EQ(alone.f.floorLimit, 576);  // 480 × 1.2, the draw in the middle
  CourseScreen hall(c, CourseRun::Rivals::AsBidders);
  EXPECT_LT(hall.f.floorLimit, 576);  // the floor's own draw: up to 3 % over the guide
}

// A rival's act for the board as it stands, a reaction time after the board gave its reason.
TEST(Rival, ActsAsItsStyleAfterItsReaction) {
  // holding and holdsRight are passed to act() as they stand. soldOut sets urikirityuu on the
  // board.
  struct Case {
    RivalStyle style;
    double price;
    bool soldOut, holding, holdsRight;
    Rival::Act act;
  };
  // Limit 50.0 万円 (the draw in the middle): 500 thousand yen on the clock.
  const Case cases[] = {
      {RivalStyle::Steady, 300, false, false, false, Rival::Act::Press},
      {RivalStyle::Steady, 400, false, true, false, Rival::Act::None},
      {RivalStyle::Steady, 495, false, true, false, Rival::Act::Release},
      {RivalStyle::Steady, 498, false, false, false, Rival::Act::None},
      {RivalStyle::JumpsIn, 300, false, false, false, Rival::Act::None},
      {RivalStyle::JumpsIn, 430, false, false, false, Rival::Act::Press},
      {RivalStyle::Late, 300, false, false, false, Rival::Act::None},
      {RivalStyle::Late, 450, true, false, false, Rival::Act::Click},
      {RivalStyle::Late, 450, true, false, true, Rival::Act::None},
      {RivalStyle::Late, 498, true, false, false, Rival::Act::None},
      {RivalStyle::Steady, 450, true, true, true, Rival::Act::Release},
  };
  // Each case sets up a board in the middle of bidding: serityuu 1, with simekiri and syuuryou
  // both 0.
  for (const Case& c : cases) {
    ManualScreen s;
    s.f.serityuu = 1;
    s.f.simekiri = 0;
    s.f.syuuryou = 0;
    s.f.kakaku = c.price;
    s.f.urikirityuu = c.soldOut ? 1 : 0;
    s.f.kankaku = 50;
    Rival r({"甲", c.style, 1.0}, constantRnd(0.5));
    // A cautious rival's newLot is given 50 / 0.95 so that limit() still reads 50, the same as
    // every other style.
    r.newLot(c.style == RivalStyle::Cautious ? 50 / 0.95 : 50);
    EXPECT_EQ(r.limit(), 50);
    const auto what = [&] {
      return testing::Message() << rivalStyleKey(c.style) << " at " << c.price;
    };
    // An act never happens at once. The first call only schedules one, and wake() gives its time.
    // The expected act appears exactly at wake(), not a millisecond before. A case expecting None
    // schedules nothing, so wake() is empty.
    EXPECT_EQ(r.act(s.f, c.holding, c.holdsRight, 0), Rival::Act::None) << what();
    if (c.act == Rival::Act::None) {
      EXPECT_EQ(r.wake(), std::nullopt) << what();
      continue;
    }
    ASSERT_TRUE(r.wake()) << what();
    EXPECT_EQ(r.act(s.f, c.holding, c.holdsRight, *r.wake() - 1), Rival::Act::None) << what();
    EXPECT_EQ(r.act(s.f, c.holding, c.holdsRight, *r.wake()), c.act) << what();
  }
}

// On a board that is not bidding (the defaults), a rival that does not hold does nothing and
// schedules nothing. A rival that holds there lets go once its reaction time has passed: not at 0,
// but by 10 s.
TEST(Rival, DoesNothingOnABoardThatIsNotBiddingAndLetsGoThere) {
  ManualScreen s;
  s.f.kakaku = 300;
  Rival r({"甲", RivalStyle::Steady, 1.0}, constantRnd(0.5));
  r.newLot(50);
  EXPECT_EQ(r.act(s.f, false, false, 0), Rival::Act::None);
  EXPECT_EQ(r.wake(), std::nullopt);
  EXPECT_EQ(r.act(s.f, true, false, 0), Rival::Act::None);
  EXPECT_EQ(r.act(s.f, true, false, 10'000), Rival::Act::Release);
}

}  // namespace
}  // namespace kobaru
