// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>
#include <optional>

#include "presentation/magnification.h"
#include "sheet/limits.h"

namespace kobaru {

// The trainee's limit over the board, beside the clock's price: "ご注文：52.3万円まで" on blue,
// on red with 上限超え once the price has passed it. It only shows; the board's hand and focus
// go through it.
class LimitMarkView : public QLabel {
 public:
  explicit LimitMarkView(QWidget* board);
  void present(const LimitMark& mark, const View& view);
  bool passed() const { return shown_ && shown_->passed; }

 private:
  // As last shown, so that the board's every tick redraws nothing that stayed.
  std::optional<LimitMark> shown_;
  View view_;
};

}  // namespace kobaru
