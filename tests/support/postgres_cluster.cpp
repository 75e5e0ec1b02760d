// SPDX-License-Identifier: MIT
#include "support/postgres_cluster.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace kobaru {

PostgresCluster::PostgresCluster() {
  // Short, as the socket's path must be: under $TMPDIR only when that is short too.
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp && std::string(tmp).size() <= 60 ? tmp : "/tmp";
  std::string pattern = base + "/kobaru-pg-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + base);
  folder_ = pattern;
  try {
    address_ = run("start");
  } catch (...) {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
    throw;
  }
}

PostgresCluster::~PostgresCluster() {
  try {
    run("stop");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

void PostgresCluster::stop() {
  run("stop");
}

void PostgresCluster::start() {
  run("start");
}

// The script's one line of output; its error output goes where the test's does.
std::string PostgresCluster::run(const char* action) {
  const std::string command =
      std::string("'" KOBARU_POSTGRES_CLUSTER "' ") + action + " '" + folder_.string() + "'";
  FILE* out = popen(command.c_str(), "r");
  if (!out) throw std::runtime_error("cannot run " + command);
  std::string said;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, out)) said += buffer;
  const int status = pclose(out);
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(command + " failed (status " + std::to_string(status) + ")");
  while (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

}  // namespace kobaru
