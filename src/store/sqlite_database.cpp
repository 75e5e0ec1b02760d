// SPDX-License-Identifier: MIT
#include <sqlite3.h>

#include <cctype>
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
    for (auto& [sql, p] : prepared_) sqlite3_finalize(p.s);
    sqlite3_close(db_);
  }

  void exec(const std::string& sql) override {
    // A cached statement would hold the tables a migration drops.
    forget();
    run(sql);
  }

  std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override {
    const Prepared& p = statement(sql);
    sqlite3_stmt* s = p.s;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    for (std::size_t i = 0; i < p.order.size(); ++i) {
      if (p.order[i] >= params.size()) continue;
      const int at = static_cast<int>(i) + 1;
      const SqlValue& v = params[p.order[i]];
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
  // A statement, with which of the parameters each of its own stands for, in their order.
  struct Prepared {
    sqlite3_stmt* s;
    std::vector<std::size_t> order;
  };
  // The statement is given to SQLite with each $N written "?", which it numbers as they come:
  // named or numbered ones it looks up among all before, which takes a tenth of a second for the
  // thousands of a room's lots. Quoted texts and names stay as they are.
  const Prepared& statement(const std::string& sql) {
    if (const auto p = prepared_.find(sql); p != prepared_.end()) return p->second;
    std::string text;
    text.reserve(sql.size());
    Prepared p{nullptr, {}};
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
      const char c = sql[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '$' && i + 1 < sql.size() &&
                 std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
        std::size_t number = 0;
        while (i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])))
          number = number * 10 + static_cast<std::size_t>(sql[++i] - '0');
        // $0 stands for nothing: bound to no parameter, it stays NULL.
        p.order.push_back(number == 0 ? static_cast<std::size_t>(-1) : number - 1);
        text += '?';
        continue;
      }
      text += c;
    }
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &p.s, nullptr) != SQLITE_OK) {
      const std::string why = sqlite3_errmsg(db_);
      sqlite3_finalize(p.s);
      throw DatabaseError(where_ + ": " + why, false);
    }
    // Statements made for many rows at once differ by their count: keep the cache small.
    if (prepared_.size() >= kMostPrepared) forget();
    return prepared_.emplace(sql, std::move(p)).first->second;
  }
  void forget() {
    for (auto& [sql, p] : prepared_) sqlite3_finalize(p.s);
    prepared_.clear();
  }

  static constexpr std::size_t kMostPrepared = 64;
  std::string where_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Prepared> prepared_;
};

}  // namespace

std::unique_ptr<Database> openSqlite(const std::filesystem::path& file) {
  return std::make_unique<SqliteDatabase>(file);
}

}  // namespace kobaru
