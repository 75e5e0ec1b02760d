// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "server/input_rate.h"
#include "server/peer.h"

namespace kobaru {

// A page connected to a hall, as the hall knows it: whose it is once welcomed, what it was last
// shown of its own, and how it has behaved.
struct HallPage {
  enum class Role { Unknown, Trainer, Trainee };
  Role role = Role::Unknown;
  int bidder = 0;                                  // a trainee's
  std::uint64_t resultsShown = ~std::uint64_t{0};  // the revision of a trainee's results sent
  std::string held;                                // the button it was last shown held
  int bad = 0;                                     // messages the hall could not take
  InputRate rate;
};
using HallPages = std::map<Peer*, HallPage>;

}  // namespace kobaru
