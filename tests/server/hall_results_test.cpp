// SPDX-License-Identifier: MIT
// The halls' results kept on disk: they outlive the server, and a file that cannot keep them stops
// it before it serves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "hall/hall_csv.h"
#include "server/results_store.h"
#include "support/hall_server.h"

namespace kobaru {
namespace {

using nlohmann::json;

std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lots' headings before a hall kept its own.
const std::vector<std::string> kFirstHeadings = {"出品番号",
                                                 "モード",
                                                 "スタート（万円）",
                                                 "目安（万円）",
                                                 "応札回数",
                                                 "初回応札（万円）",
                                                 "初回応札（秒）",
                                                 "うりきり時の権利",
                                                 "結果",
                                                 "再競",
                                                 "最終価格（万円）",
                                                 "目安との差（万円）",
                                                 "目安との差（%）",
                                                 "スタートからの反応（秒）",
                                                 "停止からの反応（秒）",
                                                 "権利を取り返すまで（秒）"};

// A file as another program wrote it.
void writeFile(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

TEST(HallResults, EveryEndedLotOutlivesTheServerAndDownloadsLater) {
  TestSite site;
  const auto data = site.path / "data" / "hall.sqlite";
  std::string earlier;
  {
    TestHallServer server(site.path, "", data);
    earlier = server.hall;
    auto t = trainerOf(server);
    auto a = traineeOf(server, "青木");
    auto b = traineeOf(server, "馬場");
    playLot(*t, *a, *b);
    // The next lot's preparation ends nothing new; the awarded lot is kept already.
    t->settle();
  }
  TestHallServer server(site.path, "", data);
  auto t = trainerOf(server);
  const json halls = t->next("halls")["halls"];
  ASSERT_EQ(halls.size(), 2u) << halls.dump();
  EXPECT_EQ(halls[0]["hall"], server.hall);
  EXPECT_EQ(halls[0]["current"], true);
  EXPECT_EQ(halls[1]["hall"], earlier);
  // One lot of two trainees, of a hall named by the day it opened.
  EXPECT_EQ(halls[1]["lots"], 1);
  EXPECT_EQ(halls[1]["trainees"], 2);
  EXPECT_TRUE(halls[1]["course"].is_null());
  const std::string day = halls[1]["opened"].get<std::string>().substr(0, 10);
  EXPECT_EQ(halls[1]["title"], "練習会場 " + day);
  t->send({{"type", "csv"}, {"hall", earlier}});
  const json csv = t->next("csv");
  EXPECT_EQ(csv["hall"], earlier);
  EXPECT_EQ(csv["file"], "練習会場 " + day + ".csv");
  const auto lines = csvLines(csv["text"]);
  ASSERT_EQ(lines.size(), 3u) << csv["text"];
  EXPECT_EQ(lines[0].rfind("会場,日付,名前,", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("練習会場 " + day + "," + day + ",青木,", 0), 0u) << lines[1];
  EXPECT_NE(lines[2].find("自分落札"), std::string::npos) << lines[2];
  t->send({{"type", "csv"}, {"hall", std::string(32, 'f')}});
  EXPECT_EQ(t->next("error")["code"], "noHall");
  // The trainer names this hall: its list and its file say so.
  t->send({{"type", "title"}, {"title", "朝の練習/2組"}});
  EXPECT_EQ(t->next("halls")["halls"][0]["title"], "朝の練習/2組");
  t->send({{"type", "csv"}});
  const json named = t->next("csv");
  EXPECT_EQ(named["file"],
            "朝の練習_2組_" + halls[0]["opened"].get<std::string>().substr(0, 10) + ".csv");
}

TEST(HallResults, AFileThatCannotKeepThemIsRefusedWithWhy) {
  TestSite site;
  std::ofstream(site.path / "plain") << "a file, not a folder\n";
  const auto newer = site.path / "newer.sqlite";
  writeFile(newer, "PRAGMA user_version=99");
  std::ofstream(site.path / "garbage.sqlite") << std::string(4096, 'x');
  struct Case {
    std::filesystem::path file;
    const char* said;
  };
  const Case cases[] = {
      {site.path / "plain" / "hall.sqlite", "cannot open"},
      {site.path, "cannot open"},
      {newer, "newer Kobaru"},
      {site.path / "garbage.sqlite", "not a database"},
  };
  for (const Case& c : cases) {
    try {
      ResultsStore store(c.file);
      ADD_FAILURE() << c.file << " opened";
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
  // A file of the first schema is brought up to this program's, its halls the server's own.
  const auto older = site.path / "older.sqlite";
  writeFile(older,
            "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL);"
            "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT"
            " NULL, bidder INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL,"
            " PRIMARY KEY (hall, seq));"
            "INSERT INTO halls VALUES ('h1', '2026-12-01T09:00:00Z');"
            "INSERT INTO lots VALUES ('h1', 1, 1, '青木', '[\"1001\"]');"
            "PRAGMA user_version=1;");
  ResultsStore again(older);
  EXPECT_TRUE(again.available());
  const auto kept = again.halls("");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].id, "h1");
  EXPECT_EQ(kept[0].lots, 1);
  // It had no titles or courses: its list names it by its day.
  EXPECT_EQ(kept[0].title, "");
  EXPECT_FALSE(kept[0].course);
  EXPECT_EQ(kept[0].trainees, 1);
  ASSERT_EQ(again.lotsOf("h1").size(), 1u);
  EXPECT_EQ(std::get<std::vector<std::string>>(again.lotsOf("h1")[0].lot),
            std::vector<std::string>{"1001"});
  // Its lots were written under the headings of their time.
  EXPECT_EQ(again.headingsOf("h1"), kFirstHeadings);
  EXPECT_TRUE(again.openHall("h2", "h2", {"出品番号"}));
  EXPECT_EQ(again.halls("").size(), 1u);
  EXPECT_EQ(again.halls("h2").size(), 1u);
  EXPECT_EQ(again.headingsOf("h2"), std::vector<std::string>{"出品番号"});
}

// A lot is kept as its fields and read back as it was, beside the lots of a file of the second
// schema kept as their cells; each hall keeps the headings it was opened with.
TEST(HallResults, LotsAreKeptAsTheirFieldsBesideTheCellsOfAnOlderFile) {
  TestSite site;
  const auto file = site.path / "second.sqlite";
  writeFile(file,
            "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL, line TEXT NOT"
            " NULL DEFAULT '');"
            "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT"
            " NULL, bidder INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL,"
            " PRIMARY KEY (hall, seq));"
            "INSERT INTO halls VALUES ('h1', '2026-12-01T09:00:00Z', 'h1');"
            "INSERT INTO lots VALUES ('h1', 1, 2, '馬場', '[\"1001\",\"手動\"]');"
            "PRAGMA user_version=2;");
  LotResult full;
  full.lot = 1002;
  full.automatic = true;
  full.startPrice = 300;
  full.guide = 35.5;
  full.startedAt = 123'456'789'012;
  full.bids = 4;
  full.firstBidPrice = 306;
  full.firstBidAfterMs = 1'250;
  full.rightAtSellOut = RightAtSellOut::Other;
  full.outcome = Outcome::CutOffToTrainee;
  full.confirmedByHall = true;
  full.reauctions = 2;
  full.finalPrice = 354;
  full.startReactionMs = 410;
  full.stopReactionsMs = {300, 2'000'000'000};
  full.retakeReactionsMs = {90};
  full.terms = {Drill::Appraisal, 41.2, 39.5, 39.5};
  full.othersHighest = 351;
  LotResult bare;  // nothing optional set, nothing listed
  bare.lot = 1003;
  {
    ResultsStore store(file);
    EXPECT_TRUE(store.lots("h1", {{1, "青木", full}}));
    EXPECT_TRUE(store.openHall("h2", "h1", currentLotHeadings()));
    EXPECT_TRUE(store.lots("h2", {{1, "青木", bare}, {2, "馬場", full}}));
  }
  ResultsStore store(file);
  const auto h1 = store.lotsOf("h1");
  ASSERT_EQ(h1.size(), 2u);
  EXPECT_EQ(h1[0].name, "馬場");
  EXPECT_EQ(std::get<std::vector<std::string>>(h1[0].lot),
            (std::vector<std::string>{"1001", "手動"}));
  EXPECT_EQ(std::get<LotResult>(h1[1].lot), full);
  const auto h2 = store.lotsOf("h2");
  ASSERT_EQ(h2.size(), 2u);
  EXPECT_EQ(h2[0].bidder, 1);
  EXPECT_EQ(std::get<LotResult>(h2[0].lot), bare);
  EXPECT_EQ(std::get<LotResult>(h2[1].lot), full);
  EXPECT_EQ(store.headingsOf("h1"), kFirstHeadings);
  EXPECT_EQ(store.headingsOf("h2"), currentLotHeadings());
  EXPECT_EQ(store.halls("h1").size(), 2u);
}

}  // namespace
}  // namespace kobaru
