// SPDX-License-Identifier: MIT
#include "board.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "json_val.h"
#include "practice/random.h"
#include "seed.h"
#include "wire/course_json.h"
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

// A course's own draws (its rivals' limits), apart from the form's: a seeded page's lots stay
// as the seed makes them.
Rnd courseDrawsFor(double seed) {
  constexpr std::uint64_t kCourseStream = 0x636f75727365;  // "course"
  const auto s = seedOf(seed);
  return s ? seededRnd(*s ^ kCourseStream) : systemRnd();
}

}  // namespace

Board::Board(val page, PracticeDesk& desk, bool anotherCopy, double wallNow, double seed)
    : platform_(std::move(page), anotherCopy),
      desk_(desk),
      look_(desk),
      session_(platform_, drawsFor(seed), millis(wallNow), &look_),
      seed_(seed) {
  session_.form().observer = &desk;
}

val Board::playCourse(const std::string& json, const std::string& id) {
  CourseReading reading = readCourse(json, id);
  val faults = val::array();
  for (const CourseFault& f : reading.faults) {
    val fault = val::object();
    fault.set("place", f.place);
    fault.set("what", f.what);
    faults.call<void>("push", fault);
  }
  if (reading.course) {
    course_.emplace(std::move(*reading.course), courseDrawsFor(seed_));
    course_->start(session_.form(), desk_);
  }
  return faults;
}

bool Board::courseFinished() {
  return course_ && course_->justFinished();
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
