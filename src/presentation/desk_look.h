// SPDX-License-Identifier: MIT
#pragma once

#include "presentation/viewer.h"
#include "sheet/practice_desk.h"

namespace kobaru {

// The board's guide price box, which 査定 leaves empty for a trainee; every viewer's look that
// hides it empties it so.
inline constexpr char kGuideBox[] = "meyasugaku";
void hideGuide(DisplayedElement& d);

// How the single-user trainee sees the board under their drill: in 査定 the guide price box
// (meyasugaku) stands empty; otherwise nothing differs. Give it to the session as its look.
class DeskLook : public ElementLook {
 public:
  explicit DeskLook(const PracticeDesk& desk) : desk_(desk) {}
  bool alters(const Element& e) const override;
  void apply(DisplayedElement& d) const override;
  std::uint64_t inputsOf(const Element& e) const override;

 private:
  const PracticeDesk& desk_;
};

}  // namespace kobaru
