// SPDX-License-Identifier: MIT
// The right signs: who holds the last bid, the trainee or another buyer.
#include "practice/form1.h"

namespace kobaru {

void drawRight(const WhoseSigns& s, Whose whose, Color ownColor) {
  if (whose == Whose::Own) {
    s.Label10.foreColor = ownColor;
    s.kenri2.visible = ownColor == kRed;  // with bid assist off the lower board keeps quiet
    s.kenri.caption = "練習者権利発生";
  } else {
    s.Label10.foreColor = kBlack;
    s.kenri.caption.clear();
    s.kenri2.visible = false;
  }
}

void Form1::kenrihyouji() {
  drawRight(signs(), Whose::Own, kenriiro);
}

void Form1::kenrikesu() {
  drawRight(signs(), Whose::Others, kenriiro);
}

}  // namespace kobaru
