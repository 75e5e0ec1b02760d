// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/lot_result.h"
#include "results/summary.h"

namespace kobaru {

// A trainee's lot as their progress across halls shows it: what it taught, in one line.
struct ProgressLot {
  int lot = 0;
  Outcome outcome = Outcome::Running;
  Drill drill = Drill::Free;
  std::optional<double> margin;  // limit less price, 万円 (bought with a limit)
  std::optional<double> overBy;  // bought over the limit, by this much
  bool missed = false;           // a chance missed
  std::optional<double> appraisalError;
  std::optional<double> stopReactionMs;  // the median of the lot's
};

// One hall of a trainee's: when it was, how it went in all, and each lot.
struct HallProgress {
  std::string hall, title, opened;
  Summary figures;
  std::vector<ProgressLot> lots;
};

// A trainee's halls, the oldest first, and how they went over all of them.
struct Progress {
  std::vector<HallProgress> halls;
  Summary total;
};

// A hall's lots of one trainee, as kept.
struct HallOfLots {
  std::string hall, title, opened;
  Lots lots;
};
Progress progressOf(const std::vector<HallOfLots>& halls);

}  // namespace kobaru
