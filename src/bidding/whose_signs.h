// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "practice/elements.h"

namespace kobaru {

// Whose the right or a won lot is, to one viewer of the screen: their own, or another buyer's.
// The single-user trainee's is their own whenever a trainee's is; a trainee of a hall sees
// another trainee's as another buyer's.
enum class Whose { Own, Others };

// Which of the twin buttons clears the ended lot, drawn red: the next lot's (Command10), the
// trainee's 確認 (Command14), or neither.
enum class Twin { None, NextLot, Confirm };

// The signs that tell whose the right and a won lot are. The screen draws them on its own
// elements; a hall draws them again for each trainee, on copies, with the same routines.
struct WhoseSigns {
  Label& Label10;     // 権利 on the board
  Label& kenri;       // the operator's status line
  Label& kenri2;      // the right sign of the lower board
  TextBox& tenmei;    // the buyer on the board
  Label& jibun;       // the lower board's buyer: the trainee
  Label& tanin;       // the lower board's buyer: another
  Button& Command10;  // clears a lot another buyer won, or none did
  Button& Command14;  // 確認: clears a lot the trainee won

  std::array<Element*, 8> all() const {
    return {&Label10, &kenri, &kenri2, &tenmei, &jibun, &tanin, &Command10, &Command14};
  }
};

// The right signs: the trainee's right lit in `ownColor` (the lower board's only when red, so that
// with bid assist off it keeps quiet), or none for another buyer's.
void drawRight(const WhoseSigns& s, Whose whose, Color ownColor);
// The twin buttons: `lit` red, the other grey.
void drawTwins(const WhoseSigns& s, Twin lit);
// The buyer of a won lot on both boards; `status` is the operator's line for the trainee's win.
void drawWinner(const WhoseSigns& s, Whose whose, const char* status);

}  // namespace kobaru
