// SPDX-License-Identifier: MIT
// The halls' results kept in the database: they outlive the server, and its trainer downloads them
// later. (The store's own cases, and the files of older programs, are results_store_test.cpp's.)
#include <gtest/gtest.h>

#include <optional>

#include "support/hall_server.h"
#include "support/postgres_cluster.h"
#include "support/test_store.h"

namespace kobaru {
namespace {

using nlohmann::json;

std::vector<std::string> csvLines(const std::string& csv) {
  std::vector<std::string> lines;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// On an SQLite file, and on a PostgreSQL server of the test's own.
class HallResults : public testing::TestWithParam<StoreKind> {
 protected:
  HallResults() {
    if (GetParam() == StoreKind::Postgres) {
      cluster.emplace();
      data = cluster->address();
    } else {
      data = (site.path / "data" / "hall.sqlite").string();
    }
  }
  TestSite site;
  std::optional<PostgresCluster> cluster;
  std::string data;
};

TEST_P(HallResults, EveryEndedLotOutlivesTheServerAndDownloadsLater) {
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

INSTANTIATE_TEST_SUITE_P(OnEachDatabase, HallResults,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres), storeKindName);

}  // namespace
}  // namespace kobaru
