// SPDX-License-Identifier: MIT
#pragma once

#include <emscripten/val.h>

#include <string>

#include "sheet/practice_desk.h"

namespace kobaru {

// The trainee's desk, kept by the page for the program's life as the results are: the sheets'
// stream is the seeded session's own (`seed` as the board's) or the system's.
PracticeDesk* newDesk(double seed);

// The lot on the board's sheet (sheetJson) and its body's market table (marketTableJson); null
// before the first lot.
emscripten::val deskSheet(const PracticeDesk& desk);
emscripten::val deskMarketTable(const PracticeDesk& desk);
// The newest ended lot's debrief (debriefJson) until the next lot starts, or null.
emscripten::val deskDebrief(const PracticeDesk& desk);
// The drill by its name ("自由", "注文", "査定"); a name that is none changes nothing (false).
std::string deskDrill(const PracticeDesk& desk);
bool deskChoose(PracticeDesk& desk, const std::string& name);
// An appraisal as the trainee typed it, 万円, read by the core's rule; what reads as no price, or
// one out of range, is refused.
bool deskAppraise(PracticeDesk& desk, const std::string& text);

// What every sheet window shows alike (sheetTextsJson) and how the board's marks are drawn
// (sheetLookJson): {texts, look}.
emscripten::val sheetPresentation();

}  // namespace kobaru
