// SPDX-License-Identifier: MIT
#include "shell/coursemenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtDebug>

#include "presentation/course_menu.h"
#include "shell/regularfile.h"
#include "shell/style.h"
#include "wire/course_json.h"

namespace kobaru {

namespace {

// Far larger than any course written by hand: a file past it is not read.
constexpr qint64 kLargestCourseFile = 1 << 20;

// Converts exactly the string's byte count from UTF-8, so the text need not end at a null.
QString text(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Only *.json files are taken, in name order. The menu's order comes from sortCourses at the end,
// not from the file names.
std::vector<Course> shippedCourses(const QString& folder) {
  std::vector<Course> courses;
  const QDir dir(folder);
  for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // The size is checked before anything is read, and a file that is not regular, too large or
    // unopenable is logged and skipped.
    if (!isRegularFile(path) || file.size() > kLargestCourseFile ||
        !file.open(QIODevice::ReadOnly)) {
      qWarning().noquote() << "The course" << path << "cannot be read";
      continue;
    }
    const QByteArray json = file.readAll();
    // The second argument is the file name less its last extension, e.g. "basics.json" gives
    // "basics".
    CourseReading reading = readCourse(std::string_view(json.constData(), json.size()),
                                       QFileInfo(name).completeBaseName().toStdString());
    // Faults are logged even when a course is still read from the file.
    for (const CourseFault& f : reading.faults)
      qWarning().noquote() << "The course" << path << "has a fault at" << text(f.place) << ":"
                           << text(f.what);
    // A reading with faults may still yield a course; it is kept whenever one is present.
    if (reading.course) courses.push_back(std::move(*reading.course));
  }
  sortCourses(courses);
  return courses;
}

CourseMenuWindow::CourseMenuWindow(std::vector<Course> courses,
                                   std::function<void(const Course&)> play)
    : courses_(std::move(courses)), play_(std::move(play)) {
  // Closing the window deletes it, so a new menu is built for each showing.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("course"));
  setWindowTitle(QString::fromUtf8(kCourseMenu.title));
  setFont(toQFont({Face::PGothic, 10.5, false}));

  // The prompt tells the trainee when no course could be read.
  auto* prompt =
      new QLabel(QString::fromUtf8(courses_.empty() ? kCourseMenu.none : kCourseMenu.prompt), this);
  prompt->setWordWrap(true);

  list = new QListWidget(this);
  list->setObjectName(QStringLiteral("courses"));
  list->setWordWrap(true);
  list->setAlternatingRowColors(true);
  list->setSpacing(2);
  for (const Course& c : courses_) {
    const CourseMenuEntry e = courseMenuEntry(c);
    // Each entry shows name and level, separated by a full-width space, then the summary and the
    // settings on lines of their own. The course's id is kept under Qt::UserRole.
    auto* item = new QListWidgetItem(text(e.name) + QStringLiteral("　") + text(e.level) + '\n' +
                                         text(e.summary) + '\n' + text(e.settings),
                                     list);
    item->setData(Qt::UserRole, text(e.id));
    item->setToolTip(text(e.summary));
  }

  start = new QPushButton(QString::fromUtf8(kCourseMenu.start), this);
  start->setDefault(true);
  // Start stays disabled until a row is current; currentRowChanged reports -1 when none is.
  start->setEnabled(false);
  cancel = new QPushButton(QString::fromUtf8(kCourseMenu.cancel), this);
  connect(list, &QListWidget::currentRowChanged, this,
          [this](int row) { start->setEnabled(row >= 0); });
  // Activating an item, by double-click or Enter, plays it as Start does.
  connect(list, &QListWidget::itemActivated, this, [this] { playChosen(); });
  connect(start, &QPushButton::clicked, this, [this] { playChosen(); });
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(start);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(prompt);
  column->addWidget(list, 1);
  column->addLayout(buttons);
  resize(560, 520);
}

void CourseMenuWindow::playChosen() {
  const int row = list->currentRow();
  // Rows outside courses_ are ignored, which covers -1 for no current row.
  if (row < 0 || row >= static_cast<int>(courses_.size())) return;
  // The course is copied before close(), because the window deletes itself on close. play_ then
  // gets a course of its own, independent of this window's vector.
  const Course chosen = courses_[static_cast<std::size_t>(row)];
  close();
  play_(chosen);
}

}  // namespace kobaru
