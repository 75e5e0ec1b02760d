// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>

#include "presentation/launcher_layout.h"
#include "results/results.h"
#include "session/solo_course.h"
#include "sheet/practice_desk.h"
#include "shell/qthost.h"

namespace kobaru {

class Launcher;
class CourseMenuWindow;
class PracticeWindow;
class AboutWindow;
class HelpWindow;
class ResultsWindow;
class SheetWindow;

// The program's top-level windows: each is created when first shown and destroyed when unloaded,
// so showing it again creates it afresh.
class Windows : public QObject {
 public:
  explicit Windows(const QString& lockPath);
  ~Windows() override;

  void showLauncher();
  // Opens the practice screen and unloads the launcher; a new practice is a new session of
  // the desk and its results.
  void openPractice();
  // The same with the course's lots, under its drill; its results show after its last lot.
  void openCourse(const Course& course);
  // コース練習: the shipped courses to choose from.
  void showCourses();
  void closePractice();
  void showAbout();
  // The manual viewer, beside whatever else is open.
  void showHelp();
  // The trainee's results, beside whatever else is open.
  void showResults();
  // The sheet of the lot on the board, beside the practice screen: on a screen without room
  // for both, the practice screen makes room while the sheet window is open.
  void showSheet();
  // Ends the program at once, with no further handler of any window.
  void exitProgram();
  // What a menu button of the launcher asks for.
  void perform(MenuAction action);

  Launcher* launcher() const;
  PracticeWindow* practice() const;
  AboutWindow* about() const;
  HelpWindow* help() const;
  ResultsWindow* resultsWindow() const;
  SheetWindow* sheetWindow() const;
  CourseMenuWindow* courseMenu() const;
  QtHost& host() { return host_; }
  // The desk and the session of the last practice opened; they live as long as the program.
  const Results& results() const { return desk_.results(); }
  PracticeDesk& desk() { return desk_; }
  // Whether a practice has been opened since the program started: its results can be shown.
  bool practised() const { return practised_; }

 private:
  void open(const Course* course);

  QtHost host_;
  PracticeDesk desk_;
  // The course the practice screen plays, if any.
  std::optional<SoloCourse> course_;
  bool practised_ = false;
  QPointer<Launcher> launcher_;
  QPointer<PracticeWindow> practice_;
  QPointer<AboutWindow> about_;
  QPointer<HelpWindow> help_;
  QPointer<ResultsWindow> resultsWindow_;
  QPointer<SheetWindow> sheetWindow_;
  QPointer<CourseMenuWindow> courseMenu_;
  // The practice screen was maximized before it made room for the sheet window.
  bool practiceMadeRoom_ = false;
};

}  // namespace kobaru
