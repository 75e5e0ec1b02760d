// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "server/input_rate.h"
#include "server/peer.h"
#include "sheet/limits.h"

namespace kobaru {

// A page connected to a hall, as the hall knows it: whose it is once welcomed, what it was last
// shown of its own, and how it has behaved.
struct HallPage {
  enum class Role { Unknown, Trainer, Trainee, Screen };
  Role role = Role::Unknown;
  int bidder = 0;                                  // a trainee's
  std::uint64_t resultsShown = ~std::uint64_t{0};  // the revision of a trainee's results sent
  std::string held;                                // the button it was last shown held
  // What it was last sent of the lot's sheet and drill, and of a trainee's limit and debrief.
  std::uint64_t sheetShown = 0;
  std::pair<Drill, Drill> drillShown{};
  std::optional<LimitMark> limitShown;
  bool appraisingShown = false;
  std::uint64_t debriefShown = 0;
  std::size_t efficienciesShown = 0;  // a trainer's
  int bad = 0;                        // messages the hall could not take
  InputRate rate;
};
using HallPages = std::map<Peer*, HallPage>;

}  // namespace kobaru
