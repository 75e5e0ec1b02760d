// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "presentation/displayed_element.h"

namespace kobaru {

// An element as the pages draw it, in the page and from the hall alike: its properties, its kind
// and control, its accessible name and how a label's caption is laid out. A change that only
// adds text at the end of a text box's is {name, append}: the text added.
nlohmann::json elementJson(const DisplayedElement& d);
nlohmann::json elementsJson(const std::vector<DisplayedElement>& elements);
// Whether two lists of changes are written alike: an append by the text it adds alone.
bool writtenAlike(const std::vector<DisplayedElement>& a, const std::vector<DisplayedElement>& b);
// A font as the pages draw it: {face, size, bold}, its size in pixels at the designed size, and
// the families to draw it in, best first, then the generic family to fall back on.
nlohmann::json fontJson(const Font& f);
// An alignment as the pages name it: "left", "center" or "right".
const char* alignmentName(Align a);

}  // namespace kobaru
