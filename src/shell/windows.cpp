// SPDX-License-Identifier: MIT
#include "shell/windows.h"

#include <QApplication>
#include <QScreen>

#include "practice/random.h"
#include "shell/about.h"
#include "shell/coursemenu.h"
#include "shell/helpwindow.h"
#include "shell/launcher.h"
#include "shell/practicewindow.h"
#include "shell/resultswindow.h"
#include "shell/sheetwindow.h"

namespace kobaru {

namespace {

// Unloading: the window is closed, so the program ends when it was the last one, and goes at
// the next turn of the event loop, so a handler of its own that asked for it still runs to its
// end.
void unload(QWidget* w) {
  if (!w) return;
  w->close();
  w->deleteLater();
}

}  // namespace

// The sheets draw from a stream of their own, so the lots' draws stay as they are.
Windows::Windows(const QString& lockPath) : host_(*this, lockPath), desk_(systemRnd()) {}

Windows::~Windows() {
  delete launcher_;
  delete practice_;
  delete about_;
  delete help_;
  delete resultsWindow_;
  delete sheetWindow_;
  delete courseMenu_;
}

Launcher* Windows::launcher() const {
  return launcher_;
}
PracticeWindow* Windows::practice() const {
  return practice_;
}
AboutWindow* Windows::about() const {
  return about_;
}
HelpWindow* Windows::help() const {
  return help_;
}
ResultsWindow* Windows::resultsWindow() const {
  return resultsWindow_;
}
SheetWindow* Windows::sheetWindow() const {
  return sheetWindow_;
}
CourseMenuWindow* Windows::courseMenu() const {
  return courseMenu_;
}

void Windows::showLauncher() {
  if (!launcher_) launcher_ = new Launcher(*this);
  launcher_->showMaximized();
  launcher_->raise();
}

void Windows::openPractice() {
  open(nullptr);
}

void Windows::openCourse(const Course& course) {
  open(&course);
}

void Windows::open(const Course* course) {
  if (!practice_) {
    auto* screen = new PracticeWindow(host_, systemRnd(), &desk_);
    practice_ = screen;
    desk_.clear();
    screen->form().observer = &desk_;
    course_.reset();
    if (course) {
      // Its rivals' limits come from a stream of their own, as the sheets' do.
      course_.emplace(*course, systemRnd());
      course_->start(screen->form(), desk_);
      connect(screen, &PracticeWindow::applied, this, [this] {
        if (course_ && course_->justFinished()) showResults();
      });
    }
    screen->setSheetOpen(!sheetWindow_.isNull());
    connect(screen, &PracticeWindow::sheetAsked, this, &Windows::showSheet);
    screen->load();  // a second copy of the program closes it again here
    if (practice_ == screen) {
      practised_ = true;
      screen->showMaximized();
    }
  }
  unload(launcher_);
  launcher_ = nullptr;
}

void Windows::closePractice() {
  unload(practice_);
  practice_ = nullptr;
  practiceMadeRoom_ = false;
}

void Windows::showCourses() {
  if (!courseMenu_)
    courseMenu_ =
        new CourseMenuWindow(shippedCourses(QCoreApplication::applicationDirPath() + "/courses"),
                             [this](const Course& course) { openCourse(course); });
  courseMenu_->show();
  courseMenu_->raise();
}

void Windows::showAbout() {
  if (!about_) about_ = new AboutWindow();
  about_->show();
  about_->raise();
}

void Windows::showHelp() {
  if (!help_) help_ = new HelpWindow(QCoreApplication::applicationDirPath());
  help_->show();
  help_->raise();
}

void Windows::showResults() {
  if (!resultsWindow_) resultsWindow_ = new ResultsWindow(desk_.results());
  resultsWindow_->show();
  resultsWindow_->raise();
}

void Windows::showSheet() {
  if (!sheetWindow_) {
    auto* sheet = new SheetWindow(desk_);
    sheetWindow_ = sheet;
    // A drill chosen or an appraisal given changes the board: one event shows it there.
    connect(sheet, &SheetWindow::deskChanged, this, [this] {
      if (practice_) practice_->deliver([] {});
    });
    connect(sheet, &QObject::destroyed, this, [this] {
      if (!practice_) return;
      practice_->setSheetOpen(false);
      if (practiceMadeRoom_) practice_->showMaximized();
      practiceMadeRoom_ = false;
    });
    sheet->show();
    if (practice_) {
      practice_->setSheetOpen(true);
      // Beside the board, at the right of its screen; a maximized board narrows to make room.
      const QRect free = practice_->screen()->availableGeometry();
      const QSize frame = sheet->frameGeometry().size() - sheet->size();
      // A column of the screen's whole height, as the market table can use every line of it.
      sheet->resize(std::min(sheet->width(), free.width() / 2 - frame.width()),
                    free.height() - frame.height());
      const int sheetLeft = free.right() + 1 - sheet->frameGeometry().width();
      sheet->move(sheetLeft, free.top());
      if (practice_->isMaximized()) {
        practiceMadeRoom_ = true;
        const QSize boardFrame = practice_->frameGeometry().size() - practice_->size();
        practice_->showNormal();
        practice_->move(free.topLeft());
        practice_->resize(sheetLeft - free.left() - boardFrame.width(),
                          free.height() - boardFrame.height());
      }
    }
  }
  sheetWindow_->show();
  sheetWindow_->raise();
}

void Windows::perform(MenuAction action) {
  switch (action) {
    case MenuAction::OpenPractice:
      return openPractice();
    case MenuAction::ChooseCourse:
      return showCourses();
    case MenuAction::ShowHelp:
      return showHelp();
    case MenuAction::ExitProgram:
      return exitProgram();
    case MenuAction::ShowAbout:
      return showAbout();
    case MenuAction::ShowResults:
      return showResults();
  }
}

void Windows::exitProgram() {
  QCoreApplication::exit(0);
  for (QWidget* w : {static_cast<QWidget*>(launcher_), static_cast<QWidget*>(practice_),
                     static_cast<QWidget*>(about_), static_cast<QWidget*>(help_),
                     static_cast<QWidget*>(resultsWindow_), static_cast<QWidget*>(sheetWindow_),
                     static_cast<QWidget*>(courseMenu_)})
    unload(w);
}

}  // namespace kobaru
