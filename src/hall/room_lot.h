// SPDX-License-Identifier: MIT
// An ended lot as the room is debriefed on it: its price against the guide, who bought it and
// how well, and whether it went to the highest limit.
#pragma once

#include <optional>
#include <string>

namespace kobaru {

struct RoomLot {
  enum class Buyer { Trainee, Rival, Floor, Nobody };
  int lot = 0;
  std::optional<double> price;  // 万円; none: no sale
  std::optional<double> guide;  // 万円: the guide, or in 査定 the car's value; none: none set
  bool guideIsValue = false;
  Buyer buyer = Buyer::Nobody;
  std::string winner;              // the trainee's or rival's name ("" for the floor or nobody)
  std::optional<double> margin;    // 万円: the buying trainee's limit less the price
  std::optional<bool> highestWon;  // none: no trainee had a limit
  friend bool operator==(const RoomLot&, const RoomLot&) = default;
};

}  // namespace kobaru
