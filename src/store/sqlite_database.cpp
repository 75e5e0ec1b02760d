// SPDX-License-Identifier: MIT
#include <sqlite3.h>

#include <map>

#include "store/database.h"

namespace kobaru {

namespace {

class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(const std::filesystem::path& file) : where_(file.string()) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw DatabaseError("cannot open " + where_ + ": " + why, false);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
      run("PRAGMA journal_mode=WAL");
      // Every lot on disk before the hall goes on, also after a power cut.
      run("PRAGMA synchronous=FULL");
      run("PRAGMA foreign_keys=ON");
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteDatabase() override {
    for (auto& [sql, s] : prepared_) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  void exec(const std::string& sql) override {
    // A cached statement would hold the tables a migration drops.
    forget();
    run(sql);
  }

  std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* s = statement(sql);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (std::size_t i = 0; i < params.size(); ++i) {
      // $1, $2, … by their names: SQLite numbers named parameters by their first appearance.
      const int at = sqlite3_bind_parameter_index(s, ("$" + std::to_string(i + 1)).c_str());
      if (at == 0) continue;
      const SqlValue& v = params[i];
      if (const auto* n = std::get_if<std::int64_t>(&v)) {
        sqlite3_bind_int64(s, at, *n);
      } else if (const auto* d = std::get_if<double>(&v)) {
        sqlite3_bind_double(s, at, *d);
      } else if (const auto* t = std::get_if<std::string>(&v)) {
        sqlite3_bind_text(s, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_null(s, at);
      }
    }
    std::vector<SqlRow> rows;
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
      SqlRow row;
      const int columns = sqlite3_column_count(s);
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(s, c)) {
          case SQLITE_INTEGER:
            row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(s, c)));
            break;
          case SQLITE_FLOAT:
            row.emplace_back(sqlite3_column_double(s, c));
            break;
          case SQLITE_NULL:
            row.emplace_back(std::monostate{});
            break;
          default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            row.emplace_back(std::string(t ? t : "", sqlite3_column_bytes(s, c)));
          }
        }
      }
      rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE) {
      const std::string why = sqlite3_errmsg(db_);
      sqlite3_reset(s);
      throw DatabaseError(where_ + ": " + why, false);
    }
    sqlite3_reset(s);
    return rows;
  }

  void begin() override { run("BEGIN IMMEDIATE"); }
  void beginMigration() override { begin(); }
  void commit() override { run("COMMIT"); }
  void rollback() noexcept override { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
  int schemaVersion() override {
    const auto rows = query("PRAGMA user_version", {});
    return rows.empty() ? 0 : static_cast<int>(std::get<std::int64_t>(rows[0][0]));
  }
  void setSchemaVersion(int version) override {
    run("PRAGMA user_version=" + std::to_string(version));
  }
  // A file does not go away as a server does; what failed is tried again as it is.
  bool reconnect() noexcept override { return true; }
  const std::string& where() const override { return where_; }

 private:
  void run(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
    const std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw DatabaseError(where_ + ": " + why, false);
  }
  sqlite3_stmt* statement(const std::string& sql) {
    if (const auto p = prepared_.find(sql); p != prepared_.end()) return p->second;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db_);
      sqlite3_finalize(s);
      throw DatabaseError(where_ + ": " + why, false);
    }
    // Statements made for many rows at once differ by their count: keep the cache small.
    if (prepared_.size() >= kMostPrepared) forget();
    return prepared_.emplace(sql, s).first->second;
  }
  void forget() {
    for (auto& [sql, s] : prepared_) sqlite3_finalize(s);
    prepared_.clear();
  }

  static constexpr std::size_t kMostPrepared = 64;
  std::string where_;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> prepared_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteDatabase>(file);
}

}  // namespace kobaru
