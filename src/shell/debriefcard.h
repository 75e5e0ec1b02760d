// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "presentation/magnification.h"
#include "sheet/debrief.h"

class QToolButton;

namespace kobaru {

// The debrief of the lot just ended, as a card over the board: its title and lines, warning
// lines red, scaled as the board is. Only its close button takes a click, and nothing takes the
// focus; the rest of the card lets the board's hand through.
class DebriefCard : public QWidget {
 public:
  explicit DebriefCard(QWidget* board);
  void present(const Debrief& debrief, const View& view);
  void setVisible(bool visible) override;
  QToolButton* closeButton() const { return close_; }
  const Debrief& debrief() const { return debrief_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Debrief debrief_{};
  View view_;
  double factor_ = 1;
  // A sibling over the card, not its child: the card's own transparency would hide it from
  // the mouse too.
  QToolButton* close_;
};

}  // namespace kobaru
