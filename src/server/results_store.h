// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "results/lot_result.h"
#include "store/database.h"

namespace kobaru {

// The halls' ended lots, the classes, their rosters and their halls, kept in a database: an
// SQLite file (write-ahead log) for one server, or a PostgreSQL database that several share. So
// that a server killed in the middle of a lot loses none that ended, each is written, and on
// disk, before the hall goes on; the lots that end together (a room's at one lot's end) are one
// statement. Each lot is kept as its fields, and each hall with the lots' headings of the program
// that kept it, so that its table reads as it did then. The schema has a version; a newer program
// brings an older database up to its own, and an older program refuses a newer one.
//
// A database that goes away is no failure for good: a write that fails returns false and says
// why (`error`), the next call connects again, and what was not written is written again by its
// caller. Writing a lot again (its first write went through unanswered) keeps it once.
class ResultsStore {
 public:
  static constexpr int kSchemaVersion = 6;

  // Opens (or makes) the database `data` names (see openDatabase); throws StoreError saying what
  // failed, also when it cannot be written.
  explicit ResultsStore(const std::string& data);
  // On a database opened already (a test's, which may fail on demand).
  explicit ResultsStore(std::unique_ptr<Database> db);
  ~ResultsStore();
  ResultsStore(const ResultsStore&) = delete;
  ResultsStore& operator=(const ResultsStore&) = delete;

  struct StoredHall {
    std::string id, opened;             // opened: UTC, ISO 8601
    int lots = 0;                       // lots that ended with a trainee in them
    std::string title;                  // "" for a hall kept before halls had titles
    std::optional<std::string> course;  // the course's name; none: the hall's own lots
    int trainees = 0;                   // who took part in a lot
    bool ended = false;                 // the hall has ended
  };
  struct StoredLot {
    int bidder;
    std::string name;
    // The lot's fields; or, for a lot kept by a program before they were, its cells as written.
    std::variant<LotResult, std::vector<std::string>> lot;
    // The class's trainee who played it under their code (none: no code).
    std::optional<std::string> trainee = std::nullopt;
  };
  struct Class {
    std::string id, name, created;
  };
  struct RosterEntry {
    std::string id, name, code, added;  // the trainee's id (in addresses), and personal code
  };
  // A trainee's lots of one hall, the lots in the order they were kept.
  struct HallLots {
    StoredHall hall;
    std::vector<LotResult> lots;
  };

  // Each write returns false when it failed, and says why in `error()`. A hall's line is who
  // reads it among the earlier halls: the server's instance name ("" without one) for the halls
  // it opens of its own, one after another; a hall opened on request is a line of its own, a
  // class's hall the class's. `headings`: the lots' headings the hall keeps its lots under.
  bool openHall(const std::string& id, const std::string& line,
                const std::vector<std::string>& headings,
                const std::optional<std::string>& classId = std::nullopt);
  // The hall's title and course (none: its own lots), as they are now.
  bool describe(const std::string& hall, const std::string& title,
                const std::optional<std::string>& course);
  // All of them or none. A lot of a trainee deleted meanwhile is not kept.
  bool lots(const std::string& hall, const std::vector<StoredLot>& lots);
  // The hall has ended: a class's open hall is no longer it.
  bool endHall(const std::string& hall);
  // Whether the last call reached the database.
  bool available() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // The classes, and what is read: each throws StoreError when the database cannot be reached
  // or refuses. A class's key is kept as its hash alone.
  Class createClass(const std::string& name, const std::string& key);
  // The class, if its key is this one; none for another key, or no such class.
  std::optional<Class> classFor(const std::string& id, const std::string& key);
  RosterEntry addTrainee(const std::string& classId, const std::string& name);
  std::vector<RosterEntry> roster(const std::string& classId);
  // The trainee and everything kept of them; false when the class has no such trainee.
  bool deleteTrainee(const std::string& classId, const std::string& trainee);
  // Whose personal code it is: their class and their entry; none for nobody's.
  std::optional<std::pair<Class, RosterEntry>> traineeByCode(const std::string& code);
  // The class's halls, the newest first, and the newest that has not ended (none: none open).
  std::vector<StoredHall> classHalls(const std::string& classId);
  std::optional<std::string> openHallOf(const std::string& classId);
  // The trainee's lots, hall by hall, the oldest hall first.
  std::vector<HallLots> traineeLots(const std::string& trainee);
  // The halls kept of one line, the newest first, and one hall's lots in the order they were
  // kept.
  std::vector<StoredHall> halls(const std::string& line);
  std::vector<StoredLot> lotsOf(const std::string& hall);
  std::vector<std::string> headingsOf(const std::string& hall);
  // Whether the database has ever had this hall.
  bool kept(const std::string& hall);

  // The lots already kept of one bidder of a hall are the trainee's from now on (false: failed,
  // as the writes above).
  bool claim(const std::string& hall, int bidder, const std::string& trainee);
  const std::string& where() const;

 private:
  template <typename Write>
  bool attempt(const char* what, Write&& write);
  template <typename Read>
  auto read(Read&& read) -> decltype(read());
  std::unique_ptr<Database> db_;
  bool lost_ = false;  // the connection was lost: made again before the next call
  std::string error_;
  std::map<std::string, std::int64_t> nextSeq_;  // each hall's next lot's number, once written
  std::set<std::string> unsure_;  // halls whose last write of lots failed: kept, or not?
};

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the results are kept unless told: $XDG_DATA_HOME/kobaru/hall.sqlite, or under
// ~/.local/share without it.
std::filesystem::path defaultStoreFile();

}  // namespace kobaru
