// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

namespace kobaru {

// A PostgreSQL server of the test's own (postgres_cluster.sh): a cluster made in a temporary
// folder, reached by a Unix socket there alone, with an empty database. Stopped and started again
// for the tests of a database that goes away; ended and removed with the object.
class PostgresCluster {
 public:
  // Throws std::runtime_error with the script's words when the cluster cannot be made or started.
  PostgresCluster();
  ~PostgresCluster();
  PostgresCluster(const PostgresCluster&) = delete;
  PostgresCluster& operator=(const PostgresCluster&) = delete;

  // The database's address (postgresql://…), for --data or openDatabase.
  const std::string& address() const { return address_; }
  // Stops the server at once, cutting its clients off; start() brings it back with its data.
  void stop();
  void start();

 private:
  std::string run(const char* action);
  std::filesystem::path folder_;
  std::string address_;
};

}  // namespace kobaru
