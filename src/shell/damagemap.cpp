// SPDX-License-Identifier: MIT
#include "shell/damagemap.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "presentation/sheet_window.h"

namespace kobaru {

namespace {

// Room around the outline for the codes at its edges.
constexpr double kMargin = 12;

}  // namespace

DamageMap::DamageMap(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("damageMap"));
  // Fixed at mapWidth by twice that, matching the box's 1:2 shape.
  setMinimumSize(kSheetWindow.mapWidth, 2 * kSheetWindow.mapWidth);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DamageMap::setMarks(std::vector<MapMark> marks) {
  marks_ = std::move(marks);
  QStringList codes;
  for (const MapMark& m : marks_) codes << QString::fromStdString(m.code);
  // The codes, separated by spaces, give assistive technology the marks without the picture.
  setAccessibleDescription(codes.join(QLatin1Char(' ')));
  update();
}

QPointF DamageMap::placeOf(MapPoint p) const {
  // The box keeps its 1:2 shape, centred in the widget.
  const double scale =
      std::max(1.0, std::min((width() - 2 * kMargin), (height() - 2 * kMargin) / 2));
  const double left = (width() - scale) / 2, top = (height() - 2 * scale) / 2;
  return {left + p.x * scale, top + p.y * scale};
}

void DamageMap::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  QPainterPath outline;
  bool first = true;
  // The outline joins carOutline's points in order and is closed back to the first.
  for (const MapPoint& point : carOutline()) {
    if (first)
      outline.moveTo(placeOf(point));
    else
      outline.lineTo(placeOf(point));
    first = false;
  }
  outline.closeSubpath();
  p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
  p.drawPath(outline);

  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  const QFontMetricsF fm(f);
  // The marks are drawn after the outline, so they sit over it. Each code is centred on its point
  // in a rounded box 6 px wider and 2 px taller than its text.
  for (const MapMark& m : marks_) {
    const QString code = QString::fromStdString(m.code);
    const QPointF at = placeOf(m.at);
    QRectF box(0, 0, fm.horizontalAdvance(code) + 6, fm.height() + 2);
    box.moveCenter(at);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(Qt::red);
    p.drawText(box, Qt::AlignCenter, code);
  }
}

}  // namespace kobaru
