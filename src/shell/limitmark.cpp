// SPDX-License-Identifier: MIT
#include "shell/limitmark.h"

#include "presentation/sheet_view.h"
#include "presentation/sheet_window.h"
#include "shell/style.h"

namespace kobaru {

// Clicks and focus pass through to the board, and the palette's Window colour fills the label.
LimitMarkView::LimitMarkView(QWidget* board) : QLabel(board) {
  setObjectName(QStringLiteral("limitMark"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  setAlignment(Qt::AlignCenter);
}

void LimitMarkView::present(const LimitMark& mark, const View& view) {
  // Only drill, limit and passed flag are compared, along with the view and whether the mark is
  // shown.
  if (shown_ && shown_->drill == mark.drill && shown_->limit == mark.limit &&
      shown_->passed == mark.passed && view_ == view && !isHidden())
    return;
  shown_ = mark;
  view_ = view;
  QString text = toQString(limitText(mark));
  // Once passed, the passed text is added after a full-width space, and the background turns from
  // kLimitBack to kLimitPassedBack.
  if (mark.passed) text += QStringLiteral("　") + QString::fromUtf8(kLimitPassedText);
  setText(text);
  setAccessibleName(text);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, toQColor(mark.passed ? kLimitPassedBack : kLimitBack));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);
  const TraineeArea& a = kLimitMarkArea;
  setGeometry(magnifiedRect(a.left, a.top, a.width, a.height, view));
  setFont(toQFont(kLimitFont, view.factor));
  setVisible(true);
  // Raising the mark keeps it above the board's other widgets.
  raise();
}

}  // namespace kobaru
