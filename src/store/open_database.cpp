// SPDX-License-Identifier: MIT
#include "store/database.h"

namespace kobaru {

bool namesPostgres(const std::string& data) {
  return data.starts_with("postgresql://") || data.starts_with("postgres://");
}

// Any text not matched above is taken as an SQLite file path.
std::unique_ptr<Database> openDatabase(const std::string& data) {
  return namesPostgres(data) ? openPostgres(data) : openSqlite(data);
}

}  // namespace kobaru
