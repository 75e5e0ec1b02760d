// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace kobaru {

class Form1;

// What a lot of the full-automatic practice is put on the board with, when something other than
// the form's own draws decides it; whatever is left out stays as drawn.
struct LotConditions {
  std::optional<double> start;       // thousands of yen, the clock's first price
  std::optional<double> guide;       // thousands of yen, the sell-out price the guide shows
  std::optional<std::string> speed;  // the speed entry's text, seconds a step
  std::optional<double> floorLimit;  // thousands of yen, how far the floor goes past the sell-out
};

// Decides the lots of the full-automatic practice in place of the form's draws (which are made
// all the same, so that the form's stream stays as it is), and when the next lot may come.
class LotSource {
 public:
  virtual ~LotSource() = default;
  // The next lot is about to go on the board, with the form's own draws made.
  virtual LotConditions nextLot(const Form1& form) = 0;
  // Whether the next lot may go on the board, the board having waited this many seconds past
  // its usual countdown.
  virtual bool mayGoOn(int secondsWaited) = 0;
};

}  // namespace kobaru
