// SPDX-License-Identifier: MIT
// What the hall says is so: a trainee's lot is in every list whatever their connection did, an
// input made too long ago does not count and its page is told, a page that answers nothing is
// taken for lost while one that answers is kept, and the results leave out the lot under way.
#include <gtest/gtest.h>

#include <thread>

#include "presentation/results_text.h"
#include "presentation/twips.h"
#include "support/hall_server.h"

namespace kobaru {
namespace {

using nlohmann::json;

struct HallTruth : ::testing::Test {
  TestSite site;
  TestHallServer server{site.path};
};

const json* traineeNamed(TestPage& trainer, const std::string& name) {
  for (const json& t : trainer.messages["trainees"]["trainees"])
    if (t["name"] == name) return &t;
  return nullptr;
}

// The CSV's lines after its heading, each a trainee's name and the lot's outcome.
std::vector<std::string> csvLots(TestPage& trainer) {
  trainer.send({{"type", "csv"}});
  const std::string text = trainer.next("csv")["text"];
  std::vector<std::string> lots;
  std::size_t from = text.find('\n');
  while (from != std::string::npos && from + 1 < text.size()) {
    const std::size_t to = text.find('\n', from + 1);
    const std::string line = text.substr(from + 1, to - from - 1);
    // The name, after the hall's title and date.
    const std::size_t name = line.find(',', line.find(',') + 1) + 1;
    const std::size_t comma = line.find(',', name);
    for (const char* outcome :
         {"自分落札（会場が確認）", "自分落札", "他人落札", "未了（練習終了）"})
      if (line.find(std::string(",") + outcome + ",") != std::string::npos) {
        lots.push_back(line.substr(name, comma - name) + " " + outcome);
        break;
      }
    from = to;
  }
  return lots;
}

void confirm(TestPage& p) {
  Input in;
  in.kind = InputKind::KeyDown;
  in.name = "Command14";
  in.key = U'\r';
  p.input(in);
}

TEST_F(HallTruth, ALotJoinedMidwayOrWonWhileAwayIsInEveryList) {
  auto t = trainerOf(server);
  auto a = traineeOf(server, "青木");
  soldOut(*t, {a.get()});
  click(*a);
  a->until("青木's bid", [](TestPage& q) { return newestHas(q, "YOU"); });
  // The lot under way is no result yet.
  EXPECT_TRUE(csvLots(*t).empty());

  // 千葉 comes in the middle of the lot, takes it one position up and wins it.
  auto c = traineeOf(server, "千葉");
  click(*c);
  c->until("千葉's bid", [](TestPage& q) { return newestHas(q, "YOU"); });
  op(*t, "Command9");
  c->until("千葉's award", [](TestPage& q) { return newestHas(q, "自分落札"); });
  confirm(*c);
  c->settle();

  // Three more lots, each won by 青木 while away: their connection cut while holding the bid
  // button (letting go takes the right), after the sell-out holding the right, and in the
  // countdown awaiting their 確認.
  enum class Cut { InAHold, AfterTheSellOut, InTheCountdown };
  const std::string seat = a->messages["welcome"]["seat"];
  const auto away = [&t] {
    t->until("青木 away", [](TestPage& q) {
      const json* who = traineeNamed(q, "青木");
      return who && (*who)["connected"] == false;
    });
  };
  for (Cut cut : {Cut::InAHold, Cut::AfterTheSellOut, Cut::InTheCountdown}) {
    SCOPED_TRACE(static_cast<int>(cut));
    soldOut(*t, {}, cut != Cut::InAHold);
    for (TestPage* p : {a.get(), c.get()})
      p->until("the lot set up", [cut](TestPage& q) {
        return newestHas(q, cut == Cut::InAHold ? "停止" : "うりきり") &&
               q.record().find("落札") == std::string::npos;
      });
    if (cut == Cut::InAHold) {
      holdThenCut(*a);
      away();
      op(*t, "Command8");
      op(*t, "Command9");
    } else {
      click(*a);
      a->until("青木's bid", [](TestPage& q) { return newestHas(q, "YOU"); });
      if (cut == Cut::AfterTheSellOut) {
        a->drop();
        away();
        op(*t, "Command9");
      } else {
        op(*t, "Command9");
        a->until("青木's award", [](TestPage& q) { return newestHas(q, "自分落札"); });
        a->drop();
        away();
      }
    }
    c->until("the award to another", [](TestPage& q) { return newestHas(q, "他人落札"); });
    a = backInto(server, seat);
    const json theirs = a->next("results")["results"]["rows"][0];
    const json& heads = a->messages["welcome"]["resultsWindow"]["headings"];
    const auto result = std::find(heads.begin(), heads.end(), "結果") - heads.begin();
    EXPECT_EQ(theirs[result], "自分落札（会場が確認）") << theirs;
  }

  // Every list agrees: the trainees, the standings, the lots and the CSV.
  t->until("the lists", [](TestPage& q) {
    const json* aoki = traineeNamed(q, "青木");
    const json* chiba = traineeNamed(q, "千葉");
    const json& standings = q.messages["results"]["standings"];
    return aoki && chiba && (*aoki)["won"] == 3 && (*chiba)["won"] == 1 && (*chiba)["bids"] == 1 &&
           q.messages["results"]["lots"].size() == 8 && standings.size() == 2 &&
           standings[0]["name"] == "青木" && standings[0]["won"] == 3 && standings[1]["won"] == 1;
  });
  std::vector<std::string> expected = {"青木 他人落札", "千葉 自分落札"};
  for (int lot = 0; lot < 3; ++lot)
    expected.insert(expected.end(), {"青木 自分落札（会場が確認）", "千葉 他人落札"});
  EXPECT_EQ(csvLots(*t), expected);
}

TEST_F(HallTruth, AnInputMadeTooLongAgoIsRefusedAndThePageTold) {
  auto t = trainerOf(server);
  auto a = traineeOf(server, "青木");
  // The server listens on the loopback: the trainer is told the join address opens here alone.
  EXPECT_EQ(t->messages["welcome"]["localOnly"], true);
  soldOut(*t, {a.get()});
  const auto hallNow = [&a] {
    a->send({{"type", "ping"}, {"t", 1}});
    return a->next("pong")["now"].get<std::int64_t>();
  };
  const auto input = [&a](InputKind kind, std::int64_t at) {
    Input in;
    in.kind = kind;
    in.name = "Command12";
    in.pointer = 1;
    a->send({{"type", "input"}, {"input", inputJson(in)}, {"at", at}});
  };
  const std::string before = a->record();
  const std::int64_t late = hallNow() - HallSession::kFreshFor - 500;
  input(InputKind::ButtonDown, late);
  EXPECT_GE(a->next("stale")["delay"].get<std::int64_t>(), HallSession::kFreshFor + 500);
  input(InputKind::ButtonUp, hallNow());
  a->settle();
  EXPECT_EQ(a->record(), before);
  // Made now, a click counts.
  input(InputKind::ButtonDown, hallNow());
  input(InputKind::ButtonUp, hallNow());
  a->until("the bid", [](TestPage& q) { return newestHas(q, "YOU"); });
  EXPECT_EQ(a->messages.count("stale"), 1u);
}

// A trainee's page draws no chart of its own: the hall draws it at the size the page has.
TEST_F(HallTruth, TheResultsChartIsDrawnAtTheSizeThePageAsks) {
  auto t = trainerOf(server);
  auto a = traineeOf(server, "青木");
  EXPECT_EQ(a->messages["welcome"]["resultsWindow"]["headings"].size(), lotHeadings().size());
  EXPECT_EQ(a->messages["welcome"]["layout"]["twipsPerPixel"], kTwipsPerPixel);
  struct Asked {
    json width, height;
    std::string answer;
  };
  const Asked asked[] = {{400, 200, "chart"},
                         {-5, 1e300, "chart"},
                         {"400", 200, "badMessage"},
                         {400, nullptr, "badMessage"}};
  for (const Asked& q : asked) {
    json m = {{"type", "chart"}, {"width", q.width}};
    if (!q.height.is_null()) m["height"] = q.height;
    a->send(m);
    if (q.answer == "chart") {
      const json chart = a->next("chart")["chart"];
      // Nothing won against a guide yet: the chart says so.
      EXPECT_TRUE(std::any_of(chart["texts"].begin(), chart["texts"].end(), [](const json& x) {
        return x["kind"] == "noLots";
      })) << chart;
      EXPECT_TRUE(chart["bars"].empty());
    } else {
      EXPECT_EQ(a->next("error")["code"], q.answer) << m;
    }
  }
  t->send({{"type", "chart"}, {"width", 400}, {"height", 200}});
  EXPECT_EQ(t->next("error")["code"], "notAllowed");
}

TEST(HallLost, APageThatAnswersNothingIsTakenForLostAndOneThatAnswersIsKept) {
  TestSite site;
  TestHallServer server(site.path, "", {},
                        [](ServerOptions& o) { o.lostAfter = std::chrono::milliseconds(1500); });
  auto t = trainerOf(server);
  auto quiet = traineeOf(server, "青木");  // hears nothing from now on, as a stalled network
  auto awake = traineeOf(server, "馬場");
  // The others keep talking, as a page pings; the quiet one's seat is left as by a drop.
  bool lost = false;
  for (int i = 0; i < 50 && !lost; ++i) {
    awake->settle();
    t->settle();
    const json* aoki = traineeNamed(*t, "青木");
    lost = aoki && (*aoki)["connected"] == false;
    if (!lost) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_TRUE(lost) << "waited 5 s at least for 青木's page to be taken for lost";
  const json* baba = traineeNamed(*t, "馬場");
  ASSERT_NE(baba, nullptr);
  EXPECT_EQ((*baba)["connected"], true);
  EXPECT_TRUE(quiet->closed());
}

}  // namespace
}  // namespace kobaru
