// SPDX-License-Identifier: MIT
#include "shell/practicewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolButton>

#include "presentation/practice_screen.h"
#include "presentation/results_window.h"
#include "presentation/sheet_view.h"
#include "presentation/twips.h"
#include "shell/boardbox.h"
#include "shell/boardbutton.h"
#include "shell/boardentry.h"
#include "shell/boardlabel.h"
#include "shell/boardline.h"
#include "shell/boardpicture.h"
#include "shell/debriefcard.h"
#include "shell/limitmark.h"
#include "shell/recordbox.h"
#include "shell/style.h"

namespace kobaru {

// One element's widget, with the element as last shown, to place it again when the window's
// magnification changes.
struct PracticeWindow::ElementWidget {
  // Virtual, so the window's vector of base pointers destroys each WidgetOf through its base. The
  // Qt widget itself is parented to the window and is not deleted by this struct.
  virtual ~ElementWidget() = default;
  // show takes a new state for the element and then places it; place only re-lays out the element
  // last passed to show, for a new view.
  virtual void show(const DisplayedElement& d, const View& view) = 0;
  virtual void place(const View& view) = 0;
  // The element's name: changes from the session, inputs sent to it, focus and the held button are
  // all matched to this widget by it.
  std::string name;
  QWidget* widget = nullptr;
};

namespace {

// Model is the alternative of the element's state variant that this widget reads, and Widget is
// the Qt class drawing it. std::get<Model> throws std::bad_variant_access if the state holds
// another alternative.
template <typename Model, typename Widget>
struct WidgetOf : PracticeWindow::ElementWidget {
  WidgetOf(const DisplayedElement& d, Widget* w, const View& view) {
    name = d.element().name;
    widget = w;
    // The Qt object name is the element's name, so the widget can also be found by name through
    // Qt's own lookup.
    w->setObjectName(toQString(name));
    show(d, view);
  }
  void show(const DisplayedElement& d, const View& view) override {
    // Stored before apply, because place reads the model and the accessible name from shown, not
    // from d.
    shown = d;
    auto* w = static_cast<Widget*>(widget);
    // Widgets with an apply taking the whole DisplayedElement get it; all others get only the
    // Model taken from its state.
    if constexpr (requires { w->apply(d); }) {
      w->apply(d);
    } else {
      w->apply(std::get<Model>(d.state));
    }
    place(view);
  }
  void place(const View& view) override {
    auto* w = static_cast<Widget*>(widget);
    const Model& model = std::get<Model>(shown.state);
    if constexpr (requires { w->magnify(view); }) w->magnify(view);
    // Elements of kind Line get no geometry here; only their magnify call, if the widget has one,
    // sees the view.
    if (model.kind != Kind::Line) w->setGeometry(magnifiedRect(model, view));
    // Only models with a font member get one, scaled by the view's factor so text keeps step with
    // the places.
    if constexpr (requires { model.font; }) w->setFont(toQFont(model.font, view.factor));
    // Visibility and the accessible name are set again on every place, from the element as last
    // shown.
    w->setVisible(model.visible);
    w->setAccessibleName(toQString(shown.accessibleName));
  }
  DisplayedElement shown;
};

template <typename Model, typename Widget>
std::unique_ptr<PracticeWindow::ElementWidget> widgetOf(const DisplayedElement& d, QWidget* parent,
                                                        const View& view) {
  // The Qt widget is parented to the window, which frees it; the returned wrapper only points at
  // it.
  return std::make_unique<WidgetOf<Model, Widget>>(d, new Widget(parent), view);
}

// Only kind and name are set; every other field of the Input keeps its default.
Input named(InputKind kind, const std::string& name) {
  Input in;
  in.kind = kind;
  in.name = name;
  return in;
}

}  // namespace

PracticeWindow::PracticeWindow(Host& host, Rnd rnd, PracticeDesk* desk)
    : host_(host),
      driver_([this] { send(named(InputKind::Tick, {})); }, TimerDriver::steadyClock()),
      desk_(desk),
      look_(desk ? std::make_unique<DeskLook>(*desk) : nullptr),
      session_(host, std::move(rnd), driver_.now(), look_.get()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(toQString(kPracticeScreen.caption));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  const QSize designed(kPracticeScreen.width / kTwipsPerPixel,
                       kPracticeScreen.height / kTwipsPerPixel);
  // The view is set for the designed size before resize, so build places the widgets at that view;
  // the resize event that follows then finds the view unchanged and returns early.
  view_ = viewOf(kPracticeScreen.width, kPracticeScreen.height, designed);
  resize(designed);
  // build must come first: connectInput walks widgets_.
  build();
  connectInput();
}

// The widgets go after the session, and their focus with them: nothing may reach it then.
PracticeWindow::~PracticeWindow() {
  // The members, the session among them, are destroyed before the QWidget base deletes the
  // children. The connection sits on the application object and is only dropped by the QObject
  // base after that, so focus moving while children go would still run the lambda against the
  // destroyed session.
  disconnect(focusWatch_);
}

void PracticeWindow::build() {
  // One wrapper per element, in the session's order. Later siblings are stacked above earlier
  // ones, so this order also decides which element covers which.
  for (const DisplayedElement& d : session_.all()) {
    switch (controlOf(d.element())) {
      case Control::Picture:
        widgets_.push_back(widgetOf<Picture, BoardPicture>(d, this, view_));
        break;
      case Control::Line:
        widgets_.push_back(widgetOf<Line, BoardLine>(d, this, view_));
        break;
      case Control::Label:
        widgets_.push_back(widgetOf<Label, BoardLabel>(d, this, view_));
        break;
      case Control::Record:
        // Record, Entry and Box all read a TextBox model, each through a different widget class.
        widgets_.push_back(widgetOf<TextBox, RecordBox>(d, this, view_));
        break;
      case Control::Entry:
        widgets_.push_back(widgetOf<TextBox, BoardEntry>(d, this, view_));
        break;
      case Control::Box:
        widgets_.push_back(widgetOf<TextBox, BoardBox>(d, this, view_));
        break;
      case Control::Button:
        widgets_.push_back(widgetOf<Button, BoardButton>(d, this, view_));
        break;
    }
  }
}

void PracticeWindow::connectInput() {
  // Only buttons and entries forward input; pictures, lines, labels and the other text boxes send
  // nothing. The name is copied into each lambda, so no handler holds on to the wrapper.
  for (const auto& w : widgets_) {
    const std::string name = w->name;
    if (auto* b = qobject_cast<BoardButton*>(w->widget)) {
      connect(b, &BoardButton::pointerDown, this, [this, name](int pointer, bool primary) {
        Input in = named(InputKind::ButtonDown, name);
        in.pointer = pointer;
        in.primary = primary;
        send(in);
      });
      connect(b, &BoardButton::pointerUp, this, [this, name](int pointer, bool over) {
        Input in = named(InputKind::ButtonUp, name);
        in.pointer = pointer;
        in.over = over;
        send(in);
      });
      // Builds the handler for either KeyDown or KeyUp, so both signals share one body and differ
      // only in kind.
      const auto key = [this, name](InputKind kind) {
        return [this, name, kind](int k, bool repeat) {
          Input in = named(kind, name);
          in.key = static_cast<char32_t>(k);
          in.repeat = repeat;
          send(in);
        };
      };
      connect(b, &BoardButton::keyDown, this, key(InputKind::KeyDown));
      connect(b, &BoardButton::keyUp, this, key(InputKind::KeyUp));
    } else if (auto* entry = qobject_cast<BoardEntry*>(w->widget)) {
      connect(entry, &BoardEntry::keyTyped, this, [this, name](char32_t k) {
        Input in = named(InputKind::EntryKey, name);
        in.key = k;
        send(in);
      });
      // textEdited is emitted only for the trainee's edits, not when text is set from code, so
      // text the widget shows from a reply is not sent back as input.
      connect(entry, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        Input in = named(InputKind::EntryText, name);
        in.text = text.toStdString();
        send(in);
      });
      connect(entry, &BoardEntry::clickedInto, this,
              [this, name] { send(named(InputKind::EntryClick, name)); });
    }
  }
  // The handlers see where the keyboard focus is.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    // Focus leaving the board for a widget of another window, or for none, leaves name empty, and
    // the session is told that too.
    std::string name;
    for (const auto& w : widgets_)
      if (w->widget == now) name = w->name;
    send(named(InputKind::Focus, name));
  });
}

void PracticeWindow::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const View view = viewOf(kPracticeScreen.width, kPracticeScreen.height, size());
  // Most resizes that keep the same view end here without touching the widgets.
  if (view == view_) return;
  view_ = view;
  for (const auto& w : widgets_) w->place(view_);
  // The limit mark and the debrief card are placed in view coordinates too, so they are presented
  // again at the new view.
  showDesk();
}

void PracticeWindow::contextMenuEvent(QContextMenuEvent* e) {
  // A button's secondary press is the board's (its entries and record box have menus of
  // their own).
  if (e->reason() == QContextMenuEvent::Mouse && qobject_cast<QAbstractButton*>(childAt(e->pos())))
    return;
  // exec runs its own event loop until an action is chosen or the menu is dismissed; the chosen
  // action's lambda runs inside it.
  QMenu menu(this);
  menu.addAction(QString::fromUtf8(kResultsWindow.title), this, [this] { host_.showResults(); });
  menu.addAction(QString::fromUtf8(kSheetWindowTitle), this, [this] { emit sheetAsked(); });
  menu.exec(e->globalPos());
}

void PracticeWindow::setSheetOpen(bool open) {
  sheetOpen_ = open;
  // Whether the debrief card shows depends on the sheet being open, so the desk is shown again at
  // once.
  showDesk();
}

void PracticeWindow::showDesk() {
  if (!desk_) return;
  // Nothing is made before it is first needed: in 自由 without the sheet window the board
  // stays as designed.
  if (const std::optional<LimitMark> mark = desk_->limitMark(form())) {
    // Made lazily and parented to the window, which frees it; when there is no mark it is hidden,
    // not deleted.
    if (!limit_) limit_ = new LimitMarkView(this);
    limit_->present(*mark, view_);
  } else if (limit_) {
    limit_->hide();
  }
  const std::optional<Debrief>& debrief = desk_->debrief();
  // With no debrief, the record of a closed card is forgotten, so the next lot's debrief shows
  // again.
  if (!debrief) dismissed_.reset();
  // The card shows only if there is a debrief, the sheet window is open or the drill is not Free,
  // and its lot is not the one closed. For example, closing lot 7's card keeps it hidden until the
  // debrief belongs to lot 8.
  if (debrief && (sheetOpen_ || desk_->drill() != Drill::Free) && dismissed_ != debrief->lot) {
    if (!card_) {
      card_ = new DebriefCard(this);
      connect(card_->closeButton(), &QAbstractButton::clicked, this, [this] {
        // The lot is read from the desk at the time of the click; if the debrief is already gone,
        // nothing is recorded.
        dismissed_ = desk_->debrief() ? std::optional(desk_->debrief()->lot) : std::nullopt;
      });
    }
    card_->present(*debrief, view_);
  } else if (card_) {
    // Hidden, not deleted, so it is presented again in place when a debrief next qualifies.
    card_->setVisible(false);
  }
}

void PracticeWindow::load() {
  send(named(InputKind::Load, {}));
}

QWidget* PracticeWindow::widget(std::string_view name) const {
  // Linear search; the first widget with the name wins, and an unknown name gives null.
  for (const auto& w : widgets_)
    if (w->name == name) return w->widget;
  return nullptr;
}

BoardButton* PracticeWindow::button(std::string_view name) const {
  // Null both for an unknown name and for an element that is not a button.
  return qobject_cast<BoardButton*>(widget(name));
}

void PracticeWindow::deliver(const std::function<void()>& action) {
  // The action runs as one session event and its reply is applied like an input's, so whatever it
  // changed on the form reaches the widgets.
  apply(session_.run([&action](Form1&) { action(); }, driver_.now()));
}

void PracticeWindow::send(const Input& in) {
  // Every input carries the driver's clock reading at the moment it is sent.
  apply(session_.input(in, driver_.now()));
}

void PracticeWindow::apply(const Reply& reply) {
  for (const Effect& effect : reply.effects) {
    // A message returns once closed; the session then goes on with the rest of the event.
    perform(effect, host_);
    // The rest of this reply (later effects, changes, focus, held button and sleep) is not
    // applied; the nested send applies the reply to MessageClosed instead.
    if (effect.kind == EffectKind::Message) {
      send(named(InputKind::MessageClosed, {}));
      return;
    }
  }
  for (const DisplayedElement& d : reply.changes)
    for (const auto& w : widgets_)
      if (w->name == d.element().name) w->show(d, view_);
  if (reply.focus)
    if (QWidget* w = widget(*reply.focus)) w->setFocus();
  if (reply.held != held_) {
    // Only when the held button changed: the old one is released before the new one is drawn down.
    // An empty name finds no button, so nothing is pressed.
    if (BoardButton* b = button(held_)) b->setDown(false);
    held_ = reply.held;
    if (BoardButton* b = button(held_)) b->setDown(true);
  }
  // Any event may have changed the desk's limit or debrief, so they are shown after every reply.
  showDesk();
  // The session's requested sleep sets when the next tick comes.
  driver_.sleep(reply.sleep);
  // Emitted last, so listeners, such as the course's check for its end, see the board already
  // updated.
  emit applied();
}

}  // namespace kobaru
