// SPDX-License-Identifier: MIT
// A hall's course from the lobby to its end: the trainer's start, pause and resume, the room's
// screen with its own key, rivals who bid as people do and are ranked nowhere, a replay that
// bids as they did, the room's lock and a trainee removed, and a course uploaded with faults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "server/journal.h"
#include "support/test_courses.h"
#include "support/virtual_hall.h"

namespace kobaru {
namespace {

using nlohmann::json;

// Moves the hall's time on a tenth of a second at a time until `done` (at most `most` ms).
template <typename Done>
bool runUntil(VirtualHall& v, Done done, std::int64_t most = 600'000) {
  for (std::int64_t waited = 0; waited < most; waited += 100) {
    if (done()) return true;
    v.advance(100);
  }
  return done();
}

json lastOr(const FakePage& p, const std::string& type) {
  const auto all = p.all(type);
  return all.empty() ? json() : all.back();
}

std::vector<std::string> namesIn(const json& list) {
  std::vector<std::string> names;
  for (const json& e : list) names.push_back(e["name"]);
  return names;
}

TEST(HallCourse, GathersInTheLobbyRunsPausesGoesOnAndEndsWithTheStandings) {
  TestCourses courses({{"two", kTwoLots}});
  VirtualHall v({&courses.library, ""});
  FakePage& t = v.trainer();
  EXPECT_EQ(t.last("hall")["phase"], "lobby");
  EXPECT_EQ(t.last("courses")["chosen"], "two");
  EXPECT_EQ(t.last("courses")["courses"][0]["lots"], 2);
  EXPECT_EQ(t.last("hall")["course"], "二台");
  EXPECT_EQ(t.last("hall")["title"].get<std::string>().rfind("二台 ", 0), 0u);
  FakePage& a = v.trainee("青木", "phone");
  FakePage& s = v.screen();
  v.advance(1'000);
  const json listed = t.last("trainees")["trainees"];
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["device"], "phone");
  EXPECT_EQ(listed[0]["rival"], false);
  EXPECT_EQ(namesIn(s.last("people")["people"]), std::vector<std::string>{"青木"});
  // Nothing runs in the lobby.
  v.advance(60'000);
  EXPECT_EQ(t.last("hall")["lot"], 0);

  v.send(t, {{"type", "start"}});
  for (FakePage* p : {&t, &a, &s}) EXPECT_EQ(p->last("hall")["phase"], "running");
  ASSERT_TRUE(runUntil(v, [&] {
    return t.last("hall")["lot"] == 1 && t.last("hall")["waiting"] == false;
  })) << "the first lot running";
  // The course's first lot is the one it gives.
  EXPECT_EQ(t.shown("Text6")["text"], "200");
  v.send(t, {{"type", "pause"}});
  for (FakePage* p : {&t, &a, &s}) EXPECT_EQ(p->last("hall")["phase"], "paused");
  // The lot under way ends, and the room is debriefed on it; no other lot comes while paused.
  ASSERT_TRUE(runUntil(v, [&] { return !lastOr(s, "roomDebrief").value("lot", json()).is_null(); }))
      << "the first lot's debrief card";
  EXPECT_EQ(s.last("roomDebrief")["lot"]["lot"], t.last("roomDebrief")["lot"]["lot"]);
  EXPECT_EQ(s.last("roomDebrief")["lot"]["guide"], 26.0);  // as the board showed it, 万円
  v.advance(120'000);
  EXPECT_EQ(t.last("hall")["lot"], 1);
  EXPECT_EQ(t.last("hall")["waiting"], true);
  // Who joins between lots is told the next is coming, not shown the last one's end.
  FakePage& late = v.trainee("馬場", "tablet");
  EXPECT_EQ(late.last("hall")["waiting"], true);
  EXPECT_TRUE(late.all("debrief").empty());
  EXPECT_TRUE(late.all("roomDebrief").empty());

  v.send(t, {{"type", "resume"}});
  EXPECT_EQ(t.last("hall")["phase"], "running");
  ASSERT_TRUE(runUntil(v, [&] { return t.last("hall")["phase"] == "finished"; }))
      << "the course's end";
  EXPECT_EQ(t.last("hall")["lot"], 2);
  for (FakePage* p : {&t, &a, &s, &late}) {
    const json final = p->last("final");
    EXPECT_EQ(final["lots"].size(), 2u);
    EXPECT_EQ(final["lots"][0]["lot"], s.last("roomDebrief")["lot"]["lot"]);  // the newest first
    EXPECT_EQ(namesIn(final["standings"]).size(), 2u);
  }
  // Nothing more runs, and the course cannot start again.
  v.advance(120'000);
  EXPECT_EQ(t.last("hall")["lot"], 2);
  for (const char* type : {"start", "pause", "resume"}) {
    v.send(t, {{"type", type}});
    EXPECT_EQ(t.last("error")["code"], "notNow") << type;
  }
}

// By hand, the trainer starts each lot with the course's values typed in for them, and the course
// ends after its lots.
TEST(HallCourse, ByHandTheCoursesValuesAreTypedInForEachLot) {
  TestCourses courses({{"two", kTwoLots}});
  VirtualHall v({&courses.library, ""});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  v.send(t, {{"type", "start"}, {"byHand", true}});
  EXPECT_EQ(t.last("hall")["byHand"], true);
  EXPECT_EQ(t.shown("Text6")["text"], "200");
  EXPECT_EQ(t.shown("Text8")["text"], "260");
  EXPECT_EQ(t.shown("Text7")["text"], "0.02");
  // Nothing runs until the trainer starts a lot.
  v.advance(30'000);
  EXPECT_EQ(t.last("hall")["lot"], 0);
  for (int lot = 1; lot <= 2; ++lot) {
    v.op(t, "Command11");
    v.op(t, "Command1");
    v.op(t, "Command2");
    v.op(t, "Command8");
    v.click(a);
    v.op(t, "Command9");
    v.advance(11'000);
    EXPECT_EQ(t.last("hall")["lot"], lot);
  }
  EXPECT_EQ(t.last("hall")["phase"], "finished");
  EXPECT_EQ(t.last("final")["lots"].size(), 2u);
  // No lot starts after the course.
  v.op(t, "Command11");
  EXPECT_EQ(t.last("hall")["lot"], 2);
}

// In 注文, a course's orders are the trainees' limits, by the order they joined, cycled.
TEST(HallCourse, ACoursesOrdersAreTheTraineesLimits) {
  TestCourses courses({{"orders", R"({"name": "注文", "level": 2,
    "settings": {"speed": 0.05, "drill": "注文", "lots": 2},
    "lots": [{"start": 200, "guide": 260, "orders": [24.5, 27]}]})"}});
  VirtualHall v({&courses.library, ""});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  // The lobby's board has the opening's lot, which nobody bids on: no limit yet.
  v.advance(1'000);
  EXPECT_TRUE(t.last("trainees")["trainees"][0]["limit"].is_null());
  EXPECT_TRUE(lastOr(a, "limit").value("mark", json()).is_null());
  v.send(t, {{"type", "start"}, {"byHand", true}});
  v.op(t, "Command11");
  FakePage& c = v.trainee("千葉");
  v.advance(1'000);
  const json listed = t.last("trainees")["trainees"];
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0]["limit"], 24.5);
  EXPECT_EQ(listed[1]["limit"], 27.0);
  EXPECT_EQ(listed[2]["limit"], 24.5);  // who joins with the lot on the board, too
  for (FakePage* p : {&a, &b, &c}) EXPECT_EQ(p->last("limit")["mark"]["drill"], "注文");
}

TEST(HallCourse, TheTrainerLocksTheRoomAndRemovesATrainee) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  v.send(t, {{"type", "lock"}, {"locked", true}});
  EXPECT_EQ(t.last("hall")["locked"], true);
  FakePage& c = v.trainee("千葉");
  EXPECT_EQ(c.last("error")["code"], "locked");
  EXPECT_TRUE(c.all("welcome").empty());
  EXPECT_FALSE(c.closed);
  // A seat coming back still enters.
  const std::string seat = a.last("welcome")["seat"];
  v.drop(a);
  FakePage& again = v.backInto(seat);
  EXPECT_EQ(again.last("welcome")["name"], "青木");

  v.send(t, {{"type", "remove"}, {"bidder", 2}});
  EXPECT_EQ(b.last("ended")["reason"], "removed");
  EXPECT_EQ(b.closed, CloseCode::Removed);
  v.advance(1'000);
  EXPECT_EQ(namesIn(t.last("trainees")["trainees"]), std::vector<std::string>{"青木"});
  for (const int bidder : {2, 99, 0}) {
    v.send(t, {{"type", "remove"}, {"bidder", bidder}});
    EXPECT_EQ(t.last("error")["code"], "noBidder") << bidder;
  }
  // A trainee may not do the trainer's part.
  v.send(again, {{"type", "lock"}, {"locked", false}});
  EXPECT_EQ(again.last("error")["code"], "notAllowed");
  EXPECT_EQ(t.last("hall")["locked"], true);
  // Open again, the name removed joins anew.
  v.send(t, {{"type", "lock"}, {"locked", false}});
  FakePage& back = v.trainee("馬場");
  EXPECT_EQ(back.last("welcome")["bidder"], 3);
}

TEST(HallCourse, TheRoomsScreenHasAKeyOfItsOwnAndOnlyShows) {
  VirtualHall v;
  FakePage& t = v.trainer();
  const json welcome = t.last("welcome");
  EXPECT_EQ(welcome["view"], VirtualHall::kView);
  EXPECT_NE(welcome["screen"].get<std::string>().find(VirtualHall::kView), std::string::npos);
  for (const std::string& key : {std::string(VirtualHall::kKey), std::string()}) {
    FakePage& wrong = v.screen(key);
    EXPECT_EQ(wrong.last("error")["code"], "badViewKey");
    EXPECT_EQ(wrong.closed, CloseCode::BadKey);
  }
  FakePage& s = v.screen();
  EXPECT_EQ(s.last("welcome")["role"], "screen");
  FakePage& a = v.trainee("青木");
  FakePage& b = v.trainee("馬場");
  const std::size_t inputs = s.all("view").size();
  Input press;
  press.kind = InputKind::KeyDown;
  press.name = "Command11";
  press.key = U'\r';
  for (const json& m :
       {json{{"type", "input"}, {"input", inputJson(press)}}, json{{"type", "start"}},
        json{{"type", "end"}}, json{{"type", "trainer"}, {"key", VirtualHall::kKey}},
        json{{"type", "csv"}}}) {
    v.send(s, m);
    EXPECT_EQ(s.last("error")["code"], "notAllowed") << m.dump();
  }
  EXPECT_EQ(s.all("view").size(), inputs);
  EXPECT_FALSE(v.ended);
  // A lot the room watches: the screen sees the board, who holds the right, and the card.
  v.send(t, {{"type", "names"}, {"shown", true}});
  v.lot(t, true);
  v.click(a);
  EXPECT_EQ(s.last("right")["holder"], "trainee");
  EXPECT_EQ(s.last("right")["name"], "青木");
  v.send(t, {{"type", "names"}, {"shown", false}});
  EXPECT_TRUE(s.last("right")["name"].is_null());
  EXPECT_EQ(s.last("hall")["namesShown"], false);
  v.op(t, "Command9");
  v.advance(11'000);
  const json card = s.last("roomDebrief")["lot"];
  EXPECT_EQ(card["buyer"], "trainee");
  EXPECT_TRUE(card["winner"].is_null());
  EXPECT_GT(s.all("view").size(), inputs);
  // Nobody but the trainer is ever sent the trainer's key.
  for (const FakePage* p : {&s, &a, &b})
    for (const json& m : p->sent)
      EXPECT_EQ(m.dump().find(VirtualHall::kKey), std::string::npos) << m.dump();
}

// A manual lot's guide is blank to the trainees until the trainer sets one, and the trainer's
// board names who bought, as the record does.
TEST(HallCourse, AManualLotsGuideIsBlankUntilSetAndTheTrainersBoardNamesTheBuyer) {
  VirtualHall v;
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  v.lot(t, true);
  EXPECT_EQ(t.shown("meyasugaku")["text"], "0");
  EXPECT_EQ(a.shown("meyasugaku")["text"], "");
  v.click(a);
  v.op(t, "Command9");
  EXPECT_EQ(t.shown("tenmei")["text"], "青木");
  EXPECT_EQ(a.shown("tenmei")["text"], "練習者");
  // With a guide set, the trainees read it.
  v.op(t, "Command23");
  for (const auto& [entry, text] : {std::pair{"Text6", "200"}, std::pair{"Text8", "260"}}) {
    Input typed;
    typed.kind = InputKind::EntryText;
    typed.name = entry;
    typed.text = text;
    v.input(t, typed);
  }
  v.op(t, "Command11");
  EXPECT_EQ(a.shown("meyasugaku")["text"], t.shown("meyasugaku")["text"]);
  EXPECT_NE(a.shown("meyasugaku")["text"], "");
}

TEST(HallCourse, RivalsBidThroughTheTraineesPathAndAreRankedNowhere) {
  TestCourses courses({{"rivals", kAgainstRivals}});
  VirtualHall v({&courses.library, ""});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  v.send(t, {{"type", "rival"}, {"name", "佐々木"}, {"style", "jumpsIn"}});
  for (const auto& [m, code] : std::vector<std::pair<json, const char*>>{
           {{{"type", "rival"}, {"name", "青木"}, {"style", "steady"}}, "nameTaken"},
           {{{"type", "rival"}, {"name", "森"}, {"style", "wild"}}, "noStyle"},
           {{{"type", "rival"}, {"name", " "}, {"style", "steady"}}, "badName"}}) {
    v.send(t, m);
    EXPECT_EQ(t.last("error")["code"], code) << m.dump();
  }
  v.advance(1'000);
  const json listed = t.last("trainees")["trainees"];
  ASSERT_EQ(listed.size(), 4u) << listed.dump();
  EXPECT_EQ(listed[0]["rival"], true);
  EXPECT_EQ(listed[0]["style"], rivalStyleName(RivalStyle::Steady));
  EXPECT_EQ(listed[3]["name"], "佐々木");
  EXPECT_EQ(listed[2]["name"], "青木");
  EXPECT_EQ(listed[2]["rival"], false);

  v.send(t, {{"type", "start"}});
  v.send(t, {{"type", "rival"}, {"name", "森"}, {"style", "steady"}});
  EXPECT_EQ(t.last("error")["code"], "notNow");
  ASSERT_TRUE(runUntil(v, [&] { return t.last("hall")["phase"] == "finished"; }))
      << "the course's end";
  // They bid as people do: the operator's record names them, the trainee reads them as others.
  const auto viewsName = [](const FakePage& p, const char* name) {
    const auto views = p.all("view");
    return std::any_of(views.begin(), views.end(),
                       [name](const json& m) { return m.dump().find(name) != std::string::npos; });
  };
  bool bid = false;
  for (const char* rival : {"山田", "川口", "佐々木"}) {
    bid = bid || viewsName(t, rival);
    EXPECT_FALSE(viewsName(a, rival)) << rival;
  }
  EXPECT_TRUE(bid);
  bool rivalBought = false;
  const json final = t.last("final");
  for (const json& lot : final["lots"]) rivalBought = rivalBought || lot["buyer"] == "rival";
  EXPECT_TRUE(rivalBought) << t.last("final").dump();
  EXPECT_EQ(namesIn(t.last("final")["standings"]), std::vector<std::string>{"青木"});
  EXPECT_EQ(namesIn(t.last("results")["standings"]), std::vector<std::string>{"青木"});
  const json results = t.last("results");
  for (const json& lot : results["lots"]) EXPECT_EQ(lot["name"], "青木");
}

TEST(HallCourse, AJournalPlaysTheRivalsBidsAgain) {
  TestCourses courses({{"rivals", kAgainstRivals}});
  const auto journal = courses.path / "journal.tsv";
  VirtualHall v({&courses.library, journal.string()});
  FakePage& t = v.trainer();
  FakePage& a = v.trainee("青木");
  v.send(t, {{"type", "rival"}, {"name", "佐々木"}, {"style", "cautious"}});
  v.send(t, {{"type", "start"}});
  // The trainee bids a little, pauses the course with the trainer, and goes on.
  ASSERT_TRUE(runUntil(v, [&] { return t.last("hall")["waiting"] == false; }));
  v.advance(1'500);
  v.click(a);
  v.send(t, {{"type", "pause"}});
  v.advance(60'000);
  v.send(t, {{"type", "resume"}});
  ASSERT_TRUE(runUntil(v, [&] { return t.last("hall")["phase"] == "finished"; }));

  std::ifstream in(journal);
  const Replayed replayed = replayJournal(in);
  ASSERT_TRUE(replayed.hall);
  const HallSession& hall = v.hall().session();
  ASSERT_EQ(hall.roomLots().size(), 3u);
  EXPECT_EQ(replayed.hall->phase(), HallSession::Phase::Finished);
  EXPECT_EQ(replayed.hall->roomLots(), hall.roomLots());
  EXPECT_EQ(replayed.hall->resultsOf(3)->lots(), hall.resultsOf(3)->lots());
  EXPECT_EQ(replayed.hall->form().recordLines, hall.form().recordLines);
}

TEST(HallCourse, AnUploadedCourseIsReadWholeOrAnsweredWithEveryFaultsPlace) {
  TestCourses courses({{"two", kTwoLots}});
  VirtualHall v({&courses.library, ""});
  FakePage& t = v.trainer();
  const std::string settings = R"("settings": {"speed": 0.05, "drill": "自由", "lots": 3})";
  struct Case {
    std::string text;
    std::vector<std::string> places;
  };
  const Case cases[] = {
      {"{\"level\": 1, " + settings + "}", {"name"}},
      {R"({"name": "x", "level": 1, "settings": {"speed": 0.05, "drill": "競争", "lots": 2}})",
       {"settings.drill"}},
      {R"({"name": "x", "level": 1, )" + settings + R"(, "lots": [{"start": 300.25}]})",
       {"lots[0].start"}},
      {"{\n  \"name\": \"x\",,\n}", {"2行 15列"}},
  };
  for (const Case& c : cases) {
    v.send(t, {{"type", "upload"}, {"text", c.text}});
    const json answer = t.last("uploaded");
    EXPECT_TRUE(answer["course"].is_null()) << c.text;
    std::vector<std::string> places;
    for (const json& f : answer["faults"]) {
      places.push_back(f["place"]);
      EXPECT_FALSE(f["what"].get<std::string>().empty());
    }
    EXPECT_EQ(places, c.places) << c.text;
  }
  EXPECT_EQ(t.last("courses")["courses"].size(), 1u);
  v.send(t, {{"type", "upload"}, {"text", std::string(kCourseBytes + 1, ' ')}});
  EXPECT_EQ(t.last("error")["code"], "tooLarge");

  v.send(t,
         {{"type", "upload"}, {"text", R"({"name": "持ち込み", "level": 3, )" + settings + "}"}});
  EXPECT_EQ(t.last("uploaded")["course"], "upload-1");
  EXPECT_TRUE(t.last("uploaded")["faults"].empty());
  const json offered = t.last("courses")["courses"];
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[1]["uploaded"], true);
  EXPECT_EQ(t.last("courses")["chosen"], "two");
  v.send(t, {{"type", "course"}, {"id", "upload-1"}});
  EXPECT_EQ(t.last("courses")["chosen"], "upload-1");
  EXPECT_EQ(t.last("hall")["course"], "持ち込み");
  EXPECT_EQ(t.last("hall")["lots"], 3);
  // A title the trainer writes stays when the course changes.
  v.send(t, {{"type", "title"}, {"title", "朝の練習"}});
  v.send(t, {{"type", "course"}, {"id", "two"}});
  EXPECT_EQ(t.last("hall")["title"], "朝の練習");
  for (const std::string& title :
       {std::string(), std::string(kTitleCharacters + 1, 'x'), std::string("a\u200Bb")}) {
    v.send(t, {{"type", "title"}, {"title", title}});
    EXPECT_EQ(t.last("error")["code"], "badTitle") << title;
  }
  v.send(t, {{"type", "course"}, {"id", "none"}});
  EXPECT_EQ(t.last("error")["code"], "noCourse");
  // A hall takes so many uploads, no more.
  for (int n = 2; n <= Hall::kMostUploads; ++n)
    v.send(t, {{"type", "upload"}, {"text", R"({"name": "x", "level": 1, )" + settings + "}"}});
  EXPECT_EQ(t.last("courses")["courses"].size(), 1u + Hall::kMostUploads);
  v.send(t, {{"type", "upload"}, {"text", R"({"name": "x", "level": 1, )" + settings + "}"}});
  EXPECT_EQ(t.last("error")["code"], "tooLarge");
}

}  // namespace
}  // namespace kobaru
