// SPDX-License-Identifier: MIT
#include "shell/debriefcard.h"

#include <QPainter>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "presentation/sheet_view.h"
#include "presentation/sheet_window.h"
#include "shell/style.h"

namespace kobaru {

namespace {

// Inside the frame, designed pixels.
constexpr double kPadding = 5;
// The close button's side at magnification 1. The same width is kept free at the right of the
// title, so the title never runs under the button.
constexpr double kCloseSize = 16;

}  // namespace

// close_ takes the board as its parent, not the card.
DebriefCard::DebriefCard(QWidget* board) : QWidget(board), close_(new QToolButton(board)) {
  setObjectName(QStringLiteral("debriefCard"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  close_->setObjectName(QStringLiteral("debriefClose"));
  close_->setText(QString::fromUtf8(kDebriefCloseMark));
  close_->setAccessibleName(QString::fromUtf8(kDebriefCloseName));
  close_->setToolTip(QString::fromUtf8(kDebriefCloseName));
  close_->setFocusPolicy(Qt::NoFocus);
  close_->setAutoRaise(true);
  // The click goes through the card's own setVisible, so the card and its button hide together.
  connect(close_, &QToolButton::clicked, this, [this] { setVisible(false); });
  // Card and button both start hidden.
  QWidget::setVisible(false);
  close_->setVisible(false);
}

void DebriefCard::setVisible(bool visible) {
  QWidget::setVisible(visible);
  close_->setVisible(visible);
  // Raising the card and then the button keeps the button above the card, and both above the
  // board's other widgets.
  if (visible) {
    raise();
    close_->raise();
  }
}

namespace {

// Kind, lot, title and each line's text and warning flag are compared; nothing else of a Debrief
// is.
bool same(const Debrief& a, const Debrief& b) {
  if (a.kind != b.kind || a.lot != b.lot || a.title != b.title || a.lines.size() != b.lines.size())
    return false;
  for (std::size_t i = 0; i < a.lines.size(); ++i)
    if (a.lines[i].text != b.lines[i].text || a.lines[i].warning != b.lines[i].warning)
      return false;
  return true;
}

}  // namespace

void DebriefCard::present(const Debrief& debrief, const View& view) {
  // The board calls after its every tick: what stayed is not drawn again.
  if (same(debrief, debrief_) && view == view_ && !isHidden()) return;
  debrief_ = debrief;
  view_ = view;
  factor_ = view.factor;
  const TraineeArea& a = kDebriefArea;
  const QRect place = magnifiedRect(a.left, a.top, a.width, a.height, view);
  setGeometry(place);
  // The button is square and at least 8 px, inset at least 1 px from the card's top-right corner.
  // At factor 1.5 the side is 24 and the inset 3. The +1 is there because QRect::right() is left +
  // width − 1.
  const int side = std::max(8, static_cast<int>(std::lround(kCloseSize * view.factor)));
  const int inset = std::max(1, static_cast<int>(std::lround(2 * view.factor)));
  close_->setGeometry(place.right() - inset - side + 1, place.top() + inset, side, side);
  close_->setFont(toQFont(kCardTitleFont, view.factor));
  QStringList text{QString::fromStdString(debrief.title)};
  for (const Debrief::Line& line : debrief.lines) text << QString::fromStdString(line.text);
  // Title and lines joined by newlines name the card for assistive technology.
  setAccessibleName(text.join(QLatin1Char('\n')));
  setVisible(true);
  update();
}

void DebriefCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(kCardBack));
  drawOutline(p, QRectF(rect()), toQColor(kCardFrame), lineWidth(2, factor_, devicePixelRatioF()));
  const double pad = kPadding * factor_;
  // The padding is full at the sides but only 0.6 of it at top and bottom.
  const QRectF inside = QRectF(rect()).adjusted(pad, pad * 0.6, -pad, -pad * 0.6);
  // The type shrinks, a pixel at a time, until every line fits the card.
  QFont title = toQFont(kCardTitleFont, factor_), body = toQFont(kCardFont, factor_);
  const auto height = [&](const QFont& t, const QFont& b) {
    // The title is measured in the width left beside the close button, the lines in the full
    // width, as they are drawn.
    double h = QFontMetricsF(t)
                   .boundingRect(inside.adjusted(0, 0, -kCloseSize * factor_, 0), Qt::TextWordWrap,
                                 QString::fromStdString(debrief_.title))
                   .height();
    for (const Debrief::Line& line : debrief_.lines)
      h += QFontMetricsF(b)
               .boundingRect(inside, Qt::TextWordWrap, QString::fromStdString(line.text))
               .height();
    return h;
  };
  // The title and body shrink together, so they keep their difference in size. The loop stops once
  // the body reaches 7 px, even if the text still overflows.
  while (height(title, body) > inside.height() && body.pixelSize() > 7) {
    title.setPixelSize(title.pixelSize() - 1);
    body.setPixelSize(body.pixelSize() - 1);
  }
  double y = inside.top();
  p.setFont(title);
  p.setPen(toQColor(kCardText));
  QRectF used;
  p.drawText(QRectF(inside.left(), y, inside.width() - kCloseSize * factor_, inside.bottom() - y),
             Qt::TextWordWrap, QString::fromStdString(debrief_.title), &used);
  // drawText reports the rectangle it used, and each following line starts below it.
  y += used.height();
  p.setFont(body);
  for (const Debrief::Line& line : debrief_.lines) {
    p.setPen(toQColor(line.warning ? kCardWarning : kCardText));
    // The height is never negative once the lines pass the bottom.
    p.drawText(QRectF(inside.left(), y, inside.width(), std::max(0.0, inside.bottom() - y)),
               Qt::TextWordWrap, QString::fromStdString(line.text), &used);
    y += used.height();
  }
}

}  // namespace kobaru
