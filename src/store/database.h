// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace kobaru {

// A parameter's or a column's value: NULL, an integer, a number or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

// What the database refused or could not do, with its words. `gone`: the connection is lost (the
// server stopped, the network failed); the statement may work once `reconnect` does.
struct DatabaseError : std::runtime_error {
  DatabaseError(const std::string& what, bool gone) : std::runtime_error(what), gone(gone) {}
  bool gone;
};

// One connection to where the results are kept: an SQLite file, or a PostgreSQL database that
// several servers share. The statements are written once for both: parameters as $1, $2, … and
// the SQL both speak. Every call throws DatabaseError when it fails.
class Database {
 public:
  virtual ~Database() = default;
  // Statements without parameters, several separated by ";".
  virtual void exec(const std::string& sql) = 0;
  // One statement with its parameters; the rows it gives, each column as its value.
  virtual std::vector<SqlRow> query(const std::string& sql,
                                    const std::vector<SqlValue>& params) = 0;
  // A transaction that writes; the migrations' one also holds every other server's migrations off
  // until it ends.
  virtual void begin() = 0;
  virtual void beginMigration() = 0;
  virtual void commit() = 0;
  // Never throws: after a failure the transaction may already be gone with the connection.
  virtual void rollback() noexcept = 0;
  // The schema's version (0 for a new database), read and written inside the migration.
  virtual int schemaVersion() = 0;
  virtual void setSchemaVersion(int version) = 0;
  // Connects again after the connection was lost; false while the database is still away.
  virtual bool reconnect() noexcept = 0;
  // Where it is, for messages: the file, or the database's address without its password.
  virtual const std::string& where() const = 0;
};

// `data` names a PostgreSQL database by its address (postgresql://… or postgres://…), or else an
// SQLite file (made with its folder when missing). Throws DatabaseError when it cannot be opened.
std::unique_ptr<Database> openDatabase(const std::string& data);
std::unique_ptr<Database> openSqlite(const std::filesystem::path& file);
std::unique_ptr<Database> openPostgres(const std::string& address);
bool namesPostgres(const std::string& data);

}  // namespace kobaru
