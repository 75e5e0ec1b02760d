// SPDX-License-Identifier: MIT
#pragma once

// A results' store for a test, on an SQLite file or on a PostgreSQL server of the test's own,
// whose database the test sends away and brings back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/results_store.h"
#include "support/breakable_database.h"
#include "support/postgres_cluster.h"

namespace kobaru {

enum class StoreKind { Sqlite, Postgres };

inline std::string storeKindName(const testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

class TestStore {
 public:
  TestStore(StoreKind kind, const std::filesystem::path& folder) {
    if (kind == StoreKind::Postgres) {
      cluster_ = std::make_unique<PostgresCluster>();
      store_ = std::make_unique<ResultsStore>(cluster_->address());
    } else {
      breakable = new BreakableDatabase(openSqlite(folder / "hall.sqlite"));
      store_ = std::make_unique<ResultsStore>(std::unique_ptr<Database>(breakable));
    }
  }
  ResultsStore& store() { return *store_; }
  // The database's data, for a second store or a server on it.
  std::string data(const std::filesystem::path& folder) const {
    return cluster_ ? cluster_->address() : (folder / "hall.sqlite").string();
  }
  void goAway() {
    if (cluster_) cluster_->stop();
    if (breakable) breakable->away = true;
  }
  void comeBack() {
    if (cluster_) cluster_->start();
    if (breakable) breakable->away = false;
  }
  // The SQLite file's, which counts the store's attempts to connect again (none for PostgreSQL).
  BreakableDatabase* breakable = nullptr;

 private:
  std::unique_ptr<PostgresCluster> cluster_;
  std::unique_ptr<ResultsStore> store_;
};

}  // namespace kobaru
