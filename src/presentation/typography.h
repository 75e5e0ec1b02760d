// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "practice/elements.h"

// The board's type and outlines as every shell draws them: the Qt shell reads these values, the
// pages get them with each element (src/wire/element_json.cpp).
namespace kobaru {

// Sizes are points at 96 dpi.
inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

// A font's size at the designed size, in whole pixels, never fewer than one.
inline int fontPixels(const Font& f) {
  return std::max(1, static_cast<int>(std::lround(f.size * kPixelsPerPoint)));
}

// The families a face is drawn in, best first, and the kind of face to fall back on when none of
// them is there.
struct Families {
  std::array<std::string_view, 3> named;
  std::string_view generic;  // "monospace", "sans-serif" or "serif"
};

constexpr Families familiesOf(Face face) {
  switch (face) {
    case Face::Gothic:
      return {{"IPAGothic", "Noto Sans Mono CJK JP", "Noto Sans CJK JP"}, "monospace"};
    case Face::PMincho:
      return {{"IPAPMincho", "IPAMincho", "Noto Serif CJK JP"}, "serif"};
    case Face::PGothic:
    case Face::Default:
      break;
  }
  return {{"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}, "sans-serif"};
}

// The thin grey outline of the board's boxes, and of a label that has one.
inline constexpr Color kBoxOutline = 0x808080;

}  // namespace kobaru
