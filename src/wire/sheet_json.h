// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "presentation/sheet_view.h"

namespace kobaru {

// The sheet as a page draws it: {lot, title, body, paint ("#rrggbb"), lines ([{label, value}]),
// marks ([{x, y, code}])}; the outline is the same for every sheet (sheetTextsJson).
nlohmann::json sheetJson(const AuctionSheet& sheet);

// The market table of the sheet's body, the lot's row and column marked: {note, headings, rows,
// row, column} (row and column null when unmarked).
nlohmann::json marketTableJson(Body body, const AuctionSheet* lot);

// A debrief card: {lot, kind ("wonWithin", "wonOver", "missed", "rightToStop", "noSale",
// "watched"), title, lines ([{text, warning}])}.
nlohmann::json debriefJson(const Debrief& debrief);

// The limit beside the price: {drill, text, passed}.
nlohmann::json limitMarkJson(const LimitMark& mark);

// What every sheet window shows alike: {title, marketTitle, drillLabel, drills ([{name, hint}]),
// appraisalPrompt, appraisalButton, limitPassed, noSheet, rules ([{label, value}]: how a value
// follows from the table), outline ([{x, y}])}.
nlohmann::json sheetTextsJson();

}  // namespace kobaru
