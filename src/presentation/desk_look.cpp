// SPDX-License-Identifier: MIT
// The single-user trainee's board under their drill.
#include "presentation/desk_look.h"

#include "practice/elements.h"

namespace kobaru {

void hideGuide(DisplayedElement& d) {
  if (auto* box = std::get_if<TextBox>(&d.state)) box->text.clear();
}

bool DeskLook::alters(const Element& e) const {
  return e.name == kGuideBox;
}

void DeskLook::apply(DisplayedElement& d) const {
  if (desk_.hidesGuide()) hideGuide(d);
}

std::uint64_t DeskLook::inputsOf(const Element&) const {
  return desk_.hidesGuide() ? 1 : 0;
}

}  // namespace kobaru
