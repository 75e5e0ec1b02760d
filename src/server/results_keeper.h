// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "hall/hall_session.h"
#include "server/results_store.h"
#include "wire/hall_messages.h"

namespace kobaru {

// Keeps a hall's ended lots in the results' store (none: nowhere), and reads back the hall's and
// its line's earlier halls for the trainer.
class ResultsKeeper {
 public:
  // Opens the hall in the store; `writing()` tells whether that worked.
  ResultsKeeper(ResultsStore* store, std::string hall, std::string line);
  // Keeps every lot of these trainees that has ended since, in one write: a lot's end in a full
  // room is one. False once the store has failed (now or before): nothing is kept from then on.
  bool keep(const HallSession& session, const std::vector<int>& trainees);
  bool writing() const { return !store_ || store_->writing(); }
  bool storing() const { return store_ != nullptr; }
  // Why the store failed.
  std::string error() const { return store_ ? store_->error() : std::string(); }
  // The halls of the line, this one marked.
  std::vector<KeptHall> halls() const;
  // This hall's title and course as they are now (none: its own lots); false when the store
  // failed.
  bool describe(const std::string& title, const std::optional<std::string>& course);
  // A hall's lots, each named, under the headings it keeps them under ("" for this one, whose
  // lot under way is no result yet, titled `title` and dated `date`); nothing for a hall the line
  // does not have.
  std::optional<HallTable> lotsOf(const HallSession& session, const std::string& hall,
                                  const std::string& title, const std::string& date) const;
  const std::string& hall() const { return hall_; }

 private:
  ResultsStore* store_;
  std::string hall_, line_;
  std::map<int, std::size_t> kept_;  // each trainee's lots kept so far
};

}  // namespace kobaru
