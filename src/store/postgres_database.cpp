// SPDX-License-Identifier: MIT
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <memory>

#include "store/database.h"

namespace kobaru {

namespace {

// The types' numbers as PostgreSQL's catalogue has them (pg_type.oid); they never change.
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kNumeric = 1700;

// The migrations' lock: one number of this program's own among the database's advisory locks.
constexpr long long kMigrationLock = 0x4b6f626172755f31;  // "Kobaru_1"

// libpq's messages end with a line break.
std::string trimmed(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The address as messages may show it: a password in it, as user:password@ or as
// password=…, is left out.
std::string withoutPassword(const std::string& address) {
  std::string where = address;
  const auto scheme = where.find("://");
  if (scheme == std::string::npos) return where;
  const auto authority = scheme + 3;
  const auto end = where.find_first_of("/?", authority);
  const auto at = where.rfind('@', end == std::string::npos ? where.size() : end);
  if (at != std::string::npos && at >= authority) {
    const auto colon = where.find(':', authority);
    if (colon < at) where.erase(colon, at - colon);
  }
  const auto query = where.find('?');
  if (query == std::string::npos) return where;
  std::string kept;
  std::size_t from = query + 1;
  while (from <= where.size()) {
    const auto amp = std::min(where.find('&', from), where.size());
    const std::string part = where.substr(from, amp - from);
    if (!part.empty() && !part.starts_with("password=")) kept += (kept.empty() ? "" : "&") + part;
    from = amp + 1;
  }
  return where.substr(0, query) + (kept.empty() ? "" : "?" + kept);
}

// A value as PostgreSQL reads it from text: integers as they are, numbers with every digit that
// tells them apart, so that each comes back as it went.
std::string text(const SqlValue& value) {
  if (const auto* n = std::get_if<std::int64_t>(&value)) return std::to_string(*n);
  if (const auto* d = std::get_if<double>(&value)) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", *d);
    return buffer;
  }
  return std::get<std::string>(value);
}

// A column's text as its type reads: integers and numbers as such, anything else as text.
SqlValue valueOf(const PGresult* result, int row, int column) {
  if (PQgetisnull(result, row, column)) return std::monostate{};
  const char* t = PQgetvalue(result, row, column);
  const int length = PQgetlength(result, row, column);
  switch (PQftype(result, column)) {
    case kInt2:
    case kInt4:
    case kInt8: {
      std::int64_t n = 0;
      std::from_chars(t, t + length, n);
      return n;
    }
    case kFloat4:
    case kFloat8:
    case kNumeric: {
      // NaN and the infinities come as words, which from_chars reads too.
      double d = 0;
      std::from_chars(t, t + length, d);
      return d;
    }
    default:
      return std::string(t, length);
  }
}

struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultFree>;

class PostgresDatabase final : public Database {
 public:
  explicit PostgresDatabase(const std::string& address) : where_(withoutPassword(address)) {
    // The address's own settings override those before it; the last is how the statements'
    // texts are written. Over a network, one that stops carrying anything is found out in
    // seconds (data unanswered for 5 s, or a silent peer missing three probes), not after the
    // system's quarter of an hour, for the server's halls wait on each statement.
    const char* keywords[] = {"connect_timeout",
                              "tcp_user_timeout",
                              "keepalives_idle",
                              "keepalives_interval",
                              "keepalives_count",
                              "application_name",
                              "dbname",
                              "client_encoding",
                              nullptr};
    const char* values[] = {"2",           "5000",          "5",    "2",    "3",
                            "kobaru-hall", address.c_str(), "UTF8", nullptr};
    connection_ = PQconnectdbParams(keywords, values, 1);
    if (!connection_) throw DatabaseError("cannot open " + where_ + ": out of memory", false);
    if (PQstatus(connection_) != CONNECTION_OK) {
      const std::string why = trimmed(PQerrorMessage(connection_));
      PQfinish(connection_);
      throw DatabaseError("cannot open " + where_ + ": " + why, false);
    }
    settle();
  }
  ~PostgresDatabase() override { PQfinish(connection_); }

  void exec(const std::string& sql) override { check(Result(PQexec(connection_, sql.c_str()))); }

  std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override {
    std::vector<std::string> texts;
    texts.reserve(params.size());
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const SqlValue& p : params) {
      if (std::holds_alternative<std::monostate>(p)) {
        values.push_back(nullptr);
      } else {
        texts.push_back(text(p));
        values.push_back(texts.back().c_str());
      }
    }
    const int count = static_cast<int>(params.size());
    // The parameters' types are left to the server, which reads them from where they stand.
    const std::string* name = prepared(sql, count);
    Result result(
        name ? PQexecPrepared(connection_, name->c_str(), count, values.data(), nullptr, nullptr, 0)
             : PQexecParams(connection_, sql.c_str(), count, nullptr, values.data(), nullptr,
                            nullptr, 0));
    check(result);
    std::vector<SqlRow> rows;
    const int n = PQntuples(result.get()), columns = PQnfields(result.get());
    rows.reserve(n);
    for (int r = 0; r < n; ++r) {
      SqlRow row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row.push_back(valueOf(result.get(), r, c));
      rows.push_back(std::move(row));
    }
    return rows;
  }

  void begin() override { exec("BEGIN"); }
  // Two servers started at once: the second waits here until the first has migrated, and then
  // finds nothing left to do.
  void beginMigration() override {
    exec("BEGIN; SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");
  }
  void commit() override { exec("COMMIT"); }
  void rollback() noexcept override {
    if (PQstatus(connection_) == CONNECTION_OK) PQclear(PQexec(connection_, "ROLLBACK"));
  }

  // One row of one table; none before the first migration.
  int schemaVersion() override {
    const auto made = query(
        "SELECT 1 FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename ="
        " 'kobaru_schema'",
        {});
    if (made.empty()) return 0;
    const auto rows = query("SELECT version FROM kobaru_schema", {});
    return rows.empty() ? 0 : static_cast<int>(std::get<std::int64_t>(rows[0][0]));
  }
  void setSchemaVersion(int version) override {
    exec(
        "CREATE TABLE IF NOT EXISTS kobaru_schema (version INTEGER NOT NULL);"
        "DELETE FROM kobaru_schema;"
        "INSERT INTO kobaru_schema (version) VALUES (" +
        std::to_string(version) + ")");
  }

  bool reconnect() noexcept override {
    if (PQstatus(connection_) == CONNECTION_OK) return true;
    // The statements prepared went with the connection.
    prepared_.clear();
    PQreset(connection_);
    if (PQstatus(connection_) != CONNECTION_OK) return false;
    settle();
    return true;
  }
  const std::string& where() const override { return where_; }

 private:
  // What each connection is set to, at first and again when made anew.
  void settle() {
    // Notices ("already exists, skipping") are no news to anyone reading the server's output.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
    // A statement prepared is planned once: for a room's lots, thousands of parameters, planning
    // again at each write would double the lot end's wait. The statements here gain nothing
    // from plans made for their values.
    PQclear(PQexec(connection_, "SET plan_cache_mode = force_generic_plan"));
  }

  void check(const Result& result) {
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
    const std::string why =
        trimmed(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(connection_));
    throw DatabaseError(where_ + ": " + (why.empty() ? trimmed(PQerrorMessage(connection_)) : why),
                        PQstatus(connection_) == CONNECTION_BAD);
  }

  // The statement's name on the server, prepared the first time its text is asked for; none
  // once so many are: statements for many rows at once differ by their count, and the rest are
  // sent with their text each time.
  const std::string* prepared(const std::string& sql, int params) {
    if (const auto p = prepared_.find(sql); p != prepared_.end()) return &p->second;
    if (prepared_.size() >= kMostPrepared) return nullptr;
    std::string name = "kobaru_" + std::to_string(++named_);
    check(Result(PQprepare(connection_, name.c_str(), sql.c_str(), params, nullptr)));
    return &prepared_.emplace(sql, std::move(name)).first->second;
  }

  static constexpr std::size_t kMostPrepared = 64;
  std::string where_;
  PGconn* connection_ = nullptr;
  std::map<std::string, std::string> prepared_;
  unsigned long named_ = 0;
};

}  // namespace

std::unique_ptr<Database> openPostgres(const std::string& address) {
  return std::make_unique<PostgresDatabase>(address);
}

}  // namespace kobaru
