// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hall/hall_session.h"
#include "server/results_store.h"
#include "wire/hall_messages.h"

namespace kobaru {

// Keeps a hall's ended lots in the results' store (none: nowhere), and reads back the hall's and
// its line's earlier halls for the trainer. A write that fails is owed, not lost: the next `write`
// writes everything owed, in order (the hall's opening, its title, the trainees' claims, the
// lots), until the store takes it.
class ResultsKeeper {
 public:
  // Opens the hall in the store, for its class if it has one; `owing()` tells whether that
  // failed, and the next `write` tries again.
  ResultsKeeper(ResultsStore* store, std::string hall, std::string line,
                std::optional<std::string> classId);
  // Every lot of these trainees (and of those given before) that has ended since is owed.
  void take(const HallSession& session, const std::vector<int>& trainees);
  // Writes what is owed, the lots in one write: a lot's end in a full room is one. False while
  // the store fails: it is owed still.
  bool write();
  // Something failed to be written and waits for the next `write`.
  bool owing() const { return store_ && !store_->available(); }
  bool storing() const { return store_ != nullptr; }
  // Why the last write failed.
  std::string error() const { return store_ ? store_->error() : std::string(); }
  // The halls of the line, this one marked; none when the store cannot be read.
  std::optional<std::vector<KeptHall>> halls() const;
  // This hall's title and course as they are now (none: its own lots) are owed.
  void describe(const std::string& title, const std::optional<std::string>& course);
  // The bidder plays under the class's trainee's code: their lots are kept as the trainee's,
  // those written before claimed (owed).
  void claim(int bidder, const std::string& trainee);
  std::optional<std::string> traineeOf(int bidder) const;
  const std::optional<std::string>& classId() const { return classId_; }
  // Writes what is owed and that the hall has ended; false while the store fails.
  bool end();
  // A hall's lots, each named, under the headings it keeps them under ("" for this one, whose
  // lot under way is no result yet, titled `title` and dated `date`); nothing for a hall the line
  // does not have. Throws StoreError when the store cannot be read.
  std::optional<HallTable> lotsOf(const HallSession& session, const std::string& hall,
                                  const std::string& title, const std::string& date) const;
  const std::string& hall() const { return hall_; }

 private:
  ResultsStore* store_;
  std::string hall_, line_;
  std::optional<std::string> classId_;
  bool opened_ = false;
  // The title and course not yet written.
  std::optional<std::pair<std::string, std::optional<std::string>>> description_;
  std::map<int, std::string> trainees_;           // who plays under a code, by bidder
  std::set<int> claims_;                          // their lots kept before, not yet claimed
  std::map<int, std::size_t> kept_;               // each trainee's lots taken to be written
  std::vector<ResultsStore::StoredLot> pending_;  // taken and not written yet
};

}  // namespace kobaru
