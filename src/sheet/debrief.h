// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/lot_result.h"
#include "sheet/auction_sheet.h"

namespace kobaru {

// What one ended lot taught one trainee.
struct Debrief {
  enum class Kind {
    WonWithin,    // bought at or under the limit
    WonOver,      // bought over the limit
    Missed,       // another bought it where one position more was within the limit
    RightToStop,  // another bought it above the limit
    NoSale,       // nobody bought it
    Watched,      // an appraisal lot without an appraisal, not bought
  };
  Kind kind;
  int lot = 0;
  std::string title;  // "No.1001　落札：上限内", ...
  struct Line {
    std::string text;
    bool warning = false;  // drawn in red
  };
  std::vector<Line> lines;
};

// The lot's debrief, from its result (with its value, limit and appraisal) and, for an appraisal,
// the sheet's valuation; nothing for a lot that did not end (forced stop, next lot, end).
std::optional<Debrief> debriefOf(const LotResult& lot, const Valuation* valuation);

}  // namespace kobaru
