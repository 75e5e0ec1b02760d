// SPDX-License-Identifier: MIT
#include "shell/launcher.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <algorithm>
#include <string_view>

#include "presentation/twips.h"
#include "shell/flatbutton.h"
#include "shell/regularfile.h"
#include "shell/style.h"
#include "shell/windows.h"

namespace kobaru {

void Launcher::placed(QWidget* w, const LauncherPlace& place, const Font& font) {
  // Each widget keeps its designed place and font, so magnify() can place it again at every size.
  placed_.push_back({w, place, font});
}

void Launcher::placed(QWidget* w, const LauncherText& t) {
  w->setAccessibleName(QString::fromUtf8(t.accessibleName));
  placed(w, t.place, t.font);
}

// The name must be one of kLauncher.menu's entries, because the search's result is used without a
// check.
FlatButton* Launcher::menuButton(const char* name, Windows& windows) {
  const auto& menu = kLauncher.menu;
  const auto m = std::ranges::find_if(
      menu, [name](const MenuButton& b) { return std::string_view(b.name) == name; });
  auto* b = new FlatButton(this, QString::fromUtf8(m->caption));
  b->setAccessibleName(b->text());
  // Visibility is decided only here: a button that waits for a practice shows only if one had been
  // played when the launcher was built.
  b->setVisible(!m->afterPractice || windows.practised());
  placed(b, m->place, kLauncher.menuFont);
  // windows is captured by reference and must outlive the button. The action is copied into the
  // lambda.
  connect(b, &QPushButton::clicked, this,
          [&windows, action = m->action] { windows.perform(action); });
  return b;
}

Launcher::Launcher(Windows& windows)
    : backdrop_(regularPicture(QCoreApplication::applicationDirPath() + "/backdrop.png")) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("kidou"));
  setWindowTitle(QString::fromUtf8(kLauncher.caption));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  // The window opens at the designed size, converted from twips to pixels.
  resize(kLauncher.designedWidth / kTwipsPerPixel, kLauncher.designedHeight / kTwipsPerPixel);

  Command1 = menuButton("Command1", windows);
  Command2 = menuButton("Command2", windows);
  Command3 = menuButton("Command3", windows);
  Command4 = menuButton("Command4", windows);
  Command5 = menuButton("Command5", windows);
  Command6 = menuButton("Command6", windows);

  const LauncherText& notice = kLauncher.notice;
  Text1 = new QPlainTextEdit(this);
  placed(Text1, notice);
  Text1->setReadOnly(true);
  Text1->setLineWrapMode(QPlainTextEdit::NoWrap);  // the notice's own line breaks only
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The notice's text colour comes from the layout; its background is black, inside a grey border.
  Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: #000000; border: "
                                      "1px solid #808080; }")
                           .arg(toQColor(notice.foreColor).name()));
  Text1->document()->setDocumentMargin(1);
  QStringList lines;
  for (std::string_view line : noticeLines())
    lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
  Text1->setPlainText(lines.join('\n'));

  const LauncherText& title = kLauncher.title;
  Label2 = new QLabel(QString::fromUtf8(title.text), this);
  placed(Label2, title);
  Label2->setStyleSheet(
      QStringLiteral("color: %1; background: transparent;").arg(toQColor(title.foreColor).name()));

  // One pass here places every widget before any resize event arrives.
  magnify();
}

void Launcher::magnify() {
  // One view is taken from the designed size and the window's size. Each widget's place and font
  // are scaled by it, and flat buttons are given it too.
  view_ = viewOf(kLauncher.designedWidth, kLauncher.designedHeight, size());
  for (const Placed& p : placed_) {
    p.widget->setGeometry(
        magnifiedRect(p.place.left, p.place.top, p.place.width, p.place.height, view_));
    p.widget->setFont(toQFont(p.font, view_.factor));
    if (auto* b = dynamic_cast<FlatButton*>(p.widget)) b->magnify(view_);
  }
}

void Launcher::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  magnify();
}

void Launcher::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The black fill shows wherever the magnified backdrop leaves the window uncovered.
  p.fillRect(rect(), Qt::black);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The whole backdrop is stretched, smoothed, over the magnified designed area.
  p.drawPixmap(
      QRectF(magnifiedRect(0, 0, kLauncher.designedWidth, kLauncher.designedHeight, view_)),
      backdrop_, QRectF(backdrop_.rect()));
}

}  // namespace kobaru
