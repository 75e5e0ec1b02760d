// SPDX-License-Identifier: MIT
#include "board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "json_val.h"
#include "practice/random.h"
#include "seed.h"
#include "wire/element_json.h"
#include "wire/layout_json.h"
#include "wire/session_json.h"
#include "wire/sheet_json.h"

namespace kobaru {

namespace {

using emscripten::val;

// The page's clock in whole milliseconds; what is no time at all reads as 0.
std::int64_t millis(double wallNow) {
  constexpr double kLongest = 9.0e15;  // well inside both a double's whole numbers and int64
  if (!std::isfinite(wallNow)) return 0;
  return static_cast<std::int64_t>(std::floor(std::clamp(wallNow, -kLongest, kLongest)));
}

Rnd drawsFor(double seed) {
  const auto s = seedOf(seed);
  return s ? seededRnd(*s) : systemRnd();
}

}  // namespace

Board::Board(val page, PracticeDesk& desk, bool anotherCopy, double wallNow, double seed)
    : platform_(std::move(page), anotherCopy),
      desk_(desk),
      look_(desk),
      session_(platform_, drawsFor(seed), millis(wallNow), &look_) {
  session_.form().observer = &desk;
}

val Board::layout() const {
  return toVal(practiceLayoutJson(session_.form()));
}

val Board::elements() {
  return toVal(elementsJson(session_.all()));
}

val Board::input(const val& in, double wallNow) {
  const Input input = inputFrom(fieldsOf(in, kInputFields));
  return toVal(replyJson(session_.input(input, millis(wallNow))));
}

val Board::limitMark() const {
  const auto mark = desk_.limitMark(session_.form());
  return mark ? toVal(limitMarkJson(*mark)) : val::null();
}

}  // namespace kobaru
