// SPDX-License-Identifier: MIT
#include "server/results_store.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "server/utc_text.h"

namespace kobaru {

namespace {

// Each step brings the schema from its index to the next version, in one transaction.
constexpr const char* kMigrations[] = {
    // 0 -> 1: the halls and their trainees' ended lots, each lot's cells as the results show them.
    "CREATE TABLE halls (id TEXT PRIMARY KEY, opened TEXT NOT NULL);"
    "CREATE TABLE lots (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT NULL,"
    " bidder INTEGER NOT NULL, name TEXT NOT NULL, cells TEXT NOT NULL, PRIMARY KEY (hall, seq));",
    // 1 -> 2: whose earlier halls each is; those before were all the server's own.
    "ALTER TABLE halls ADD COLUMN line TEXT NOT NULL DEFAULT '';",
    // 2 -> 3: each lot's fields (the lots kept before stay the cells they were written as), and
    // the headings each hall's lots are kept under (those before, the headings of their time).
    "CREATE TABLE lots3 (hall TEXT NOT NULL REFERENCES halls(id), seq INTEGER NOT NULL,"
    " bidder INTEGER NOT NULL, name TEXT NOT NULL, lot INTEGER, automatic INTEGER,"
    " start_price REAL, guide REAL, started_at INTEGER, bids INTEGER, first_bid_price REAL,"
    " first_bid_after_ms INTEGER, right_at_sell_out TEXT, outcome TEXT, confirmed_by_hall INTEGER,"
    " reauctions INTEGER, final_price REAL, start_reaction_ms INTEGER, stop_reactions_ms TEXT,"
    " retake_reactions_ms TEXT, cells TEXT, PRIMARY KEY (hall, seq),"
    " CHECK ((cells IS NULL) = (outcome IS NOT NULL)));"
    "INSERT INTO lots3 (hall, seq, bidder, name, cells) SELECT hall, seq, bidder, name, cells"
    " FROM lots;"
    "DROP TABLE lots;"
    "ALTER TABLE lots3 RENAME TO lots;"
    "ALTER TABLE halls ADD COLUMN headings TEXT NOT NULL DEFAULT '[\"出品番号\",\"モード\","
    "\"スタート（万円）\",\"目安（万円）\",\"応札回数\",\"初回応札（万円）\",\"初回応札（秒）\","
    "\"うりきり時の権利\",\"結果\",\"再競\",\"最終価格（万円）\",\"目安との差（万円）\","
    "\"目安との差（%）\",\"スタートからの反応（秒）\",\"停止からの反応（秒）\","
    "\"権利を取り返すまで（秒）\"]';",
    // 3 -> 4: what each lot was measured against (the lots before were all of 自由, with nothing
    // drawn), and the highest bid of anyone else.
    "ALTER TABLE lots ADD COLUMN drill TEXT;"
    "ALTER TABLE lots ADD COLUMN value REAL;"
    "ALTER TABLE lots ADD COLUMN lot_limit REAL;"
    "ALTER TABLE lots ADD COLUMN appraisal REAL;"
    "ALTER TABLE lots ADD COLUMN others_highest REAL;",
    // 4 -> 5: each hall's title and course (those before had neither: their list names them by
    // their date).
    "ALTER TABLE halls ADD COLUMN title TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE halls ADD COLUMN course TEXT;",
};
static_assert(std::size(kMigrations) == ResultsStore::kSchemaVersion);

// The lot's fields in the order of the lots table's columns from `lot` on.
constexpr char kLotColumns[] =
    "lot, automatic, start_price, guide, started_at, bids, first_bid_price, first_bid_after_ms,"
    " right_at_sell_out, outcome, confirmed_by_hall, reauctions, final_price, start_reaction_ms,"
    " stop_reactions_ms, retake_reactions_ms, drill, value, lot_limit, appraisal, others_highest";

// The enumerations by name, so that the file does not depend on their order.
constexpr std::pair<Outcome, const char*> kOutcomes[] = {
    {Outcome::Running, "running"},
    {Outcome::WonByTrainee, "wonByTrainee"},
    {Outcome::WonByOther, "wonByOther"},
    {Outcome::CutOffToTrainee, "cutOffToTrainee"},
    {Outcome::CutOffToOther, "cutOffToOther"},
    {Outcome::NoSale, "noSale"},
    {Outcome::ForcedStop, "forcedStop"},
    {Outcome::NextLotPrepared, "nextLotPrepared"},
    {Outcome::PracticeEnded, "practiceEnded"},
};
constexpr std::pair<Drill, const char*> kDrillNames[] = {
    {Drill::Free, "free"},
    {Drill::Order, "order"},
    {Drill::Appraisal, "appraisal"},
};
constexpr std::pair<RightAtSellOut, const char*> kRights[] = {
    {RightAtSellOut::NoSellOut, "noSellOut"},
    {RightAtSellOut::Trainee, "trainee"},
    {RightAtSellOut::Other, "other"},
};

template <typename E, std::size_t N>
const char* nameOf(const std::pair<E, const char*> (&names)[N], E value) {
  for (const auto& [v, name] : names)
    if (v == value) return name;
  return names[0].second;
}

// A name the file should not hold reads as the first value.
template <typename E, std::size_t N>
E valueOf(const std::pair<E, const char*> (&names)[N], const std::string& name) {
  for (const auto& [v, n] : names)
    if (name == n) return v;
  return names[0].first;
}

struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
  ~Statement() { sqlite3_finalize(s); }
  void text(int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.c_str(), -1, SQLITE_TRANSIENT);
  }
  void number(int i, double v) { sqlite3_bind_double(s, i, v); }
  void integer(int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
  template <typename T>
  void optional(int i, const std::optional<T>& v) {
    if (!v) {
      sqlite3_bind_null(s, i);
    } else if constexpr (std::is_floating_point_v<T>) {
      number(i, *v);
    } else {
      integer(i, *v);
    }
  }
  void milliseconds(int i, const std::vector<std::int32_t>& ms) {
    text(i, nlohmann::json(ms).dump());
  }
  std::string column(int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return t ? t : "";
  }
  bool null(int i) { return sqlite3_column_type(s, i) == SQLITE_NULL; }
  double number(int i) { return sqlite3_column_double(s, i); }
  std::int64_t integer(int i) { return sqlite3_column_int64(s, i); }
  template <typename T>
  std::optional<T> optional(int i) {
    if (null(i)) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
      return number(i);
    } else {
      return static_cast<T>(integer(i));
    }
  }
  // The column's JSON array of integers or of texts; whatever else it holds is left out.
  template <typename T>
  std::vector<T> list(int i) {
    std::vector<T> all;
    const auto items = nlohmann::json::parse(column(i), nullptr, false);
    if (!items.is_array()) return all;
    for (const auto& item : items)
      if (std::is_same_v<T, std::string> ? item.is_string() : item.is_number_integer())
        all.push_back(item.get<T>());
    return all;
  }
};

// Binds the lot's fields from the statement's parameter `first` on, in kLotColumns' order.
void bindLot(Statement& s, int first, const LotResult& r) {
  int i = first;
  s.integer(i++, r.lot);
  s.integer(i++, r.automatic ? 1 : 0);
  s.number(i++, r.startPrice);
  s.number(i++, r.guide);
  s.integer(i++, r.startedAt);
  s.integer(i++, r.bids);
  s.optional(i++, r.firstBidPrice);
  s.optional(i++, r.firstBidAfterMs);
  s.text(i++, nameOf(kRights, r.rightAtSellOut));
  s.text(i++, nameOf(kOutcomes, r.outcome));
  s.integer(i++, r.confirmedByHall ? 1 : 0);
  s.integer(i++, r.reauctions);
  s.optional(i++, r.finalPrice);
  s.optional(i++, r.startReactionMs);
  s.milliseconds(i++, r.stopReactionsMs);
  s.milliseconds(i++, r.retakeReactionsMs);
  s.text(i++, nameOf(kDrillNames, r.terms.drill));
  s.optional(i++, r.terms.value);
  s.optional(i++, r.terms.limit);
  s.optional(i++, r.terms.appraisal);
  s.optional(i++, r.othersHighest);
}

// Reads the lot's fields from the statement's column `first` on, in kLotColumns' order.
LotResult lotAt(Statement& s, int first) {
  LotResult r;
  int i = first;
  r.lot = static_cast<int>(s.integer(i++));
  r.automatic = s.integer(i++) != 0;
  r.startPrice = s.number(i++);
  r.guide = s.number(i++);
  r.startedAt = s.integer(i++);
  r.bids = static_cast<int>(s.integer(i++));
  r.firstBidPrice = s.optional<double>(i++);
  r.firstBidAfterMs = s.optional<std::int64_t>(i++);
  r.rightAtSellOut = valueOf(kRights, s.column(i++));
  r.outcome = valueOf(kOutcomes, s.column(i++));
  r.confirmedByHall = s.integer(i++) != 0;
  r.reauctions = static_cast<int>(s.integer(i++));
  r.finalPrice = s.optional<double>(i++);
  r.startReactionMs = s.optional<std::int64_t>(i++);
  r.stopReactionsMs = s.list<std::int32_t>(i++);
  r.retakeReactionsMs = s.list<std::int32_t>(i++);
  r.terms.drill = valueOf(kDrillNames, s.column(i++));
  r.terms.value = s.optional<double>(i++);
  r.terms.limit = s.optional<double>(i++);
  r.terms.appraisal = s.optional<double>(i++);
  r.othersHighest = s.optional<double>(i++);
  return r;
}

}  // namespace

std::filesystem::path defaultStoreFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                                     : home && *home ? std::filesystem::path(home) / ".local/share"
                                                     : std::filesystem::path(".");
  return base / "kobaru" / "hall.sqlite";
}

ResultsStore::ResultsStore(const std::filesystem::path& file) : file_(file) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  try {
    exec("PRAGMA journal_mode=WAL");
    // Every lot on disk before the hall goes on, also after a power cut.
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
    // Read and let go: a statement still open would hold the tables a migration drops.
    const int found = [this] {
      Statement version(db_, "PRAGMA user_version");
      return sqlite3_step(version.s) == SQLITE_ROW ? sqlite3_column_int(version.s, 0) : -1;
    }();
    if (found < 0) throw StoreError("cannot read " + file.string() + ": " + sqlite3_errmsg(db_));
    if (found > kSchemaVersion)
      throw StoreError(file.string() + " was written by a newer Kobaru (schema " +
                       std::to_string(found) + "; this one knows " +
                       std::to_string(kSchemaVersion) + ")");
    for (int v = found; v < kSchemaVersion; ++v) {
      exec("BEGIN IMMEDIATE");
      exec(kMigrations[v]);
      exec(("PRAGMA user_version=" + std::to_string(v + 1)).c_str());
      exec("COMMIT");
    }
    // Writing is what must work: a file that opens but cannot be written is no place for them.
    exec("BEGIN IMMEDIATE");
    exec("COMMIT");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

ResultsStore::~ResultsStore() {
  sqlite3_close(db_);
}

void ResultsStore::exec(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
  const std::string why = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  throw StoreError("cannot write " + file_.string() + ": " + why);
}

bool ResultsStore::failed(const char* what) {
  error_ =
      std::string("cannot keep ") + what + " in " + file_.string() + ": " + sqlite3_errmsg(db_);
  return false;
}

bool ResultsStore::openHall(const std::string& id, const std::string& line,
                            const std::vector<std::string>& headings) {
  if (!writing()) return false;
  Statement s(db_, "INSERT INTO halls (id, opened, line, headings) VALUES (?1, ?2, ?3, ?4)");
  s.text(1, id);
  s.text(2, utcText("%Y-%m-%dT%H:%M:%SZ"));
  s.text(3, line);
  s.text(4, nlohmann::json(headings).dump());
  return sqlite3_step(s.s) == SQLITE_DONE || failed("the hall");
}

bool ResultsStore::lots(const std::string& hall, const std::vector<StoredLot>& lots) {
  if (!writing()) return false;
  if (lots.empty()) return true;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed("the lots");
  bool written = true;
  {
    Statement s(db_,
                (std::string("INSERT INTO lots (hall, seq, bidder, name, cells, ") + kLotColumns +
                 ") VALUES (?1, (SELECT COALESCE(MAX(seq), 0) + 1 FROM lots WHERE hall = ?1),"
                 " ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,"
                 " ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25)")
                    .c_str());
    for (const StoredLot& l : lots) {
      sqlite3_clear_bindings(s.s);
      s.text(1, hall);
      s.integer(2, l.bidder);
      s.text(3, l.name);
      if (const auto* cells = std::get_if<std::vector<std::string>>(&l.lot)) {
        s.text(4, nlohmann::json(*cells).dump(-1, ' ', false,
                                              nlohmann::json::error_handler_t::replace));
      } else {
        bindLot(s, 5, std::get<LotResult>(l.lot));
      }
      written = sqlite3_step(s.s) == SQLITE_DONE;
      sqlite3_reset(s.s);
      if (!written) break;
    }
  }
  if (written && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  failed("the lots");
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool ResultsStore::describe(const std::string& hall, const std::string& title,
                            const std::optional<std::string>& course) {
  if (!writing()) return false;
  Statement s(db_, "UPDATE halls SET title = ?2, course = ?3 WHERE id = ?1");
  s.text(1, hall);
  s.text(2, title);
  if (course) s.text(3, *course);
  return sqlite3_step(s.s) == SQLITE_DONE || failed("the hall's title");
}

std::vector<ResultsStore::StoredHall> ResultsStore::halls(const std::string& line) {
  std::vector<StoredHall> all;
  // A hall's lots: each trainee's of each lot; its lots and its trainees are told apart.
  Statement s(db_,
              "SELECT id, opened, title, course,"
              " (SELECT COUNT(DISTINCT COALESCE(lot, seq)) FROM lots WHERE hall = halls.id),"
              " (SELECT COUNT(DISTINCT bidder) FROM lots WHERE hall = halls.id) FROM halls"
              " WHERE line = ?1 ORDER BY opened DESC, rowid DESC");
  s.text(1, line);
  while (sqlite3_step(s.s) == SQLITE_ROW) {
    StoredHall h{s.column(0), s.column(1),  sqlite3_column_int(s.s, 4),
                 s.column(2), std::nullopt, sqlite3_column_int(s.s, 5)};
    if (!s.null(3)) h.course = s.column(3);
    all.push_back(std::move(h));
  }
  return all;
}

bool ResultsStore::kept(const std::string& hall) {
  Statement s(db_, "SELECT 1 FROM halls WHERE id = ?1");
  s.text(1, hall);
  return sqlite3_step(s.s) == SQLITE_ROW;
}

std::vector<ResultsStore::StoredLot> ResultsStore::lotsOf(const std::string& hall) {
  std::vector<StoredLot> all;
  Statement s(db_, (std::string("SELECT bidder, name, cells, ") + kLotColumns +
                    " FROM lots WHERE hall = ?1 ORDER BY seq")
                       .c_str());
  s.text(1, hall);
  while (sqlite3_step(s.s) == SQLITE_ROW) {
    StoredLot lot{static_cast<int>(s.integer(0)), s.column(1), {}};
    if (s.null(2)) {
      lot.lot = lotAt(s, 3);
    } else {
      lot.lot = s.list<std::string>(2);
    }
    all.push_back(std::move(lot));
  }
  return all;
}

std::vector<std::string> ResultsStore::headingsOf(const std::string& hall) {
  Statement s(db_, "SELECT headings FROM halls WHERE id = ?1");
  s.text(1, hall);
  return sqlite3_step(s.s) == SQLITE_ROW ? s.list<std::string>(0) : std::vector<std::string>();
}

}  // namespace kobaru
