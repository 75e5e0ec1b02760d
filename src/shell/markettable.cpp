// SPDX-License-Identifier: MIT
#include "shell/markettable.h"

#include <QHeaderView>
#include <algorithm>

#include "presentation/sheet_window.h"
#include "shell/style.h"

namespace kobaru {

MarketTableView::MarketTableView(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("soubahyou"));
  setAccessibleName(QString::fromUtf8(kMarketTableTitle));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  horizontalHeader()->setHighlightSections(false);
}

void MarketTableView::setTable(const MarketTable& table) {
  clear();
  // The core's lines are models, its first cell the name; its headings name the years after
  // the corner's heading.
  const int models = static_cast<int>(table.rows.size());
  const int years = std::max(0, static_cast<int>(table.headings.size()) - 1);
  setColumnCount(models);
  setRowCount(years);
  QStringList names, yearNames;
  for (const auto& row : table.rows) names << (row.empty() ? QString() : toQString(row[0]));
  for (int y = 0; y < years; ++y) yearNames << toQString(table.headings[std::size_t(y) + 1]);
  setHorizontalHeaderLabels(names);
  setVerticalHeaderLabels(yearNames);
  for (int m = 0; m < models; ++m) {
    const auto& row = table.rows[static_cast<std::size_t>(m)];
    for (int y = 0; y < years && std::size_t(y) + 1 < row.size(); ++y) {
      auto* item = new QTableWidgetItem(toQString(row[std::size_t(y) + 1]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      setItem(y, m, item);
    }
  }
  marked_ = {-1, -1};
  if (table.row && table.column) {
    if (QTableWidgetItem* cell = item(*table.column, *table.row)) {
      cell->setBackground(toQColor(kMarketMark));
      QFont bold = font();
      bold.setBold(true);
      cell->setFont(bold);
      marked_ = {*table.row, *table.column};
      scrollToItem(cell, QAbstractItemView::EnsureVisible);
    }
  }
}

}  // namespace kobaru
