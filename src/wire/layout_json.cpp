// SPDX-License-Identifier: MIT
#include "wire/layout_json.h"

#include "presentation/practice_screen.h"
#include "presentation/trainee_view.h"
#include "presentation/twips.h"

namespace kobaru {

namespace {

// Gives the same {left, top, width, height} keys as each part's area, so a page reads the trainee
// area and every part alike.
nlohmann::json areaJson(const TraineeArea& a) {
  return {{"left", a.left}, {"top", a.top}, {"width", a.width}, {"height", a.height}};
}

}  // namespace

nlohmann::json practiceLayoutJson(const Form1& form) {
  nlohmann::json parts = nlohmann::json::array();
  const auto elements = traineePartElements(form);
  const auto designed = traineeParts();
  // elements is read with the same index as designed, so traineePartElements must give one entry
  // per designed part, in the same order.
  for (std::size_t i = 0; i < designed.size(); ++i) {
    // Each part starts as its area's four keys; its name and elements are added to that same
    // object.
    nlohmann::json part = areaJson(designed[i].area);
    part["name"] = designed[i].name;
    part["elements"] = elements[i];
    parts.push_back(std::move(part));
  }
  return {{"caption", kPracticeScreen.caption}, {"width", kPracticeScreen.width},
          {"height", kPracticeScreen.height},   {"traineeArea", areaJson(kTraineeArea)},
          {"twipsPerPixel", kTwipsPerPixel},    {"parts", std::move(parts)}};
}

}  // namespace kobaru
