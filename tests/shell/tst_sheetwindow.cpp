// SPDX-License-Identifier: MIT
// 「出品票」 beside the board and what the trainee's desk adds over it: the sheet and the market
// table follow the lots, the drill chooser and the appraisal entry steer the desk, and the limit
// mark and the debrief card show on the board only where the drill (or the open sheet window)
// asks for them.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "presentation/sheet_view.h"
#include "presentation/sheet_window.h"
#include "shell/boardbox.h"
#include "shell/damagemap.h"
#include "shell/debriefcard.h"
#include "shell/limitmark.h"
#include "shell/markettable.h"
#include "shell/practicewindow.h"
#include "shell/sheetwindow.h"
#include "shell/style.h"
#include "shell/windows.h"
#include "support/recording_host.h"

using namespace kobaru;

namespace {

// A practice screen with its trainee's desk, playing in virtual time.
struct Desk {
  RecordingHost host;
  PracticeDesk desk;
  PracticeWindow board{host, scripted({0.5}), &desk};
  Form1& form = board.form();

  // `sheetDraws`: the sheets' and the orders' (with the board's draws, every lot's price stops
  // at 199.8万円 against a guide of 201万円).
  explicit Desk(Rnd sheetDraws = scripted({0.31, 0.72, 0.15, 0.88, 0.46, 0.64, 0.27, 0.53}))
      : desk(std::move(sheetDraws)) {
    form.observer = &desk;
    board.resize(793, 580);
    board.load();
  }

  // The trainee's hand: bids now and then while the price is under `limit` (thousands of yen),
  // and confirms what they win.
  void step(double limit) {
    board.deliver([&] {
      form.scheduler.advance(50);
      if (form.kakaku < limit && (form.scheduler.now() / 50) % 15 == 0) {
        form.Command12_MouseDown();
        form.Command12_MouseUp();
        form.Command12_Click();
      }
      if (form.Command14.backColor == kRed) form.Command14_Click();
    });
  }
  // Plays on (bidding to `limit`) until `done`; false, with what it waited for, after ten
  // minutes of the board's clock.
  bool until(const std::function<bool()>& done, double limit = 0) {
    for (int step = 0; step < 12'000; ++step) {
      if (done()) return true;
      this->step(limit);
    }
    return done();
  }
  // The lot on the board has its sheet and has not started: an appraisal is taken now.
  bool nextLotOnBoard() {
    const int before = desk.sheet() ? desk.sheet()->lot : -1;
    return until([&] { return desk.sheet() && desk.sheet()->lot != before; });
  }
  bool lotRunning() {
    return until([&] { return desk.sheet() && form.serityuu == 1; });
  }
};

// Shown on its window, whether or not the window is on the screen.
bool shown(QWidget* w) {
  return w && w->isVisibleTo(w->window());
}

}  // namespace

class SheetWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheSheetOfTheLotOnTheBoardAndFollowsTheLots() {
    Desk d;
    d.board.show();
    SheetWindow sheet(d.desk);
    sheet.show();
    QCOMPARE(sheet.windowTitle(), QString("出品票"));

    for (int lot = 0; lot < 2; ++lot) {
      QVERIFY(d.nextLotOnBoard());
      const AuctionSheet& s = *d.desk.sheet();
      // It follows by itself, a few times a second.
      QTRY_COMPARE_WITH_TIMEOUT(sheet.title()->text(), toQString(sheetTitle(s)), 2000);
      for (const SheetLine& line : sheetLines(s))
        QCOMPARE(sheet.lineValue(toQString(line.label)), toQString(line.value));

      std::vector<std::string> codes, shownCodes;
      for (const MapMark& m : damageMarks(s)) codes.push_back(m.code);
      for (const MapMark& m : sheet.damageMap()->marks()) shownCodes.push_back(m.code);
      QCOMPARE(shownCodes, codes);
      // Each code sits inside the map, where the core places it.
      for (const MapMark& m : sheet.damageMap()->marks())
        QVERIFY(sheet.damageMap()->rect().contains(sheet.damageMap()->placeOf(m.at).toPoint()));

      const MarketTable table = marketTable(s.model->body, &s);
      MarketTableView* t = sheet.marketTable();
      QCOMPARE(t->rowCount(), static_cast<int>(table.rows.size()));
      QCOMPARE(t->columnCount(), static_cast<int>(table.headings.size()));
      QVERIFY(table.row && table.column);
      const int r = *table.row, c = *table.column + 1;
      QCOMPARE(t->marked(), QPoint(c, r));
      QCOMPARE(t->horizontalHeaderItem(c)->text(), toQString(table.headings[std::size_t(c)]));
      const auto& line = table.rows[std::size_t(r)];
      QCOMPARE(t->item(r, 0)->text(), toQString(line[0]));
      QCOMPARE(t->item(r, c)->text(), toQString(line[std::size_t(c)]));
      QCOMPARE(t->item(r, c)->background().color(), toQColor(kMarketMark));
      // The model is the sheet's, the year the board's.
      QVERIFY(t->horizontalHeaderItem(c)->text().contains(QString::fromUtf8(s.model->name)));
    }
  }

  void theMapDrawsItsCodesAtTheirPlaces() {
    QWidget parent;
    DamageMap map(&parent);
    map.resize(130, 260);
    map.setMarks({{{0.5, 0.1}, "A1"}, {{0.2, 1.5}, "XX"}});
    QCOMPARE(map.placeOf({0.5, 0.1}).x(), 65.0);
    QVERIFY(map.placeOf({0, 0}).y() < map.placeOf({0, 2}).y());
    const QImage shown = map.grab().toImage();
    // Red code boxes where the marks are, the rest white and the outline dark.
    bool redAtMark = false;
    const QPoint at = map.placeOf({0.2, 1.5}).toPoint();
    for (int dx = -8; dx <= 8; ++dx)
      redAtMark |= shown.pixelColor(at.x() + dx, at.y()).red() > 200 &&
                   shown.pixelColor(at.x() + dx, at.y()).green() < 80;
    QVERIFY(redAtMark);
    QCOMPARE(shown.pixelColor(2, 2), QColor(Qt::white));
  }

  void theChooserSetsTheDesksDrillAndFollowsIt() {
    Desk d;
    SheetWindow sheet(d.desk);
    sheet.show();
    QSignalSpy changed(&sheet, &SheetWindow::deskChanged);
    QVERIFY(sheet.drillButton(Drill::Free)->isChecked());
    for (Drill drill : {Drill::Order, Drill::Appraisal, Drill::Free}) {
      QTest::mouseClick(sheet.drillButton(drill), Qt::LeftButton, {}, QPoint(4, 4));
      QCOMPARE(d.desk.drill(), drill);
      QVERIFY(sheet.drillButton(drill)->isChecked());
    }
    QCOMPARE(changed.count(), 3);
    // Chosen elsewhere, the chooser shows it.
    d.desk.choose(Drill::Order);
    sheet.refresh();
    QVERIFY(sheet.drillButton(Drill::Order)->isChecked());
    QVERIFY(!sheet.drillButton(Drill::Free)->isChecked());
    QCOMPARE(changed.count(), 3);
    for (Drill drill : kDrills)
      QCOMPARE(sheet.drillButton(drill)->text(), QString::fromUtf8(drillName(drill)));
  }

  // Only a price in 万円 is taken, only before the lot starts; anything else is refused with a
  // note, the entry kept for correcting.
  void theAppraisalTakesPricesOnlyBeforeTheStart() {
    Desk d;
    SheetWindow sheet(d.desk);
    sheet.show();
    // Not in 自由.
    QVERIFY(!sheet.appraisalEntry()->isEnabled());
    QVERIFY(!sheet.appraisalButton()->isEnabled());
    QTest::mouseClick(sheet.drillButton(Drill::Appraisal), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(d.nextLotOnBoard());
    QVERIFY(d.desk.appraising());
    sheet.refresh();
    QVERIFY(sheet.appraisalEntry()->isEnabled());
    QVERIFY(sheet.appraisalButton()->isEnabled());

    struct Case {
      const char* typed;
      std::optional<double> taken;
    };
    const Case cases[] = {
        {"", {}},       {"  ", {}},       {"abc", {}},        {"48万", 48.0},   {"-3", {}},
        {"1e2", {}},    {"nan", {}},      {"inf", {}},        {"0", {}},        {"0.05", {}},
        {"1000", {}},   {"99999999", {}}, {"4 8", {}},        {"48.", 48.0},    {".5", 0.5},
        {"48.5", 48.5}, {" 52 ", 52.0},   {"４８．５", 48.5}, {"999.9", 999.9}, {"0.1", 0.1},
    };
    for (const Case& c : cases) {
      sheet.appraisalEntry()->setText(QString::fromUtf8(c.typed));
      QTest::mouseClick(sheet.appraisalButton(), Qt::LeftButton);
      if (c.taken) {
        QVERIFY2(d.desk.termsOf(0).appraisal, c.typed);
        QCOMPARE(*d.desk.termsOf(0).appraisal, *c.taken);
        QCOMPARE(sheet.appraisalNote()->text(),
                 toQString(limitText(LimitMark{Drill::Appraisal, *c.taken})));
      } else {
        QCOMPARE(sheet.appraisalNote()->text(), QString::fromUtf8(kAppraisalRefused));
        QCOMPARE(sheet.appraisalEntry()->text(), QString::fromUtf8(c.typed));
      }
    }
    // Return in the entry gives it too.
    sheet.appraisalEntry()->setText("61.2");
    QTest::keyClick(sheet.appraisalEntry(), Qt::Key_Return);
    QCOMPARE(*d.desk.termsOf(0).appraisal, 61.2);

    // Once the lot runs, the entry closes, and the next lot's opens empty.
    QVERIFY(d.lotRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!sheet.appraisalButton()->isEnabled(), 2000);
    QVERIFY(!sheet.appraisalEntry()->isEnabled());
    QVERIFY(d.nextLotOnBoard());
    QTRY_VERIFY_WITH_TIMEOUT(sheet.appraisalButton()->isEnabled(), 2000);
    QVERIFY(sheet.appraisalEntry()->text().isEmpty());
    QVERIFY(sheet.appraisalNote()->text().isEmpty());
  }

  void theLimitShowsInOrderAndAppraisalAndIsMarkedPastIt() {
    struct Case {
      Drill drill;
      bool shows;
    };
    for (const Case c :
         {Case{Drill::Free, false}, Case{Drill::Order, true}, Case{Drill::Appraisal, true}}) {
      // Low draws order a limit under the price the lots reach.
      Desk d(scripted({0.02}));
      d.desk.choose(c.drill);
      QVERIFY(d.nextLotOnBoard());
      if (c.drill == Drill::Appraisal) QVERIFY(d.desk.appraise(195.0));
      QVERIFY(d.lotRunning());
      d.step(0);
      QCOMPARE(shown(d.board.limitMark()), c.shows);
      if (!c.shows) continue;
      LimitMarkView* mark = d.board.limitMark();
      const std::optional<LimitMark> now = d.desk.limitMark(d.form);
      QVERIFY(now && now->limit);
      QVERIFY(!now->passed);
      QCOMPARE(mark->text(), toQString(limitText(*now)));
      QCOMPARE(mark->geometry(),
               magnifiedRect(kLimitMarkArea.left, kLimitMarkArea.top, kLimitMarkArea.width,
                             kLimitMarkArea.height, d.board.view()));
      QCOMPARE(mark->palette().color(QPalette::Window), toQColor(kLimitBack));
      // The hand goes through it to the board.
      QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
      QCOMPARE(mark->focusPolicy(), Qt::NoFocus);

      // The trainee bids on past the limit.
      const double limit = *now->limit * 10;
      QVERIFY(d.until([&] { return d.desk.limitMark(d.form) && d.desk.limitMark(d.form)->passed; },
                      limit + 100));
      QVERIFY(mark->passed());
      QVERIFY(mark->text().endsWith(QString::fromUtf8(kLimitPassedText)));
      QCOMPARE(mark->palette().color(QPalette::Window), toQColor(kLimitPassedBack));
      QCOMPARE(mark->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
  }

  void theDebriefShowsFromTheLotsEndUntilTheNextStarts() {
    Desk d;
    d.board.show();
    d.desk.choose(Drill::Order);
    QVERIFY(d.lotRunning());
    QVERIFY(d.until([&] { return d.desk.debrief().has_value(); }, 400));
    DebriefCard* card = d.board.debriefCard();
    QVERIFY(shown(card));
    QCOMPARE(card->debrief().title, d.desk.debrief()->title);
    QVERIFY(shown(card->closeButton()));
    QCOMPARE(card->geometry(),
             magnifiedRect(kDebriefArea.left, kDebriefArea.top, kDebriefArea.width,
                           kDebriefArea.height, d.board.view()));
    // Never over the bid button, and only its close button takes a click.
    QVERIFY(!card->geometry().intersects(d.board.widget("Command12")->geometry()));
    QVERIFY(card->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(card->closeButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(d.board.childAt(card->closeButton()->geometry().center()), card->closeButton());
    QVERIFY(d.board.childAt(card->geometry().bottomLeft() + QPoint(4, -4)) != card);
    // Its lines are the debrief's, warnings in red: drawn, not only held.
    const QImage drawn = card->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.width() / 2, 0), toQColor(kCardFrame));

    // Scaled as the board is.
    d.board.resize(1586, 1160);
    QCOMPARE(card->geometry(),
             magnifiedRect(kDebriefArea.left, kDebriefArea.top, kDebriefArea.width,
                           kDebriefArea.height, d.board.view()));

    QVERIFY(d.until([&] { return !d.desk.debrief(); }));
    d.step(0);
    QVERIFY(!shown(card));
    QVERIFY(!shown(card->closeButton()));

    // Closed by the trainee, it stays closed for that lot only.
    QVERIFY(d.until([&] { return d.desk.debrief().has_value(); }, 400));
    QVERIFY(shown(card));
    QTest::mouseClick(card->closeButton(), Qt::LeftButton);
    QVERIFY(!shown(card));
    d.step(0);
    QVERIFY(!shown(card));
    QVERIFY(d.until([&] { return !d.desk.debrief(); }));
    QVERIFY(d.until([&] { return d.desk.debrief().has_value(); }, 400));
    QVERIFY(shown(card));
  }

  // In 自由 the card shows only while the sheet window is open; without it, the board is the
  // board as designed: no widget more, the guide where it was.
  void inFreeTheBoardGainsNothingButWithTheSheetWindowTheCard() {
    Desk d;
    const int children = static_cast<int>(d.board.findChildren<QWidget*>().size());
    for (int lot = 0; lot < 2; ++lot) {
      QVERIFY(d.until([&] { return d.desk.debrief().has_value(); }, 400));
      QVERIFY(!d.board.limitMark());
      QVERIFY(!d.board.debriefCard());
      QVERIFY(d.until([&] { return !d.desk.debrief(); }));
    }
    QCOMPARE(static_cast<int>(d.board.findChildren<QWidget*>().size()), children);
    QVERIFY(!qobject_cast<BoardBox*>(d.board.widget("meyasugaku"))->text().isEmpty());

    d.board.setSheetOpen(true);
    QVERIFY(d.until([&] { return d.desk.debrief().has_value(); }, 400));
    QVERIFY(shown(d.board.debriefCard()));
    QVERIFY(!d.board.limitMark());
    d.board.setSheetOpen(false);
    QVERIFY(!shown(d.board.debriefCard()));
  }

  // The board's menu: the results and the sheet window, from anywhere but a button, whose
  // secondary press stays the board's.
  void theBoardsMenuOpensTheResultsAndTheSheet() {
    Desk d;
    d.board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d.board));
    QSignalSpy asked(&d.board, &PracticeWindow::sheetAsked);
    struct Case {
      const char* under;  // the element right-clicked
      bool menu;
    };
    for (const Case c : {Case{"Label9", true}, Case{"Image1", true}, Case{"Command12", false},
                         Case{"seiseki", false}}) {
      QWidget* under = d.board.widget(c.under);
      QStringList entries;
      QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          for (QAction* a : menu->actions()) entries << a->text();
          menu->actions().back()->trigger();
          menu->close();
        }
      });
      const QPoint at = under->rect().center();
      QContextMenuEvent e(QContextMenuEvent::Mouse, at, under->mapToGlobal(at));
      QApplication::sendEvent(under, &e);
      QCoreApplication::processEvents();
      QCOMPARE(!entries.isEmpty(), c.menu);
      if (c.menu) QCOMPARE(entries, (QStringList{"練習成績", "出品票"}));
    }
    QCOMPARE(asked.count(), 2);
  }

  // The program's windows: the desk is the board's observer and the results are its; the sheet
  // window opens from the board's menu, and a drill chosen there shows on the board at once.
  void theProgramWiresTheDeskToItsWindows() {
    QTemporaryDir dir;
    Windows windows(dir.filePath("kobaru.lock"));
    windows.openPractice();
    PracticeWindow* board = windows.practice();
    QVERIFY(board);
    QCOMPARE(board->form().observer, static_cast<LotObserver*>(&windows.desk()));
    QCOMPARE(&windows.results(), &windows.desk().results());

    emit board->sheetAsked();
    SheetWindow* sheet = windows.sheetWindow();
    QVERIFY(shown(sheet));
    // Beside the board, not over it.
    QVERIFY(!sheet->frameGeometry().intersects(board->frameGeometry()));

    auto* guide = qobject_cast<BoardBox*>(board->widget("meyasugaku"));
    Form1& f = board->form();
    for (int step = 0; step < 12'000 && !windows.desk().sheet(); ++step)
      board->deliver([&] { f.scheduler.advance(50); });
    QVERIFY(windows.desk().sheet());
    QVERIFY(!guide->text().isEmpty());
    QTest::mouseClick(sheet->drillButton(Drill::Appraisal), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(guide->text().isEmpty());
    QTest::mouseClick(sheet->drillButton(Drill::Free), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!guide->text().isEmpty());

    sheet->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!windows.sheetWindow());
  }
};

QTEST_MAIN(SheetWindowTest)
#include "tst_sheetwindow.moc"
