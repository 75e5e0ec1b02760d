// SPDX-License-Identifier: MIT
#pragma once

// A database that goes away on demand and comes back: an SQLite file underneath, every call
// failing as a lost connection would while `away`.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/database.h"

namespace kobaru {

class BreakableDatabase : public Database {
 public:
  explicit BreakableDatabase(std::unique_ptr<Database> db) : db_(std::move(db)) {}
  bool away = false;
  int attempts = 0;  // connections tried again

  void exec(const std::string& sql) override {
    check();
    db_->exec(sql);
  }
  std::vector<SqlRow> query(const std::string& sql, const std::vector<SqlValue>& params) override {
    check();
    return db_->query(sql, params);
  }
  void begin() override {
    check();
    db_->begin();
  }
  void beginMigration() override {
    check();
    db_->beginMigration();
  }
  void commit() override {
    check();
    db_->commit();
  }
  void rollback() noexcept override { db_->rollback(); }
  int schemaVersion() override {
    check();
    return db_->schemaVersion();
  }
  void setSchemaVersion(int version) override {
    check();
    db_->setSchemaVersion(version);
  }
  bool reconnect() noexcept override {
    ++attempts;
    return !away;
  }
  const std::string& where() const override { return db_->where(); }

 private:
  void check() {
    if (!away) return;
    // What was begun is gone with the connection; a database's words begin with where it is.
    db_->rollback();
    throw DatabaseError(where() + ": server closed the connection unexpectedly", true);
  }
  std::unique_ptr<Database> db_;
};

}  // namespace kobaru
