// SPDX-License-Identifier: MIT
#pragma once

#include "practice/elements.h"

namespace kobaru {

// The desktop's sheet window 出品票 and what it adds over the board (the limit mark and the
// debrief card): its size, type and colours, and the few texts of its own controls.
struct SheetWindowLayout {
  int width, height;  // pixels at a magnification of 1
  Font font;
  Font titleFont;
  int refreshMs;  // how often it looks at the desk for a change while a practice plays
  int mapWidth;   // the damage map's box, pixels; it is twice as high
};

inline constexpr SheetWindowLayout kSheetWindow{
    520, 900, {Face::PGothic, 10.5, false}, {Face::PGothic, 14.25, true}, 200, 130};

// The lot's cell of the market table.
inline constexpr Color kMarketMark = 0xFFF060;

// The limit beside the price: white on purple, and on red once the price has passed it (purple
// is no element's colour on the board, so the mark never reads as a lamp or a sign of it).
inline constexpr Color kLimitBack = 0x5A2D82;
inline constexpr Color kLimitPassedBack = 0xD01010;
inline constexpr Font kLimitFont{Face::PGothic, 12, true};

// The debrief card: dark text on cream in the limit's purple frame; warning lines red.
inline constexpr Color kCardBack = 0xFFFBEA;
inline constexpr Color kCardFrame = kLimitBack;
inline constexpr Color kCardText = 0x202020;
inline constexpr Color kCardWarning = 0xD01010;
inline constexpr Font kCardTitleFont{Face::PGothic, 12, true};
inline constexpr Font kCardFont{Face::PGothic, 9.75, false};

// The card's close button and what a screen reader calls it.
inline constexpr char kDebriefCloseMark[] = "×";
inline constexpr char kDebriefCloseName[] = "振り返りを閉じる";
// An appraisal that is not a price.
inline constexpr char kAppraisalRefused[] = "0.1〜999.9 の数（万円）を入れてください";

}  // namespace kobaru
