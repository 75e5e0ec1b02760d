// SPDX-License-Identifier: MIT
// The store of the halls' results, the classes and their trainees, on both databases it keeps
// them in: an SQLite file, and a PostgreSQL server of the test's own. The same cases run on each;
// the files of older programs, brought up to this one's schema, are SQLite's alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <optional>
#include <thread>

#include "hall/hall_csv.h"
#include "server/results_store.h"
#include "store/database.h"
#include "support/postgres_cluster.h"

namespace kobaru {
namespace {

enum class Kind { SQLite, PostgreSQL };

// A folder of the test's own, removed with it.
struct TempFolder {
  TempFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "kobaru-store-XXXXXX").string();
    if (!mkdtemp(name.data())) throw std::runtime_error("no temporary folder");
    path = name;
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// A file as another program wrote it.
void writeFile(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << error;
  sqlite3_free(error);
  sqlite3_close(db);
}

// A lot with every field set, numbers that a float of single precision or a printing of fewer
// digits would change, and a time past 32 bits.
LotResult fullLot(int number) {
  LotResult r;
  r.lot = number;
  r.automatic = true;
  r.startPrice = 300;
  r.guide = 35.5;
  r.startedAt = 123'456'789'012 + number;
  r.bids = 4;
  r.firstBidPrice = 306;
  r.firstBidAfterMs = 1'250;
  r.rightAtSellOut = RightAtSellOut::Other;
  r.outcome = Outcome::CutOffToTrainee;
  r.confirmedByHall = true;
  r.reauctions = 2;
  r.finalPrice = 354.1;
  r.startReactionMs = 410;
  r.stopReactionsMs = {300, 2'000'000'000};
  r.retakeReactionsMs = {90};
  r.terms = {Drill::Appraisal, 41.2, 0.1 + 0.2, 39.5};
  r.othersHighest = 351;
  return r;
}

// A lot bought at `price` (thousands of yen) under a limit.
LotResult boughtLot(int number, double price) {
  LotResult r;
  r.lot = number;
  r.startPrice = 200;
  r.guide = 30;
  r.startedAt = 1'000 * number;
  r.outcome = Outcome::WonByTrainee;
  r.finalPrice = price;
  r.terms = {Drill::Order, 32.5, 31, std::nullopt};
  return r;
}

std::vector<LotResult> lotsIn(const std::vector<ResultsStore::StoredLot>& stored) {
  std::vector<LotResult> all;
  for (const auto& s : stored) all.push_back(std::get<LotResult>(s.lot));
  return all;
}

// The same cases on an SQLite file and on a PostgreSQL server of the test's own.
class Store : public testing::TestWithParam<Kind> {
 protected:
  Store() {
    if (GetParam() == Kind::PostgreSQL) {
      cluster.emplace();
      data = cluster->address();
    } else {
      data = (folder.path / "hall.sqlite").string();
    }
  }
  ~Store() override { back(); }

  // The database stops answering: the server stops, or another program holds the file's write
  // lock past the store's wait for it (an SQLite file can still be read meanwhile).
  void away() {
    if (cluster) {
      cluster->stop();
      stopped = true;
    } else {
      ASSERT_EQ(sqlite3_open(data.c_str(), &holder), SQLITE_OK);
      ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
  }
  void back() {
    if (stopped) {
      cluster->start();
      stopped = false;
    } else if (holder) {
      sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(holder);
      holder = nullptr;
    }
  }
  // How many rows of the database's `table` hold `value` in `column`.
  std::int64_t rowsWith(const std::string& table, const std::string& column,
                        const std::string& value) {
    const auto db = openDatabase(data);
    const auto rows =
        db->query("SELECT COUNT(*) FROM " + table + " WHERE " + column + " = $1", {value});
    return std::get<std::int64_t>(rows.at(0).at(0));
  }

  TempFolder folder;
  std::optional<PostgresCluster> cluster;
  std::string data;
  sqlite3* holder = nullptr;
  bool stopped = false;
};

INSTANTIATE_TEST_SUITE_P(, Store, testing::Values(Kind::SQLite, Kind::PostgreSQL),
                         [](const testing::TestParamInfo<Kind>& kind) {
                           return kind.param == Kind::SQLite ? "SQLite" : "PostgreSQL";
                         });

TEST_P(Store, ValuesComeBackAsTheyWent) {
  const auto db = openDatabase(data);
  db->exec("CREATE TABLE kinds (i BIGINT, d DOUBLE PRECISION, s TEXT)");
  const std::vector<SqlRow> rows = {
      {std::int64_t{-9'223'372'036'854'775'807 - 1}, 0.1 + 0.2, std::string("青木 'a' \"b\" \\ ;")},
      {std::int64_t{0}, 1e-300, std::string()},
      {std::int64_t{1}, -2.5e300, std::monostate{}},
      {std::int64_t{9'223'372'036'854'775'807}, std::numeric_limits<double>::infinity(),
       std::string("改行\nと\tタブ")},
      {std::int64_t{2}, std::monostate{}, std::string("0")},
  };
  for (const SqlRow& row : rows) db->query("INSERT INTO kinds (i, d, s) VALUES ($1, $2, $3)", row);
  const auto read = db->query("SELECT i, d, s FROM kinds ORDER BY i", {});
  std::vector<SqlRow> sorted = rows;
  std::sort(sorted.begin(), sorted.end(), [](const SqlRow& a, const SqlRow& b) {
    return std::get<std::int64_t>(a[0]) < std::get<std::int64_t>(b[0]);
  });
  EXPECT_EQ(read, sorted);
  // Parameters in any order, one used twice, and "$1" in a text that is no parameter.
  EXPECT_EQ(db->query("SELECT CAST($2 AS TEXT), CAST($1 AS BIGINT), CAST($2 AS TEXT), '$1'",
                      {std::int64_t{7}, std::string("青")}),
            (std::vector<SqlRow>{
                {std::string("青"), std::int64_t{7}, std::string("青"), std::string("$1")}}));
  // A statement the database refuses says why and leaves the connection as it was.
  try {
    db->query("INSERT INTO nothing_here VALUES ($1)", {std::int64_t{1}});
    ADD_FAILURE() << "a table that is not there took a row";
  } catch (const DatabaseError& e) {
    EXPECT_FALSE(e.gone);
    EXPECT_NE(std::string(e.what()).find("nothing_here"), std::string::npos) << e.what();
  }
  EXPECT_EQ(db->query("SELECT COUNT(*) FROM kinds", {}), (std::vector<SqlRow>{{std::int64_t{5}}}));
}

TEST_P(Store, AClassHasItsRosterEachTraineeAPersonalCode) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k1");
  const auto other = store.createClass("火曜クラス", "k2");
  EXPECT_EQ(c.id.size(), 32u);
  EXPECT_NE(c.id, other.id);
  EXPECT_EQ(c.name, "月曜クラス");
  const auto found = store.classFor(c.id, "k1");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "月曜クラス");
  EXPECT_EQ(found->created, c.created);
  EXPECT_FALSE(store.classFor(c.id, "k2"));
  EXPECT_FALSE(store.classFor(other.id, "k1"));
  EXPECT_FALSE(store.classFor(std::string(32, 'f'), "k1"));

  const auto aoki = store.addTrainee(c.id, "青木");
  const auto baba = store.addTrainee(c.id, "馬場");
  const auto chiba = store.addTrainee(other.id, "千葉");
  for (const auto& t : {aoki, baba, chiba}) {
    EXPECT_EQ(t.id.size(), 32u);
    EXPECT_EQ(t.code.size(), 32u);
    EXPECT_EQ(t.code.find_first_not_of("0123456789abcdef"), std::string::npos) << t.code;
  }
  EXPECT_NE(aoki.code, baba.code);
  EXPECT_NE(aoki.id, aoki.code);
  const auto roster = store.roster(c.id);
  ASSERT_EQ(roster.size(), 2u);
  EXPECT_EQ(roster[0].name, "青木");
  EXPECT_EQ(roster[0].code, aoki.code);
  EXPECT_EQ(roster[1].name, "馬場");
  EXPECT_EQ(store.roster(other.id).size(), 1u);
  EXPECT_TRUE(store.roster(std::string(32, 'f')).empty());

  const auto byCode = store.traineeByCode(baba.code);
  ASSERT_TRUE(byCode);
  EXPECT_EQ(byCode->first.id, c.id);
  EXPECT_EQ(byCode->first.name, "月曜クラス");
  EXPECT_EQ(byCode->second.id, baba.id);
  EXPECT_EQ(byCode->second.name, "馬場");
  EXPECT_EQ(store.traineeByCode(chiba.code)->first.id, other.id);
  for (const std::string& nobody : {std::string(32, '0'), baba.id, std::string(), c.id})
    EXPECT_FALSE(store.traineeByCode(nobody)) << nobody;
  // A class's key is kept as its hash alone.
  EXPECT_EQ(rowsWith("classes", "key_hash", "k1"), 0);
}

TEST_P(Store, AClassReadsItsHallsNewestFirstAndTheOneStillOpen) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k");
  const auto other = store.createClass("火曜クラス", "k");
  EXPECT_FALSE(store.openHallOf(c.id));
  ASSERT_TRUE(store.openHall("h1", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.openHall("h2", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.openHall("x1", other.id, currentLotHeadings(), other.id));
  ASSERT_TRUE(store.openHall("own", "", currentLotHeadings()));
  ASSERT_TRUE(store.describe("h1", "朝の練習", "標準コース"));
  ASSERT_TRUE(store.lots("h1", {{1, "青木", boughtLot(1, 300)}, {2, "馬場", boughtLot(1, 300)}}));
  const auto halls = store.classHalls(c.id);
  ASSERT_EQ(halls.size(), 2u);
  EXPECT_EQ(halls[0].id, "h2");
  EXPECT_EQ(halls[1].id, "h1");
  EXPECT_EQ(halls[1].title, "朝の練習");
  EXPECT_EQ(halls[1].course, "標準コース");
  EXPECT_EQ(halls[1].lots, 1);
  EXPECT_EQ(halls[1].trainees, 2);
  EXPECT_EQ(halls[0].lots, 0);
  EXPECT_FALSE(halls[0].ended);
  EXPECT_EQ(store.openHallOf(c.id), "h2");
  ASSERT_TRUE(store.endHall("h2"));
  EXPECT_EQ(store.openHallOf(c.id), "h1");
  ASSERT_TRUE(store.endHall("h1"));
  EXPECT_FALSE(store.openHallOf(c.id));
  // Ended, they are still the class's halls.
  const auto ended = store.classHalls(c.id);
  ASSERT_EQ(ended.size(), 2u);
  EXPECT_TRUE(ended[0].ended);
  EXPECT_TRUE(ended[1].ended);
  EXPECT_FALSE(store.classHalls(other.id).at(0).ended);
  EXPECT_EQ(store.openHallOf(other.id), "x1");
  EXPECT_EQ(store.halls("").size(), 1u);
  // Opening a hall already kept keeps the one there.
  EXPECT_TRUE(store.openHall("h1", c.id, {"出品番号"}, c.id));
  EXPECT_EQ(store.headingsOf("h1"), currentLotHeadings());
}

TEST_P(Store, ATraineeWhoPlaysTwoHallsWithTheirCodeHasOneHistory) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k");
  const auto aoki = store.addTrainee(c.id, "青木");
  const auto baba = store.addTrainee(c.id, "馬場");
  ASSERT_TRUE(store.openHall("week1", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.lots("week1", {{1, "青木", fullLot(1), aoki.id},
                                   {2, "馬場", boughtLot(1, 310), baba.id},
                                   {3, "名なし", boughtLot(1, 320)}}));
  ASSERT_TRUE(store.lots("week1", {{1, "青木", boughtLot(2, 305), aoki.id}}));
  ASSERT_TRUE(store.endHall("week1"));
  // Next week, in another seat of another hall.
  ASSERT_TRUE(store.openHall("week2", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.lots(
      "week2", {{4, "名なし", boughtLot(1, 300)}, {5, "青木", boughtLot(1, 299.9), aoki.id}}));
  const auto history = store.traineeLots(aoki.id);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].hall.id, "week1");
  EXPECT_EQ(history[0].lots, (std::vector<LotResult>{fullLot(1), boughtLot(2, 305)}));
  EXPECT_EQ(history[0].hall.lots, 2);
  EXPECT_EQ(history[1].hall.id, "week2");
  EXPECT_EQ(history[1].lots, (std::vector<LotResult>{boughtLot(1, 299.9)}));
  EXPECT_EQ(store.traineeLots(baba.id).size(), 1u);
  EXPECT_TRUE(store.traineeLots(std::string(32, '0')).empty());
  // The hall's own lots say whose each is, and whose none.
  const auto week1 = store.lotsOf("week1");
  ASSERT_EQ(week1.size(), 4u);
  EXPECT_EQ(week1[0].trainee, aoki.id);
  EXPECT_EQ(week1[2].trainee, std::nullopt);
  EXPECT_EQ(week1[2].name, "名なし");
  EXPECT_EQ(std::get<LotResult>(week1[0].lot), fullLot(1));
}

TEST_P(Store, AClaimMakesTheLotsOfTheirSeatTheTrainees) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k");
  ASSERT_TRUE(store.openHall("h", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.lots("h", {{3, "青木", boughtLot(1, 300)}, {4, "馬場", boughtLot(1, 300)}}));
  ASSERT_TRUE(store.lots("h", {{3, "青木", boughtLot(2, 301)}}));
  // They take a code in the middle of the hall: their lots so far are theirs, and the next too.
  const auto aoki = store.addTrainee(c.id, "青木");
  ASSERT_TRUE(store.claim("h", 3, aoki.id));
  ASSERT_TRUE(store.lots("h", {{3, "青木", boughtLot(3, 302), aoki.id}}));
  const auto history = store.traineeLots(aoki.id);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].lots,
            (std::vector<LotResult>{boughtLot(1, 300), boughtLot(2, 301), boughtLot(3, 302)}));
  EXPECT_EQ(store.lotsOf("h")[1].trainee, std::nullopt);
}

TEST_P(Store, DeletingATraineeLeavesNothingOfThem) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k");
  const auto other = store.createClass("火曜クラス", "k");
  const auto aoki = store.addTrainee(c.id, "青木");
  const auto baba = store.addTrainee(c.id, "馬場");
  for (const char* hall : {"h1", "h2"}) {
    ASSERT_TRUE(store.openHall(hall, c.id, currentLotHeadings(), c.id));
    ASSERT_TRUE(store.lots(
        hall, {{1, "青木", boughtLot(1, 300), aoki.id}, {2, "馬場", boughtLot(1, 300), baba.id}}));
  }
  // Only the class's own trainee, and only once.
  EXPECT_FALSE(store.deleteTrainee(other.id, aoki.id));
  EXPECT_FALSE(store.deleteTrainee(c.id, std::string(32, '0')));
  EXPECT_TRUE(store.deleteTrainee(c.id, aoki.id));
  EXPECT_FALSE(store.deleteTrainee(c.id, aoki.id));
  EXPECT_EQ(rowsWith("trainees", "id", aoki.id), 0);
  EXPECT_EQ(rowsWith("trainees", "code", aoki.code), 0);
  EXPECT_EQ(rowsWith("lots", "trainee", aoki.id), 0);
  EXPECT_EQ(rowsWith("lots", "name", "青木"), 0);
  EXPECT_FALSE(store.traineeByCode(aoki.code));
  EXPECT_TRUE(store.traineeLots(aoki.id).empty());
  const auto roster = store.roster(c.id);
  ASSERT_EQ(roster.size(), 1u);
  EXPECT_EQ(roster[0].id, baba.id);
  // The others' lots and the halls stay.
  EXPECT_EQ(store.lotsOf("h1").size(), 1u);
  EXPECT_EQ(store.traineeLots(baba.id).size(), 2u);
  EXPECT_EQ(store.classHalls(c.id).size(), 2u);
  // Their lot that ends afterwards in the hall still open is not kept either.
  EXPECT_TRUE(store.lots(
      "h2", {{1, "青木", boughtLot(2, 300), aoki.id}, {2, "馬場", boughtLot(2, 300), baba.id}}));
  EXPECT_EQ(rowsWith("lots", "name", "青木"), 0);
  EXPECT_EQ(store.lotsOf("h2").size(), 2u);
}

TEST_P(Store, ADatabaseAwayFailsWritesWithWhyAndTheyGoOnOnceItIsBack) {
  ResultsStore store(data);
  const auto c = store.createClass("月曜クラス", "k");
  const auto aoki = store.addTrainee(c.id, "青木");
  ASSERT_TRUE(store.openHall("h", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(store.lots("h", {{1, "青木", boughtLot(1, 300), aoki.id}}));
  away();
  const std::vector<ResultsStore::StoredLot> waiting = {{1, "青木", boughtLot(2, 301), aoki.id},
                                                        {2, "馬場", boughtLot(2, 302)}};
  EXPECT_FALSE(store.lots("h", waiting));
  EXPECT_FALSE(store.available());
  EXPECT_NE(store.error().find(store.where()), std::string::npos) << store.error();
  // Tried again while still away, it fails again, and so do the hall's other writes.
  EXPECT_FALSE(store.lots("h", waiting));
  EXPECT_FALSE(store.openHall("h2", c.id, currentLotHeadings(), c.id));
  EXPECT_FALSE(store.endHall("h"));
  if (cluster) {
    // An SQLite file can still be read under another's write lock; a server away cannot.
    EXPECT_THROW(store.classHalls(c.id), StoreError);
    EXPECT_THROW(store.traineeLots(aoki.id), StoreError);
    EXPECT_THROW(store.addTrainee(c.id, "馬場"), StoreError);
  }
  back();
  EXPECT_TRUE(store.lots("h", waiting)) << store.error();
  EXPECT_TRUE(store.available());
  EXPECT_EQ(store.error(), "");
  EXPECT_TRUE(store.openHall("h2", c.id, currentLotHeadings(), c.id));
  EXPECT_EQ(lotsIn(store.lotsOf("h")),
            (std::vector<LotResult>{boughtLot(1, 300), boughtLot(2, 301), boughtLot(2, 302)}));
  EXPECT_EQ(store.traineeLots(aoki.id).at(0).lots.size(), 2u);
  EXPECT_EQ(store.classHalls(c.id).size(), 2u);
}

// A write whose answer was lost with the connection may have been kept all the same: written
// again, it is kept once.
TEST_P(Store, LotsWrittenAgainAfterAnAnswerLostAreKeptOnce) {
  ResultsStore store(data);
  ASSERT_TRUE(store.openHall("h", "", currentLotHeadings()));
  ASSERT_TRUE(store.lots("h", {{1, "青木", boughtLot(1, 300)}, {2, "馬場", boughtLot(1, 300)}}));
  const std::vector<ResultsStore::StoredLot> second = {{1, "青木", boughtLot(2, 301)},
                                                       {2, "馬場", boughtLot(2, 302)}};
  away();
  EXPECT_FALSE(store.lots("h", second));
  back();
  // The database has them, as if the failed write had reached it.
  {
    ResultsStore other(data);
    ASSERT_TRUE(other.lots("h", second));
  }
  EXPECT_TRUE(store.lots("h", second)) << store.error();
  ASSERT_TRUE(store.lots("h", {{1, "青木", boughtLot(3, 303)}}));
  EXPECT_EQ(lotsIn(store.lotsOf("h")),
            (std::vector<LotResult>{boughtLot(1, 300), boughtLot(1, 300), boughtLot(2, 301),
                                    boughtLot(2, 302), boughtLot(3, 303)}));
}

// The lots that end together in a room are one write, all or none.
TEST_P(Store, ARoomsLotsAreKeptTogether) {
  ResultsStore store(data);
  ASSERT_TRUE(store.openHall("h", "", currentLotHeadings()));
  for (const int room : {300, 1'200}) {
    std::vector<ResultsStore::StoredLot> ended;
    for (int seat = 1; seat <= room; ++seat)
      ended.push_back({seat, "席" + std::to_string(seat), fullLot(room)});
    ASSERT_TRUE(store.lots("h", ended)) << store.error();
  }
  const auto kept = store.lotsOf("h");
  ASSERT_EQ(kept.size(), 1'500u);
  EXPECT_EQ(kept[299].bidder, 300);
  EXPECT_EQ(kept[300].bidder, 1);
  EXPECT_EQ(kept[1'499].name, "席1200");
  EXPECT_EQ(std::get<LotResult>(kept[1'499].lot), fullLot(1'200));
}

// Two servers on one database: each finds it at this program's schema, and each reads the
// other's halls of a class. PostgreSQL's are started at once, as a deployment's may be; an SQLite
// file is one process's, another coming to it later.
TEST_P(Store, TwoServersShareOneDatabase) {
  std::optional<ResultsStore> first, second;
  std::string failed;
  std::thread other([&] {
    if (!cluster) return;
    try {
      second.emplace(data);
    } catch (const StoreError& e) {
      failed = e.what();
    }
  });
  first.emplace(data);
  other.join();
  if (!cluster) second.emplace(data);
  ASSERT_TRUE(second) << failed;
  const auto c = first->createClass("月曜クラス", "k");
  const auto aoki = first->addTrainee(c.id, "青木");
  ASSERT_TRUE(first->openHall("a", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(second->openHall("b", c.id, currentLotHeadings(), c.id));
  ASSERT_TRUE(first->lots("a", {{1, "青木", boughtLot(1, 300), aoki.id}}));
  ASSERT_TRUE(second->lots("b", {{7, "青木", boughtLot(1, 310), aoki.id}}));
  for (ResultsStore* s : {&*first, &*second}) {
    EXPECT_EQ(s->classHalls(c.id).size(), 2u);
    EXPECT_EQ(s->traineeLots(aoki.id).size(), 2u);
    EXPECT_EQ(s->traineeByCode(aoki.code)->second.id, aoki.id);
  }
  EXPECT_EQ(openDatabase(data)->schemaVersion(), ResultsStore::kSchemaVersion);
}

TEST(StorePostgreSQL, AServerThatCannotBeReachedIsRefusedWithWhyAndNoPassword) {
  TempFolder folder;
  const std::string address =
      "postgresql://kobaru:secret@/kobaru?host=" + (folder.path / "none").string();
  try {
    ResultsStore store(address);
    ADD_FAILURE() << "a server that is not there opened";
  } catch (const StoreError& e) {
    const std::string said = e.what();
    EXPECT_NE(said.find("cannot open postgresql://kobaru@/kobaru?host="), std::string::npos)
        << said;
    EXPECT_EQ(said.find("secret"), std::string::npos) << said;
  }
  struct Case {
    std::string address, where;
  };
  const Case cases[] = {
      {"postgresql://u:p%40ss@db.example:5433/k?sslmode=require&password=x&connect_timeout=1",
       "postgresql://u@db.example:5433/k?sslmode=require&connect_timeout=1"},
      {"postgres://u@[::1]:5432/k?password=x", "postgres://u@[::1]:5432/k"},
      {"postgresql:///k?host=/run/postgresql", "postgresql:///k?host=/run/postgresql"},
  };
  for (const Case& c : cases) {
    try {
      // Nothing listens there (or no name is found): refused in the connection's time.
      openPostgres(c.address + (c.address.find('?') == std::string::npos ? "?" : "&") +
                   "host=" + (folder.path / "none").string());
      ADD_FAILURE() << c.address << " opened";
    } catch (const DatabaseError& e) {
      EXPECT_EQ(std::string(e.what()).find("p%40ss"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("password"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("cannot open " + c.where), std::string::npos)
          << e.what();
    }
  }
}

TEST(StorePostgreSQL, ADatabaseOfANewerProgramIsRefused) {
  PostgresCluster cluster;
  openDatabase(cluster.address())
      ->exec(
          "CREATE TABLE kobaru_schema (version INTEGER NOT NULL);"
          "INSERT INTO kobaru_schema VALUES (99)");
  try {
    ResultsStore store(cluster.address());
    ADD_FAILURE() << "a newer schema opened";
  } catch (const StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("newer Kobaru"), std::string::npos) << e.what();
  }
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

TEST(StoreFile, AFileThatCannotKeepThemIsRefusedWithWhy) {
  TempFolder folder;
  std::ofstream(folder.path / "plain") << "a file, not a folder\n";
  const auto newer = folder.path / "newer.sqlite";
  writeFile(newer, "PRAGMA user_version=99");
  std::ofstream(folder.path / "garbage.sqlite") << std::string(4096, 'x');
  struct Case {
    std::filesystem::path file;
    const char* said;
  };
  const Case cases[] = {
      {folder.path / "plain" / "hall.sqlite", "cannot open"},
      {folder.path, "cannot open"},
      {newer, "newer Kobaru"},
      {folder.path / "garbage.sqlite", "not a database"},
  };
  for (const Case& c : cases) {
    try {
      ResultsStore store(c.file.string());
      ADD_FAILURE() << c.file << " opened";
    } catch (const StoreError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

// The files that older programs wrote, one of each schema, each with a hall of the server's own
// and one lot: cells up to the second, fields from the third.
const char kSchema1[] =
    "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL);"
    "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT NULL, bidder"
    " INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL, PRIMARY KEY (hall, seq));"
    "INSERT INTO halls VALUES ('h1', '2026-12-01T09:00:00Z');";
const char kSchema2[] =
    "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL, line TEXT NOT NULL DEFAULT"
    " '');"
    "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT NULL, bidder"
    " INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL, PRIMARY KEY (hall, seq));"
    "INSERT INTO halls VALUES ('h1', '2026-12-01T09:00:00Z', '');";
const char kSchema3Tables[] =
    "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL, line TEXT NOT NULL DEFAULT"
    " '', headings TEXT NOT NULL DEFAULT '[\"出品番号\"]');"
    "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT NULL,"
    " bidder INTEGER NOT NULL, name TEXT NOT NULL, lot INTEGER, automatic INTEGER,"
    " start_price REAL, guide REAL, started_at INTEGER, bids INTEGER, first_bid_price REAL,"
    " first_bid_after_ms INTEGER, right_at_sell_out TEXT, outcome TEXT, confirmed_by_hall"
    " INTEGER, reauctions INTEGER, final_price REAL, start_reaction_ms INTEGER,"
    " stop_reactions_ms TEXT, retake_reactions_ms TEXT, cells TEXT, PRIMARY KEY (hall, seq),"
    " CHECK ((cells IS NULL) = (outcome IS NOT NULL)));"
    "INSERT INTO halls (id, opened, line) VALUES ('h1', '2026-12-01T09:00:00Z', '');";
const char kSchema3Lot[] =
    "INSERT INTO lots (hall, seq, bidder, name, lot, automatic, start_price, guide, started_at,"
    " bids, right_at_sell_out, outcome, confirmed_by_hall, reauctions, final_price,"
    " stop_reactions_ms, retake_reactions_ms) VALUES ('h1', 1, 1, '青木', 1001, 0, 300, 35.5,"
    " 5000, 2, 'trainee', 'wonByTrainee', 0, 0, 354, '[300]', '[]');";
const char kSchema4[] =
    "ALTER TABLE lots ADD COLUMN drill TEXT;"
    "ALTER TABLE lots ADD COLUMN value REAL;"
    "ALTER TABLE lots ADD COLUMN lot_limit REAL;"
    "ALTER TABLE lots ADD COLUMN appraisal REAL;"
    "ALTER TABLE lots ADD COLUMN others_highest REAL;";
const char kSchema5[] =
    "ALTER TABLE halls ADD COLUMN title TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE halls ADD COLUMN course TEXT;";

TEST(StoreFile, EveryOlderSchemaIsBroughtUpToThisOnes) {
  LotResult fields;  // the lot of the third schema's file, as it reads now
  fields.lot = 1001;
  fields.startPrice = 300;
  fields.guide = 35.5;
  fields.startedAt = 5000;
  fields.bids = 2;
  fields.rightAtSellOut = RightAtSellOut::Trainee;
  fields.outcome = Outcome::WonByTrainee;
  fields.finalPrice = 354;
  fields.stopReactionsMs = {300};
  const std::string cellsLot =
      "INSERT INTO lots (hall, seq, bidder, name, cells) VALUES ('h1', 1, 1, '青木',"
      " '[\"1001\"]');";
  const std::string schema3 = std::string(kSchema3Tables) + kSchema3Lot;
  const std::string schema4 = std::string(kSchema3Tables) + kSchema4 + kSchema3Lot;
  const std::string schema5 = std::string(kSchema3Tables) + kSchema4 + kSchema5 + kSchema3Lot;
  struct Case {
    int version;
    std::string sql;
    std::vector<std::string> headings;
  };
  const Case cases[] = {
      {1, kSchema1 + cellsLot, kFirstHeadings},
      {2, kSchema2 + cellsLot, kFirstHeadings},
      {3, schema3, {"出品番号"}},
      {4, schema4, {"出品番号"}},
      {5, schema5, {"出品番号"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TempFolder folder;
    const auto file = folder.path / "older.sqlite";
    writeFile(file, c.sql + "PRAGMA user_version=" + std::to_string(c.version));
    ResultsStore store(file.string());
    // Its hall is the server's own, untitled, of no course and no class, not ended.
    const auto halls = store.halls("");
    ASSERT_EQ(halls.size(), 1u);
    EXPECT_EQ(halls[0].id, "h1");
    EXPECT_EQ(halls[0].opened, "2026-12-01T09:00:00Z");
    EXPECT_EQ(halls[0].lots, 1);
    EXPECT_EQ(halls[0].trainees, 1);
    EXPECT_EQ(halls[0].title, "");
    EXPECT_FALSE(halls[0].course);
    EXPECT_EQ(store.headingsOf("h1"), c.headings);
    const auto lots = store.lotsOf("h1");
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0].name, "青木");
    EXPECT_EQ(lots[0].trainee, std::nullopt);
    if (c.version < 3) {
      EXPECT_EQ(std::get<std::vector<std::string>>(lots[0].lot), std::vector<std::string>{"1001"});
    } else {
      EXPECT_EQ(std::get<LotResult>(lots[0].lot), fields);
    }
    // Everything of this program's schema works on it.
    EXPECT_TRUE(store.lots("h1", {{2, "馬場", boughtLot(2, 300)}})) << store.error();
    EXPECT_EQ(store.lotsOf("h1").size(), 2u);
    const auto cl = store.createClass("月曜クラス", "k");
    const auto aoki = store.addTrainee(cl.id, "青木");
    EXPECT_TRUE(store.openHall("h2", cl.id, currentLotHeadings(), cl.id));
    EXPECT_TRUE(store.lots("h2", {{1, "青木", boughtLot(1, 300), aoki.id}}));
    EXPECT_EQ(store.traineeLots(aoki.id).size(), 1u);
    EXPECT_EQ(store.openHallOf(cl.id), "h2");
    EXPECT_EQ(openDatabase(file.string())->schemaVersion(), ResultsStore::kSchemaVersion);
  }
}

// A lot is kept as its fields and read back as it was, beside the lots of a file of the second
// schema kept as their cells; each hall keeps the headings it was opened with.
TEST(StoreFile, LotsAreKeptAsTheirFieldsBesideTheCellsOfAnOlderFile) {
  TempFolder folder;
  const auto file = (folder.path / "second.sqlite").string();
  writeFile(file,
            "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL, line TEXT NOT"
            " NULL DEFAULT '');"
            "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT"
            " NULL, bidder INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL,"
            " PRIMARY KEY (hall, seq));"
            "INSERT INTO halls VALUES ('h1', '2026-12-01T09:00:00Z', 'h1');"
            "INSERT INTO lots VALUES ('h1', 1, 2, '馬場', '[\"1001\",\"手動\"]');"
            "PRAGMA user_version=2;");
  LotResult bare;  // nothing optional set, nothing listed
  bare.lot = 1003;
  {
    ResultsStore store(file);
    EXPECT_TRUE(store.lots("h1", {{1, "青木", fullLot(1002)}}));
    EXPECT_TRUE(store.openHall("h2", "h1", currentLotHeadings()));
    EXPECT_TRUE(store.lots("h2", {{1, "青木", bare}, {2, "馬場", fullLot(1002)}}));
  }
  ResultsStore store(file);
  const auto h1 = store.lotsOf("h1");
  ASSERT_EQ(h1.size(), 2u);
  EXPECT_EQ(h1[0].name, "馬場");
  EXPECT_EQ(std::get<std::vector<std::string>>(h1[0].lot),
            (std::vector<std::string>{"1001", "手動"}));
  EXPECT_EQ(std::get<LotResult>(h1[1].lot), fullLot(1002));
  const auto h2 = store.lotsOf("h2");
  ASSERT_EQ(h2.size(), 2u);
  EXPECT_EQ(h2[0].bidder, 1);
  EXPECT_EQ(std::get<LotResult>(h2[0].lot), bare);
  EXPECT_EQ(std::get<LotResult>(h2[1].lot), fullLot(1002));
  EXPECT_EQ(store.headingsOf("h1"), kFirstHeadings);
  EXPECT_EQ(store.headingsOf("h2"), currentLotHeadings());
  EXPECT_EQ(store.halls("h1").size(), 2u);
}

}  // namespace
}  // namespace kobaru
