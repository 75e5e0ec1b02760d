// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "results/summary.h"

namespace kobaru {

// One trainee of a hall against the others: their session at a glance, their bids, and their
// place, the best first.
struct Standing {
  int bidder = 0;
  std::string name;
  Summary summary;
  int bids = 0;   // every bid that raised or took the right
  int place = 0;  // 1 for the best; trainees alike share a place
};

struct TraineeLots {
  int bidder;
  std::string name;
  const Lots* lots;
};

// Ranked by the total margin against their limits (more is better), then by the buys over the
// limit (fewer is better), then by the median reaction to a stop (quicker is better); the order
// of joining breaks a tie for the listing but not the place.
std::vector<Standing> standings(const std::vector<TraineeLots>& trainees);

// A table of the trainer's results, as the hall's panel heads it: its name and its headings.
struct TableHeads {
  std::string name;
  std::vector<std::string> headings;
};
// The standings' heading of the buys over the limit.
inline constexpr char kOverLimitHeading[] = "上限超え";
// 順位: each trainee's place, name, bids, lots won, total margin (its text: differenceText) and
// buys over the limit.
TableHeads standingsHeads();
// 出品ごとの成績: the trainee's name, then the lots' headings.
TableHeads lotsHeads();

}  // namespace kobaru
