// SPDX-License-Identifier: MIT
#include "shell/markettable.h"

#include <QHeaderView>

#include "presentation/sheet_window.h"
#include "shell/style.h"

namespace kobaru {

// The table is read-only, selects nothing and takes no focus; its columns stretch to share the
// width.
MarketTableView::MarketTableView(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("soubahyou"));
  setAccessibleName(QString::fromUtf8(kMarketTableTitle));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  horizontalHeader()->setHighlightSections(false);
}

void MarketTableView::setTable(const MarketTable& table) {
  // clear() drops the old items and headings. A row shorter than the headings leaves its last
  // cells empty, and any cells past the headings are dropped.
  clear();
  setColumnCount(static_cast<int>(table.headings.size()));
  setRowCount(static_cast<int>(table.rows.size()));
  QStringList headings;
  for (const std::string& h : table.headings) headings << toQString(h);
  setHorizontalHeaderLabels(headings);
  for (int r = 0; r < rowCount(); ++r) {
    const auto& row = table.rows[static_cast<std::size_t>(r)];
    for (int c = 0; c < columnCount() && c < static_cast<int>(row.size()); ++c) {
      auto* item = new QTableWidgetItem(toQString(row[static_cast<std::size_t>(c)]));
      // The first column, the line's heading, aligns left; the prices align right.
      item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                    : Qt::AlignRight | Qt::AlignVCenter);
      setItem(r, c, item);
    }
  }
  // marked_ holds the column first, then the row, or -1 in both when nothing is marked.
  marked_ = {-1, -1};
  // The marked column counts the cells after the line's heading.
  if (table.row && table.column) {
    // For example, table.column 0 is widget column 1.
    const int r = *table.row, c = *table.column + 1;
    // A row or column outside the table, or a missing cell, leaves nothing marked.
    if (QTableWidgetItem* cell = item(r, c)) {
      cell->setBackground(toQColor(kMarketMark));
      QFont bold = font();
      bold.setBold(true);
      cell->setFont(bold);
      if (QTableWidgetItem* year = item(r, 0)) year->setFont(bold);
      marked_ = {c, r};
      // Scrolling brings the marked price into view.
      scrollToItem(cell, QAbstractItemView::EnsureVisible);
    }
  }
}

}  // namespace kobaru
