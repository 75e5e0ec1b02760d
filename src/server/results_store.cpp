// SPDX-License-Identifier: MIT
#include "server/results_store.h"

#include <openssl/evp.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

#include "server/tokens.h"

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
    " start_price DOUBLE PRECISION, guide DOUBLE PRECISION, started_at BIGINT, bids INTEGER,"
    " first_bid_price DOUBLE PRECISION, first_bid_after_ms BIGINT, right_at_sell_out TEXT,"
    " outcome TEXT, confirmed_by_hall INTEGER, reauctions INTEGER, final_price DOUBLE PRECISION,"
    " start_reaction_ms BIGINT, stop_reactions_ms TEXT,"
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
    "ALTER TABLE lots ADD COLUMN value DOUBLE PRECISION;"
    "ALTER TABLE lots ADD COLUMN lot_limit DOUBLE PRECISION;"
    "ALTER TABLE lots ADD COLUMN appraisal DOUBLE PRECISION;"
    "ALTER TABLE lots ADD COLUMN others_highest DOUBLE PRECISION;",
    // 4 -> 5: each hall's title and course (those before had neither: their list names them by
    // their date).
    "ALTER TABLE halls ADD COLUMN title TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE halls ADD COLUMN course TEXT;",
    // 5 -> 6: classes, their trainees with their personal codes, the halls opened for a class
    // and when each ended, and whose each lot is.
    "CREATE TABLE classes (id TEXT PRIMARY KEY, name TEXT NOT NULL, key_hash TEXT NOT NULL,"
    " created TEXT NOT NULL);"
    "CREATE TABLE trainees (id TEXT PRIMARY KEY, class_id TEXT NOT NULL REFERENCES classes(id),"
    " name TEXT NOT NULL, code TEXT NOT NULL UNIQUE, added TEXT NOT NULL);"
    "CREATE INDEX trainees_class ON trainees (class_id);"
    "ALTER TABLE halls ADD COLUMN class_id TEXT REFERENCES classes(id);"
    "ALTER TABLE halls ADD COLUMN ended TEXT;"
    "CREATE INDEX halls_line ON halls (line);"
    "CREATE INDEX halls_class ON halls (class_id);"
    "ALTER TABLE lots ADD COLUMN trainee TEXT REFERENCES trainees(id) ON DELETE CASCADE;"
    "CREATE INDEX lots_trainee ON lots (trainee);",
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

// A column's value as what it holds; NULL and what the column should not hold read as nothing.
std::string text(const SqlValue& v) {
  const auto* t = std::get_if<std::string>(&v);
  return t ? *t : std::string();
}
bool null(const SqlValue& v) {
  return std::holds_alternative<std::monostate>(v);
}
double number(const SqlValue& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
  return 0;
}
std::int64_t integer(const SqlValue& v) {
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
  return 0;
}
template <typename T>
std::optional<T> optional(const SqlValue& v) {
  if (null(v)) return std::nullopt;
  if constexpr (std::is_floating_point_v<T>) {
    return number(v);
  } else {
    return static_cast<T>(integer(v));
  }
}
template <typename T>
SqlValue value(const std::optional<T>& v) {
  if (!v) return std::monostate{};
  if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(*v);
  } else {
    return static_cast<std::int64_t>(*v);
  }
}
SqlValue value(const std::optional<std::string>& v) {
  return v ? SqlValue(*v) : SqlValue(std::monostate{});
}
// The column's JSON array of integers or of texts; whatever else it holds is left out.
template <typename T>
std::vector<T> list(const SqlValue& v) {
  std::vector<T> all;
  const auto items = nlohmann::json::parse(text(v), nullptr, false);
  if (!items.is_array()) return all;
  for (const auto& item : items)
    if (std::is_same_v<T, std::string> ? item.is_string() : item.is_number_integer())
      all.push_back(item.get<T>());
  return all;
}
std::string milliseconds(const std::vector<std::int32_t>& ms) {
  return nlohmann::json(ms).dump();
}

constexpr int kLotFields = 21;

// The lot's fields, in kLotColumns' order.
void addLot(std::vector<SqlValue>& params, const LotResult& r) {
  params.emplace_back(std::int64_t{r.lot});
  params.emplace_back(std::int64_t{r.automatic ? 1 : 0});
  params.emplace_back(r.startPrice);
  params.emplace_back(r.guide);
  params.emplace_back(std::int64_t{r.startedAt});
  params.emplace_back(std::int64_t{r.bids});
  params.push_back(value(r.firstBidPrice));
  params.push_back(value(r.firstBidAfterMs));
  params.emplace_back(std::string(nameOf(kRights, r.rightAtSellOut)));
  params.emplace_back(std::string(nameOf(kOutcomes, r.outcome)));
  params.emplace_back(std::int64_t{r.confirmedByHall ? 1 : 0});
  params.emplace_back(std::int64_t{r.reauctions});
  params.push_back(value(r.finalPrice));
  params.push_back(value(r.startReactionMs));
  params.emplace_back(milliseconds(r.stopReactionsMs));
  params.emplace_back(milliseconds(r.retakeReactionsMs));
  params.emplace_back(std::string(nameOf(kDrillNames, r.terms.drill)));
  params.push_back(value(r.terms.value));
  params.push_back(value(r.terms.limit));
  params.push_back(value(r.terms.appraisal));
  params.push_back(value(r.othersHighest));
}

// Reads the lot's fields from the row's column `first` on, in kLotColumns' order.
LotResult lotAt(const SqlRow& row, std::size_t first) {
  LotResult r;
  std::size_t i = first;
  r.lot = static_cast<int>(integer(row[i++]));
  r.automatic = integer(row[i++]) != 0;
  r.startPrice = number(row[i++]);
  r.guide = number(row[i++]);
  r.startedAt = integer(row[i++]);
  r.bids = static_cast<int>(integer(row[i++]));
  r.firstBidPrice = optional<double>(row[i++]);
  r.firstBidAfterMs = optional<std::int64_t>(row[i++]);
  r.rightAtSellOut = valueOf(kRights, text(row[i++]));
  r.outcome = valueOf(kOutcomes, text(row[i++]));
  r.confirmedByHall = integer(row[i++]) != 0;
  r.reauctions = static_cast<int>(integer(row[i++]));
  r.finalPrice = optional<double>(row[i++]);
  r.startReactionMs = optional<std::int64_t>(row[i++]);
  r.stopReactionsMs = list<std::int32_t>(row[i++]);
  r.retakeReactionsMs = list<std::int32_t>(row[i++]);
  r.terms.drill = valueOf(kDrillNames, text(row[i++]));
  r.terms.value = optional<double>(row[i++]);
  r.terms.limit = optional<double>(row[i++]);
  r.terms.appraisal = optional<double>(row[i++]);
  r.othersHighest = optional<double>(row[i++]);
  return r;
}

// A hall's line from its columns: id, opened, title, course, lots, trainees.
constexpr char kHallColumns[] =
    "id, opened, title, course,"
    // A hall's lots: as many as its trainee with the most played (lots run by hand may share
    // a number, and one who joined during a lot started it later); and its trainees.
    " (SELECT COALESCE(MAX(n), 0) FROM (SELECT COUNT(*) AS n FROM lots WHERE hall = halls.id"
    " GROUP BY bidder) AS each_trainee),"
    " (SELECT COUNT(DISTINCT bidder) FROM lots WHERE hall = halls.id),"
    " CASE WHEN ended IS NULL THEN 0 ELSE 1 END";

ResultsStore::StoredHall hallAt(const SqlRow& row) {
  ResultsStore::StoredHall h{text(row[0]), text(row[1]), static_cast<int>(integer(row[4])),
                             text(row[2]), std::nullopt, static_cast<int>(integer(row[5]))};
  if (!null(row[3])) h.course = text(row[3]);
  h.ended = integer(row[6]) != 0;
  return h;
}

// When, to the microsecond, so that what one server writes one after another (halls opened,
// trainees added) reads back in that order; seconds and fraction of one reading of the clock.
std::string stamp() {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  const std::time_t seconds = static_cast<std::time_t>(us / 1'000'000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char when[40];
  const std::size_t n = std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(when + n, sizeof when - n, ".%06dZ", static_cast<int>(us % 1'000'000));
  return when;
}

// A class's key as it is kept: its SHA-256, so that the database does not hold the key itself.
std::string keyHash(const std::string& key) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(key.data(), key.size(), digest, &size, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", digest[i]);
    hex += two;
  }
  return hex;
}

// Lots written in one statement at most: the parameters stay under both databases' limits.
constexpr std::size_t kLotsAStatement = 500;

}  // namespace

std::filesystem::path defaultStoreFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::filesystem::path base = data && *data   ? std::filesystem::path(data)
                                     : home && *home ? std::filesystem::path(home) / ".local/share"
                                                     : std::filesystem::path(".");
  return base / "kobaru" / "hall.sqlite";
}

namespace {

std::unique_ptr<Database> opened(const std::string& data) {
  try {
    return openDatabase(data);
  } catch (const DatabaseError& e) {
    throw StoreError(e.what());
  }
}

}  // namespace

ResultsStore::ResultsStore(const std::string& data) : ResultsStore(opened(data)) {}

ResultsStore::ResultsStore(std::unique_ptr<Database> db) : db_(std::move(db)) {
  try {
    db_->beginMigration();
    const int found = db_->schemaVersion();
    if (found > kSchemaVersion)
      throw StoreError(db_->where() + " was written by a newer Kobaru (schema " +
                       std::to_string(found) + "; this one knows " +
                       std::to_string(kSchemaVersion) + ")");
    for (int v = found; v < kSchemaVersion; ++v) {
      db_->exec(kMigrations[v]);
      db_->setSchemaVersion(v + 1);
    }
    // Writing is what must work: a database that opens but cannot be written is no place for
    // them.
    db_->commit();
  } catch (const DatabaseError& e) {
    db_->rollback();
    throw StoreError("cannot write " + db_->where() + ": " + e.what());
  } catch (...) {
    db_->rollback();
    throw;
  }
}

ResultsStore::~ResultsStore() = default;

const std::string& ResultsStore::where() const {
  return db_->where();
}

// Runs `write`; false, with why, when the database refused or was away. A connection found lost
// is made again at the next call.
template <typename Write>
bool ResultsStore::attempt(const char* what, Write&& write) {
  if (lost_ && !db_->reconnect()) {
    error_ = std::string("cannot keep ") + what + " in " + db_->where() + ": the database is away";
    return false;
  }
  lost_ = false;
  try {
    write();
    error_.clear();
    return true;
  } catch (const DatabaseError& e) {
    db_->rollback();
    lost_ = e.gone;
    // The database's words begin with where it is.
    error_ = std::string("cannot keep ") + what + " in " + e.what();
    return false;
  }
}

template <typename Read>
auto ResultsStore::read(Read&& read) -> decltype(read()) {
  if (lost_ && !db_->reconnect()) throw StoreError(db_->where() + ": the database is away");
  lost_ = false;
  try {
    return read();
  } catch (const DatabaseError& e) {
    db_->rollback();
    lost_ = e.gone;
    throw StoreError(e.what());
  }
}

bool ResultsStore::openHall(const std::string& id, const std::string& line,
                            const std::vector<std::string>& headings,
                            const std::optional<std::string>& classId) {
  return attempt("the hall", [&] {
    db_->query(
        "INSERT INTO halls (id, opened, line, headings, class_id) VALUES ($1, $2, $3, $4, $5)"
        " ON CONFLICT DO NOTHING",
        {id, stamp(), line, nlohmann::json(headings).dump(), value(classId)});
  });
}

bool ResultsStore::lots(const std::string& hall, const std::vector<StoredLot>& lots) {
  const bool written = attempt("the lots", [&] {
    if (lots.empty()) return;
    auto next = nextSeq_.find(hall);
    // After a failed write the database may have kept it all the same, its answer lost with the
    // connection: the lots it has are not written again, and the numbers go on from its own.
    std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t>> had;
    if (next == nextSeq_.end()) {
      const auto rows =
          db_->query("SELECT COALESCE(MAX(seq), 0) + 1 FROM lots WHERE hall = $1", {hall});
      next = nextSeq_.emplace(hall, integer(rows.at(0).at(0))).first;
      if (unsure_.count(hall))
        for (const auto& row : db_->query(
                 "SELECT bidder, lot, started_at FROM lots WHERE hall = $1 AND lot IS NOT NULL",
                 {hall}))
          had.emplace(integer(row[0]), integer(row[1]), integer(row[2]));
    }
    // A trainee deleted meanwhile has nothing kept. Asked of all at once: a room of trainees
    // with codes would otherwise wait for as many answers.
    std::set<std::string> gone;
    for (const StoredLot& l : lots)
      if (l.trainee) gone.insert(*l.trainee);
    if (!gone.empty()) {
      std::string sql = "SELECT id FROM trainees WHERE id IN (";
      std::vector<SqlValue> ids;
      for (const std::string& trainee : gone) {
        sql += ids.empty() ? "$" : ", $";
        ids.emplace_back(trainee);
        sql += std::to_string(ids.size());
      }
      for (const auto& row : db_->query(sql + ")", ids)) gone.erase(text(row[0]));
    }
    const bool several = lots.size() > kLotsAStatement;
    if (several) db_->begin();
    for (std::size_t from = 0; from < lots.size(); from += kLotsAStatement) {
      const std::size_t to = std::min(lots.size(), from + kLotsAStatement);
      std::string sql = std::string("INSERT INTO lots (hall, seq, bidder, name, trainee, cells, ") +
                        kLotColumns + ") VALUES ";
      std::vector<SqlValue> params;
      params.reserve((to - from) * (6 + kLotFields));
      for (std::size_t k = from; k < to; ++k) {
        const StoredLot& l = lots[k];
        if (l.trainee && gone.count(*l.trainee)) continue;
        if (const auto* r = std::get_if<LotResult>(&l.lot);
            r && had.count({l.bidder, r->lot, r->startedAt}))
          continue;
        sql += params.empty() ? "(" : ", (";
        const std::size_t first = params.size() + 1;
        for (std::size_t p = 0; p < 6 + kLotFields; ++p)
          sql += (p ? ", $" : "$") + std::to_string(first + p);
        sql += ")";
        params.emplace_back(hall);
        params.emplace_back(next->second + static_cast<std::int64_t>(k));
        params.emplace_back(std::int64_t{l.bidder});
        params.emplace_back(l.name);
        params.push_back(value(l.trainee));
        if (const auto* cells = std::get_if<std::vector<std::string>>(&l.lot)) {
          params.emplace_back(nlohmann::json(*cells).dump(
              -1, ' ', false, nlohmann::json::error_handler_t::replace));
          params.resize(params.size() + kLotFields);
        } else {
          params.emplace_back(std::monostate{});
          addLot(params, std::get<LotResult>(l.lot));
        }
      }
      // A lot written before, whose answer was lost with the connection, is kept once.
      if (!params.empty()) db_->query(sql + " ON CONFLICT DO NOTHING", params);
    }
    if (several) db_->commit();
    next->second += static_cast<std::int64_t>(lots.size());
  });
  if (written) {
    unsure_.erase(hall);
  } else {
    nextSeq_.erase(hall);
    unsure_.insert(hall);
  }
  return written;
}

bool ResultsStore::describe(const std::string& hall, const std::string& title,
                            const std::optional<std::string>& course) {
  return attempt("the hall's title", [&] {
    db_->query("UPDATE halls SET title = $2, course = $3 WHERE id = $1",
               {hall, title, value(course)});
  });
}

bool ResultsStore::endHall(const std::string& hall) {
  return attempt("the hall's end", [&] {
    db_->query("UPDATE halls SET ended = $2 WHERE id = $1 AND ended IS NULL", {hall, stamp()});
  });
}

bool ResultsStore::claim(const std::string& hall, int bidder, const std::string& trainee) {
  return attempt("the trainee's lots", [&] {
    db_->query("UPDATE lots SET trainee = $3 WHERE hall = $1 AND bidder = $2",
               {hall, std::int64_t{bidder}, trainee});
  });
}

ResultsStore::Class ResultsStore::createClass(const std::string& name, const std::string& key) {
  return read([&] {
    Class c{randomToken(), name, stamp()};
    db_->query("INSERT INTO classes (id, name, key_hash, created) VALUES ($1, $2, $3, $4)",
               {c.id, c.name, keyHash(key), c.created});
    return c;
  });
}

std::optional<ResultsStore::Class> ResultsStore::classFor(const std::string& id,
                                                          const std::string& key) {
  return read([&]() -> std::optional<Class> {
    const auto rows =
        db_->query("SELECT id, name, created FROM classes WHERE id = $1 AND key_hash = $2",
                   {id, keyHash(key)});
    if (rows.empty()) return std::nullopt;
    return Class{text(rows[0][0]), text(rows[0][1]), text(rows[0][2])};
  });
}

ResultsStore::RosterEntry ResultsStore::addTrainee(const std::string& classId,
                                                   const std::string& name) {
  return read([&] {
    RosterEntry t{randomToken(), name, randomToken(), stamp()};
    db_->query("INSERT INTO trainees (id, class_id, name, code, added) VALUES ($1, $2, $3, $4, $5)",
               {t.id, classId, t.name, t.code, t.added});
    return t;
  });
}

std::vector<ResultsStore::RosterEntry> ResultsStore::roster(const std::string& classId) {
  return read([&] {
    std::vector<RosterEntry> all;
    for (const auto& row : db_->query("SELECT id, name, code, added FROM trainees WHERE class_id"
                                      " = $1 ORDER BY added, id",
                                      {classId}))
      all.push_back({text(row[0]), text(row[1]), text(row[2]), text(row[3])});
    return all;
  });
}

bool ResultsStore::deleteTrainee(const std::string& classId, const std::string& trainee) {
  return read([&] {
    db_->begin();
    const auto found =
        db_->query("SELECT 1 FROM trainees WHERE id = $1 AND class_id = $2", {trainee, classId});
    if (!found.empty()) {
      // Their lots go with them (the lots' key on the trainee cascades).
      db_->query("DELETE FROM trainees WHERE id = $1", {trainee});
    }
    db_->commit();
    return !found.empty();
  });
}

std::optional<std::pair<ResultsStore::Class, ResultsStore::RosterEntry>>
ResultsStore::traineeByCode(const std::string& code) {
  return read([&]() -> std::optional<std::pair<Class, RosterEntry>> {
    const auto rows = db_->query(
        "SELECT c.id, c.name, c.created, t.id, t.name, t.code, t.added FROM trainees t"
        " JOIN classes c ON c.id = t.class_id WHERE t.code = $1",
        {code});
    if (rows.empty()) return std::nullopt;
    const SqlRow& r = rows[0];
    return std::pair{Class{text(r[0]), text(r[1]), text(r[2])},
                     RosterEntry{text(r[3]), text(r[4]), text(r[5]), text(r[6])}};
  });
}

std::vector<ResultsStore::StoredHall> ResultsStore::classHalls(const std::string& classId) {
  return read([&] {
    std::vector<StoredHall> all;
    for (const auto& row :
         db_->query(std::string("SELECT ") + kHallColumns +
                        " FROM halls WHERE class_id = $1 ORDER BY opened DESC, id DESC",
                    {classId}))
      all.push_back(hallAt(row));
    return all;
  });
}

std::optional<std::string> ResultsStore::openHallOf(const std::string& classId) {
  return read([&]() -> std::optional<std::string> {
    const auto rows = db_->query(
        "SELECT id FROM halls WHERE class_id = $1 AND ended IS NULL ORDER BY opened DESC, id DESC",
        {classId});
    if (rows.empty()) return std::nullopt;
    return text(rows[0][0]);
  });
}

std::vector<ResultsStore::HallLots> ResultsStore::traineeLots(const std::string& trainee) {
  return read([&] {
    std::vector<HallLots> all;
    const auto rows = db_->query(
        std::string("SELECT h.id, h.opened, h.title, h.course, l.cells, ") + kLotColumns +
            " FROM lots l JOIN halls h ON h.id = l.hall WHERE l.trainee = $1 AND l.cells IS NULL"
            " ORDER BY h.opened, h.id, l.seq",
        {trainee});
    for (const auto& row : rows) {
      if (all.empty() || all.back().hall.id != text(row[0])) {
        StoredHall h{text(row[0]), text(row[1]), 0, text(row[2]), std::nullopt, 1};
        if (!null(row[3])) h.course = text(row[3]);
        all.push_back({std::move(h), {}});
      }
      all.back().lots.push_back(lotAt(row, 5));
      all.back().hall.lots = static_cast<int>(all.back().lots.size());
    }
    return all;
  });
}

std::vector<ResultsStore::StoredHall> ResultsStore::halls(const std::string& line) {
  return read([&] {
    std::vector<StoredHall> all;
    for (const auto& row :
         db_->query(std::string("SELECT ") + kHallColumns +
                        " FROM halls WHERE line = $1 ORDER BY opened DESC, id DESC",
                    {line}))
      all.push_back(hallAt(row));
    return all;
  });
}

bool ResultsStore::kept(const std::string& hall) {
  return read([&] { return !db_->query("SELECT 1 FROM halls WHERE id = $1", {hall}).empty(); });
}

std::vector<ResultsStore::StoredLot> ResultsStore::lotsOf(const std::string& hall) {
  return read([&] {
    std::vector<StoredLot> all;
    for (const auto& row : db_->query(std::string("SELECT bidder, name, trainee, cells, ") +
                                          kLotColumns + " FROM lots WHERE hall = $1 ORDER BY seq",
                                      {hall})) {
      StoredLot lot{static_cast<int>(integer(row[0])), text(row[1]), {}, std::nullopt};
      if (!null(row[2])) lot.trainee = text(row[2]);
      if (null(row[3])) {
        lot.lot = lotAt(row, 4);
      } else {
        lot.lot = list<std::string>(row[3]);
      }
      all.push_back(std::move(lot));
    }
    return all;
  });
}

std::vector<std::string> ResultsStore::headingsOf(const std::string& hall) {
  return read([&] {
    const auto rows = db_->query("SELECT headings FROM halls WHERE id = $1", {hall});
    return rows.empty() ? std::vector<std::string>() : list<std::string>(rows[0][0]);
  });
}

}  // namespace kobaru
