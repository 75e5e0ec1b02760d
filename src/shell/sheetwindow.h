// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "sheet/practice_desk.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kobaru {

class DamageMap;
class MarketTableView;

// 「出品票」: the sheet of the lot on the board (its lines and damage map), the market table of
// its body with its cell marked, the drill chooser and, in 査定, the appraisal entry. Modeless;
// it follows the lots by looking at the desk a few times a second, and redraws only when the
// desk changed.
class SheetWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SheetWindow(PracticeDesk& desk);

  // Brings the window up to date at once.
  void refresh();

  QLabel* title() const { return title_; }
  // The value shown beside a line's label, or a null string.
  QString lineValue(const QString& label) const;
  DamageMap* damageMap() const { return map_; }
  MarketTableView* marketTable() const { return table_; }
  QRadioButton* drillButton(Drill d) const;
  QLineEdit* appraisalEntry() const { return entry_; }
  QPushButton* appraisalButton() const { return appraise_; }
  // What became of the last appraisal given: taken, or refused and why.
  QLabel* appraisalNote() const { return note_; }

 signals:
  // The trainee chose a drill or gave an appraisal: the board's look may have changed.
  void deskChanged();

 private:
  void appraise();
  void showLines();

  PracticeDesk& desk_;
  std::uint64_t shown_ = ~std::uint64_t{0};
  bool shownAppraising_ = false;
  int shownLot_ = -1;
  QLabel* title_;
  QWidget* lines_;
  QGridLayout* linesGrid_;
  DamageMap* map_;
  QLabel* tableNote_;
  MarketTableView* table_;
  std::array<QRadioButton*, kDrills.size()> drills_{};
  QLineEdit* entry_;
  QPushButton* appraise_;
  QLabel* note_;
  QTimer look_;
};

}  // namespace kobaru
