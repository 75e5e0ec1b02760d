// SPDX-License-Identifier: MIT
#include "shell/style.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "presentation/twips.h"

namespace kobaru {

QColor toQColor(Color c) {
  // Only the low 24 bits are kept and alpha is forced opaque: 0xAB123456 becomes the colour
  // 0x123456, fully opaque.
  return QColor::fromRgb(QRgb(0xFF000000u | (c & 0xFFFFFFu)));
}

QStringList qtFamiliesOf(Face face) {
  QStringList families;
  for (std::string_view family : familiesOf(face).named)
    families.append(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
  return families;
}

QFont toQFont(const Font& f, double factor) {
  QFont font;
  font.setFamilies(qtFamiliesOf(f.face));
  // Pixels keep the sizes in step with the places, which are pixels too. Whole pixels, rounded
  // down when magnified, so a caption never grows wider than its place.
  font.setPixelSize(std::max(1, static_cast<int>(std::floor(fontPixels(f) * factor + 1e-9))));
  font.setBold(f.bold);
  return font;
}

QPointF magnifiedPoint(double x, double y, const View& view) {
  return {view.left + x / kTwipsPerPixel * view.factor,
          view.top + y / kTwipsPerPixel * view.factor};
}

QRect magnifiedRect(double left, double top, double width, double height, const View& view) {
  const QPointF from = magnifiedPoint(left, top, view);
  const QPointF to = magnifiedPoint(left + width, top + height, view);
  // The width is the difference of the rounded edges, not a rounded width: edges at 10.4 and 30.6
  // give x = 10 and width 21.
  const int x = int(std::lround(from.x())), y = int(std::lround(from.y()));
  return {x, y, int(std::lround(to.x())) - x, int(std::lround(to.y())) - y};
}

QRect magnifiedRect(const Element& e, const View& view) {
  return magnifiedRect(e.left, e.top, e.width, e.height, view);
}

View viewOf(int designedW, int designedH, QSize client) {
  return fitDesigned(double(designedW) / kTwipsPerPixel, double(designedH) / kTwipsPerPixel,
                     client.width(), client.height());
}

double lineWidth(double designedPixels, double factor, double devicePixelRatio) {
  // A ratio of zero or less is taken as 1. For example, 1 designed px at factor 1.3 on a ratio of
  // 2 rounds 2.6 to 3 device pixels, or 1.5 logical.
  const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  return std::max(1.0, std::round(designedPixels * factor * ratio)) / ratio;
}

void drawOutline(QPainter& p, const QRectF& r, const QColor& colour, double width) {
  // Clamped to half the rectangle's size so opposite edges cannot overlap; !(w > 0) also stops on
  // zero, negative or NaN widths.
  const double w = std::min({width, r.width() / 2, r.height() / 2});
  if (!(w > 0)) return;
  p.fillRect(QRectF(r.left(), r.top(), r.width(), w), colour);
  p.fillRect(QRectF(r.left(), r.bottom() - w, r.width(), w), colour);
  // The side edges leave out the corners the top and bottom strips already filled, so no pixel is
  // painted twice.
  p.fillRect(QRectF(r.left(), r.top() + w, w, r.height() - 2 * w), colour);
  p.fillRect(QRectF(r.right() - w, r.top() + w, w, r.height() - 2 * w), colour);
}

QString toQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Qt::Alignment toQAlignment(Align a) {
  switch (a) {
    case Align::Centre:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      // Left, and any value not listed, falls through to AlignLeft.
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace kobaru
