// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "presentation/desk_look.h"
#include "presentation/magnification.h"
#include "session/practice_session.h"
#include "shell/timerdriver.h"

namespace kobaru {

class BoardButton;
class DebriefCard;
class LimitMarkView;

// The Qt face of the practice screen: one widget per element of the form, placed and painted as
// the session shows it. The widgets forward the trainee's hand raw to the session; what the
// session returns is done here: the platform's effects, the changed elements, the focus and the
// next wake-up.
//
// With a trainee's desk, the board shows the desk's limit over it and the debrief after a lot,
// and looks as the desk's drill has it (the guide hidden in 査定). Its context menu opens the
// results and the sheet window.
class PracticeWindow : public QWidget {
  Q_OBJECT

 public:
  PracticeWindow(Host& host, Rnd rnd, PracticeDesk* desk = nullptr);
  ~PracticeWindow() override;

  Form1& form() { return session_.form(); }
  // Runs the form's opening handler.
  void load();
  QWidget* widget(std::string_view name) const;
  BoardButton* button(std::string_view name) const;

  // Runs `action` on the form as one event of the screen; for tests and tools, and to redraw
  // the board when the desk changed its look.
  void deliver(const std::function<void()>& action);

  // How the designed area is shown in the window now.
  const View& view() const { return view_; }

  // Whether the sheet window is open: the debrief then shows in every drill.
  void setSheetOpen(bool open);
  // Shows the desk's limit and debrief as they stand now.
  void showDesk();
  // What the desk adds over the board, once first shown.
  LimitMarkView* limitMark() const { return limit_; }
  DebriefCard* debriefCard() const { return card_; }

  // The widget drawing one element.
  struct ElementWidget;

 signals:
  // The context menu asked for the sheet window.
  void sheetAsked();
  // The board shows what an event did.
  void applied();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void build();
  void connectInput();
  void send(const Input& in);
  void apply(const Reply& reply);

  Host& host_;
  TimerDriver driver_;
  PracticeDesk* desk_;
  // Before the session, which sees the board through it.
  std::unique_ptr<DeskLook> look_;
  PracticeSession session_;
  View view_;
  std::vector<std::unique_ptr<ElementWidget>> widgets_;
  std::string held_;  // the button drawn down
  QMetaObject::Connection focusWatch_;
  bool sheetOpen_ = false;
  // The lot whose debrief the trainee closed, until the next lot starts.
  std::optional<int> dismissed_;
  LimitMarkView* limit_ = nullptr;
  DebriefCard* card_ = nullptr;
};

}  // namespace kobaru
