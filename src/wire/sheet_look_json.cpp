// SPDX-License-Identifier: MIT
#include "wire/sheet_look_json.h"

#include "presentation/sheet_view.h"
#include "presentation/sheet_window.h"
#include "wire/element_json.h"

namespace kobaru {

namespace {

// The same area shape as the layout's, so the pages place these areas as they place the trainee's
// parts.
nlohmann::json areaJson(const TraineeArea& a) {
  return {{"left", a.left}, {"top", a.top}, {"width", a.width}, {"height", a.height}};
}

}  // namespace

// Only constants go in; colours pass through as numbers, unlike sheetJson's paint, which is
// written as "#rrggbb" text.
nlohmann::json sheetLookJson() {
  return {
      {"limitArea", areaJson(kLimitMarkArea)},
      {"debriefArea", areaJson(kDebriefArea)},
      {"limitBack", kLimitBack},
      {"limitPassedBack", kLimitPassedBack},
      {"limitFont", fontJson(kLimitFont)},
      {"cardBack", kCardBack},
      {"cardFrame", kCardFrame},
      {"cardText", kCardText},
      {"cardWarning", kCardWarning},
      {"cardTitleFont", fontJson(kCardTitleFont)},
      {"cardFont", fontJson(kCardFont)},
      {"closeMark", kDebriefCloseMark},
      {"closeName", kDebriefCloseName},
      {"appraisalRefused", kAppraisalRefused},
  };
}

}  // namespace kobaru
