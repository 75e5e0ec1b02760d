// SPDX-License-Identifier: MIT
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>

#include "presentation/desk_look.h"
#include "session/practice_session.h"
#include "session/solo_course.h"
#include "sheet/practice_desk.h"
#include "web_platform.h"

namespace kobaru {

// The practice screen in the page: the core's session on the page's clock (performance.now(), in
// milliseconds). The page hands it each raw input with the time and does what it returns.
class Board {
 public:
  // `desk` follows the lots (its results among them), shows the board as its drill has it and
  // must outlive the board. A seed that is not a whole number from 1 to 2^53 - 1 takes the
  // program's own draws.
  Board(emscripten::val page, PracticeDesk& desk, bool anotherCopy, double wallNow, double seed);

  // The screen's caption, designed size and the trainee's view of it.
  emscripten::val layout() const;
  // Every element in stacking order, as it stands; the changes start from here.
  emscripten::val elements();
  // One input, and what the page must do after it.
  emscripten::val input(const emscripten::val& in, double wallNow);
  // The form's virtual time, in milliseconds.
  double now() const { return static_cast<double>(session_.now()); }
  // The desk's limit beside the clock's price as it stands (limitMarkJson), or null: none in 自由.
  emscripten::val limitMark() const;
  // Before the screen opens: its lots come from the course file `json` (named `id`) and the
  // desk takes its drill. Gives the file's faults ([{place, what}]); with any, nothing changes.
  emscripten::val playCourse(const std::string& json, const std::string& id);
  // True once, when the course's last lot has ended.
  bool courseFinished();

 private:
  WebPlatform platform_;
  PracticeDesk& desk_;
  DeskLook look_;
  // Declared before the session, whose form takes its lots from it.
  std::optional<SoloCourse> course_;
  PracticeSession session_;
  double seed_;
};

}  // namespace kobaru
