// SPDX-License-Identifier: MIT
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "presentation/course_menu.h"
#include "shell/coursemenu.h"
#include "shell/launcher.h"
#include "shell/practicewindow.h"
#include "shell/resultswindow.h"
#include "shell/windows.h"

using namespace kobaru;

class CourseMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  std::unique_ptr<Windows> windows_;

  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  static QString shippedFolder() { return QCoreApplication::applicationDirPath() + "/courses"; }

 private slots:
  void init() {
    windows_ = std::make_unique<Windows>(dir_.filePath("kobaru.lock"));
    windows_->showLauncher();
  }
  void cleanup() {
    windows_.reset();
    settle();
  }

  // Under 練習開始, the courses shipped beside the program, easiest first, each with its
  // level and settings as the core writes them.
  void theLauncherListsTheShippedCourses() {
    Launcher* l = windows_->launcher();
    QCOMPARE(l->Command6->text(), QString("コース練習"));
    QCOMPARE(l->Command6->geometry(), QRect(48, 360, 121, 33));
    QTest::mouseClick(l->Command6, Qt::LeftButton);
    CourseMenuWindow* menu = windows_->courseMenu();
    QVERIFY(menu && menu->isVisible());
    QCOMPARE(menu->windowTitle(), QString("コース練習"));

    const std::vector<Course> shipped = shippedCourses(shippedFolder());
    const int files = static_cast<int>(
        QDir(shippedFolder()).entryList({QStringLiteral("*.json")}, QDir::Files).size());
    QVERIFY2(files >= 5, qPrintable(shippedFolder()));
    QCOMPARE(static_cast<int>(shipped.size()), files);  // every shipped course reads
    QCOMPARE(menu->list->count(), files);
    for (int i = 0; i < files; ++i) {
      const CourseMenuEntry e = courseMenuEntry(shipped[static_cast<std::size_t>(i)]);
      const QString shown = menu->list->item(i)->text();
      QVERIFY2(shown.startsWith(QString::fromStdString(e.name)), qPrintable(shown));
      QVERIFY2(shown.contains(QString::fromStdString(e.settings)), qPrintable(shown));
      if (i > 0) QVERIFY(shipped[i - 1].level <= shipped[i].level);
    }
    QVERIFY(!menu->start->isEnabled());
    QTest::mouseClick(menu->cancel, Qt::LeftButton);
    settle();
    QVERIFY(!windows_->courseMenu());
    QVERIFY(windows_->launcher());
  }

  // 開始 opens the practice screen on the course: the drill is the course's, and so is the
  // clock's speed from its first lot.
  void aChosenCourseOpensThePracticeUnderItsDrill() {
    const std::vector<Course> shipped = shippedCourses(shippedFolder());
    const auto drilled = std::find_if(shipped.begin(), shipped.end(),
                                      [](const Course& c) { return c.drill != Drill::Free; });
    QVERIFY(drilled != shipped.end());
    windows_->showCourses();
    CourseMenuWindow* menu = windows_->courseMenu();
    menu->list->setCurrentRow(static_cast<int>(drilled - shipped.begin()));
    QVERIFY(menu->start->isEnabled());
    QTest::mouseClick(menu->start, Qt::LeftButton);
    settle();
    QVERIFY(!windows_->courseMenu());
    QVERIFY(!windows_->launcher());
    PracticeWindow* p = windows_->practice();
    QVERIFY(p && p->isVisible());
    QCOMPARE(windows_->desk().drill(), drilled->drill);
    QCOMPARE(QString::fromStdString(p->form().Text7.text), QString::fromStdString(drilled->speed));
  }

  // The course's lots, and no more: after the last the results show, and the board puts up
  // no further lot. A plain practice afterwards takes its lots from its own draws again.
  void aCourseRunsItsLotsThenShowsTheResults() {
    Course course;
    course.id = "three";
    course.name = "三台";
    course.speed = "0.02";
    course.lots = 3;
    course.pauseSeconds = 2;
    course.lotList = {CourseLot{200, 300, 330, {}}};
    windows_->openCourse(course);
    PracticeWindow* p = windows_->practice();
    QVERIFY(p);
    Form1& f = p->form();
    QCOMPARE(f.Text6.text, std::string("200"));
    // A lot of this course takes well under two minutes of its clock; 50 ms a step.
    for (int step = 0; !windows_->resultsWindow(); ++step) {
      if (step == 3 * 2400)
        QFAIL(qPrintable(QString("waited for the course's end; lot %1, %2 lots ended, record:\n%3")
                             .arg(f.syuppinbangou)
                             .arg(windows_->results().lots().size())
                             .arg(QString::fromStdString(f.ousatu.text))));
      p->deliver([&] { f.scheduler.advance(50); });
    }
    QVERIFY(windows_->resultsWindow()->isVisible());
    QCOMPARE(windows_->results().lots().size(), std::size_t{3});
    const int last = f.syuppinbangou;
    for (int step = 0; step < 1200; ++step) p->deliver([&] { f.scheduler.advance(50); });
    QCOMPARE(f.syuppinbangou, last);
    QCOMPARE(windows_->results().lots().size(), std::size_t{3});

    windows_->closePractice();
    settle();
    windows_->openPractice();
    QVERIFY(windows_->practice());
    QCOMPARE(windows_->practice()->form().lotSource, nullptr);
  }
};

QTEST_MAIN(CourseMenuTest)
#include "tst_coursemenu.moc"
