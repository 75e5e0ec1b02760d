// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hall/hall_csv.h"

namespace kobaru {

// Whether a hall's lot went where the trainees' limits say it should: to the trainee of the
// highest limit, at about the second-highest (what the next keenest was prepared to pay).
struct Efficiency {
  int lot = 0;
  std::vector<std::string> highest;   // the trainees of the highest limit, in the order given
  double highestLimit = 0;            // 万円
  std::optional<double> secondLimit;  // none: only one trainee had a limit
  std::optional<std::string> winner;  // the trainee who bought it; none: another buyer or nobody
  std::optional<double> price;        // 万円; none: no sale
  bool highestWon = false;
};

// From each trainee's result of one ended lot of 注文 or 査定 (those without a limit, who only
// watched, count for neither limit); nothing for a lot of 自由, one left unfinished, or one no
// trainee had a limit for.
std::optional<Efficiency> efficiencyOf(std::span<const TraineeLot> lot);

// The line the trainer reads: who should have bought it, who did, and the price against the
// second-highest limit.
std::string efficiencyText(const Efficiency& e);

}  // namespace kobaru
