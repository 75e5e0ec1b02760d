// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <vector>

#include "presentation/sheet_view.h"

namespace kobaru {

// The sheet's damage map: the car's outline seen from above, its front at the top, scaled into
// the widget's box (1 wide, 2 high), and each mark's code at its place.
class DamageMap : public QWidget {
 public:
  explicit DamageMap(QWidget* parent);
  void setMarks(std::vector<MapMark> marks);
  const std::vector<MapMark>& marks() const { return marks_; }
  // Where a point of the map's box is drawn in the widget.
  QPointF placeOf(MapPoint p) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::vector<MapMark> marks_;
};

}  // namespace kobaru
