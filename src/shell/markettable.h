// SPDX-License-Identifier: MIT
#pragma once

#include <QTableWidget>

#include "presentation/sheet_view.h"

namespace kobaru {

// The market table 相場表 of a body's models by model year, the lot's cell marked (bold on
// yellow) and scrolled into view. Drawn turned, a column a model and a line a model year, so
// that the models' names stay in sight in a window beside the board.
class MarketTableView : public QTableWidget {
 public:
  explicit MarketTableView(QWidget* parent);
  void setTable(const MarketTable& table);
  // The cell marked as the lot's (x: the column, y: the line), or (-1, -1).
  QPoint marked() const { return marked_; }

 private:
  QPoint marked_{-1, -1};
};

}  // namespace kobaru
