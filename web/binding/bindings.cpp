// SPDX-License-Identifier: MIT
// What the page sees of the core.
#include <emscripten/bind.h>

#include "board.h"
#include "course_data.h"
#include "desk_data.h"
#include "presentation/launcher_layout.h"
#include "presentation/magnification.h"
#include "presentation/results_text.h"
#include "presentation/twips.h"
#include "results_data.h"
#include "sheet/drill.h"
#include "sheet/practice_desk.h"
#include "windows_data.h"

// Embind runs this block as the module loads, and each name registered here is the one the page
// calls on the module.
EMSCRIPTEN_BINDINGS(kobaru) {
  using kobaru::Board;
  using kobaru::MenuAction;
  using kobaru::PracticeDesk;
  using kobaru::View;
  // View crosses to the page as a plain object with these three fields, copied by value rather
  // than held as a handle, so the page's changes to it do not reach the core.
  emscripten::value_object<View>("View")
      .field("factor", &View::factor)
      .field("left", &View::left)
      .field("top", &View::top);
  emscripten::function("fitDesigned", &kobaru::fitDesigned);
  // The page reads this as a fixed value on the module, so its pixel and twip sums use the same
  // ratio as the core.
  emscripten::constant("kTwipsPerPixel", kobaru::kTwipsPerPixel);
  // The page names each action as MenuAction.<name>; an enumerator not listed here has no name on
  // the page's side.
  emscripten::enum_<MenuAction>("MenuAction")
      .value("OpenPractice", MenuAction::OpenPractice)
      .value("ChooseCourse", MenuAction::ChooseCourse)
      .value("ShowHelp", MenuAction::ShowHelp)
      .value("ExitProgram", MenuAction::ExitProgram)
      .value("ShowAbout", MenuAction::ShowAbout)
      .value("ShowResults", MenuAction::ShowResults);
  // The launcher, course menu, about, help and results screens are laid out in the core and handed
  // to the page through these free functions.
  emscripten::function("launcherLayout", &kobaru::launcherLayout);
  emscripten::function("courseMenu", &kobaru::courseMenu);
  emscripten::function("aboutLayout", &kobaru::aboutLayout);
  emscripten::function("helpLayout", &kobaru::helpLayout);
  emscripten::function("resultsLayout", &kobaru::resultsLayout);
  emscripten::function("resultsChart", &kobaru::resultsChart);

  emscripten::function("sheetPresentation", &kobaru::sheetPresentation);

  // The trainee's desk and its results, kept by the page for the program's life and handed to
  // each board.
  emscripten::class_<PracticeDesk>("PracticeDesk")
      .constructor(&kobaru::newDesk, emscripten::allow_raw_pointers())
      .function(
          "revision", +[](const PracticeDesk& d) { return static_cast<double>(d.revision()); })
      .function("sheet", &kobaru::deskSheet)
      .function("marketTable", &kobaru::deskMarketTable)
      .function("debrief", &kobaru::deskDebrief)
      .function("drill", &kobaru::deskDrill)
      .function(
          "free", +[](const PracticeDesk& d) { return d.drill() == kobaru::Drill::Free; })
      .function("choose", &kobaru::deskChoose)
      .function("appraise", &kobaru::deskAppraise)
      .function("appraising", &PracticeDesk::appraising)
      .function(
          "resultsRevision",
          +[](const PracticeDesk& d) { return static_cast<double>(d.results().revision()); })
      .function(
          "resultsView", +[](const PracticeDesk& d) { return kobaru::resultsView(d.results()); })
      .function(
          "resultsTsv",
          +[](const PracticeDesk& d) { return kobaru::resultsTsv(d.results().lots()); })
      .function("clear", &PracticeDesk::clear);

  // The desk is taken by reference, so the page's one PracticeDesk object is handed to each board
  // rather than copied; the other four arguments are a page value, a flag and two numbers, in that
  // order.
  emscripten::class_<Board>("Board")
      .constructor<emscripten::val, PracticeDesk&, bool, double, double>()
      .function("layout", &Board::layout)
      .function("elements", &Board::elements)
      .function("input", &Board::input)
      .function("now", &Board::now)
      .function("limitMark", &Board::limitMark)
      .function("playCourse", &Board::playCourse)
      .function("courseFinished", &Board::courseFinished);
}
