// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

namespace kobaru {

// How the pages draw the limit mark and the debrief card over the board, and the few texts of
// their own controls: {limitArea, debriefArea ({left, top, width, height}, twips of the designed
// screen), limitBack, limitPassedBack, limitFont, cardBack, cardFrame, cardText, cardWarning,
// cardTitleFont, cardFont (colours 0xRRGGBB, fonts as fontJson), closeMark, closeName,
// appraisalRefused}.
nlohmann::json sheetLookJson();

}  // namespace kobaru
