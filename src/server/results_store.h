// SPDX-License-Identifier: MIT
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "results/lot_result.h"

namespace kobaru {

// The halls' ended lots, kept in an SQLite file (write-ahead log) so that a server killed in the
// middle of a lot loses none that ended: each is written, and on disk, before the hall goes on.
// The lots that end together (a room's at one lot's end) are one transaction: one sync to disk.
// Each lot is kept as its fields, and each hall with the lots' headings of the program that kept
// it, so that its table reads as it did then. The file's schema has a version; a newer program
// brings an older file up to its own, and an older program refuses a newer file.
class ResultsStore {
 public:
  static constexpr int kSchemaVersion = 5;

  // Opens (or makes) the file, its folder included; throws StoreError saying what failed.
  explicit ResultsStore(const std::filesystem::path& file);
  ~ResultsStore();
  ResultsStore(const ResultsStore&) = delete;
  ResultsStore& operator=(const ResultsStore&) = delete;

  struct StoredHall {
    std::string id, opened;             // opened: UTC, ISO 8601
    int lots = 0;                       // lots that ended with a trainee in them
    std::string title;                  // "" for a hall kept before halls had titles
    std::optional<std::string> course;  // the course's name; none: the hall's own lots
    int trainees = 0;                   // who took part in a lot
  };
  struct StoredLot {
    int bidder;
    std::string name;
    // The lot's fields; or, for a lot kept by a program before they were, its cells as written.
    std::variant<LotResult, std::vector<std::string>> lot;
  };

  // Each returns false once writing has failed, and writes nothing more. A hall's line is who
  // reads it among the earlier halls: "" for the halls the server opens of its own, one after
  // another; a hall opened on request is a line of its own. `headings`: the lots' headings the
  // hall keeps its lots under.
  bool openHall(const std::string& id, const std::string& line,
                const std::vector<std::string>& headings);
  // The hall's title and course (none: its own lots), as they are now.
  bool describe(const std::string& hall, const std::string& title,
                const std::optional<std::string>& course);
  // All of them or, when writing fails, none.
  bool lots(const std::string& hall, const std::vector<StoredLot>& lots);
  bool writing() const { return error_.empty(); }
  // Why writing failed.
  const std::string& error() const { return error_; }

  // The halls kept of one line, the newest first, and one hall's lots in the order they were
  // kept.
  std::vector<StoredHall> halls(const std::string& line);
  std::vector<StoredLot> lotsOf(const std::string& hall);
  std::vector<std::string> headingsOf(const std::string& hall);
  // Whether the file has ever had this hall.
  bool kept(const std::string& hall);
  const std::filesystem::path& file() const { return file_; }

 private:
  void exec(const char* sql);
  bool failed(const char* what);
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::string error_;
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the results are kept unless told: $XDG_DATA_HOME/kobaru/hall.sqlite, or under
// ~/.local/share without it.
std::filesystem::path defaultStoreFile();

}  // namespace kobaru
