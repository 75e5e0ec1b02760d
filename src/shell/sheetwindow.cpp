// SPDX-License-Identifier: MIT
#include "shell/sheetwindow.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "presentation/sheet_view.h"
#include "presentation/sheet_window.h"
#include "shell/damagemap.h"
#include "shell/markettable.h"
#include "shell/style.h"

namespace kobaru {

namespace {

// The label is parented, so Qt frees it; its own inherited font is made bold.
QLabel* boldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

SheetWindow::SheetWindow(PracticeDesk& desk) : desk_(desk) {
  // Closing deletes the window, and its destroyed signal is what the owner watches to learn the
  // sheet closed.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("syuppinhyou"));
  setWindowTitle(QString::fromUtf8(kSheetWindowTitle));
  setFont(toQFont(kSheetWindow.font));
  resize(kSheetWindow.width, kSheetWindow.height);

  auto* layout = new QVBoxLayout(this);
  // The controls first, where they stay whatever the length of the sheet below them, then the
  // sheet under its title.
  auto* drillBox = new QGroupBox(QString::fromUtf8(kDrillLabel), this);
  auto* drillGrid = new QGridLayout(drillBox);
  auto* group = new QButtonGroup(this);
  // One radio button per drill, on grid row i. drills_[i] always matches kDrills[i], which refresh
  // and drillButton rely on; the button group makes the choice exclusive.
  for (std::size_t i = 0; i < kDrills.size(); ++i) {
    const Drill d = kDrills[i];
    auto* button = new QRadioButton(QString::fromUtf8(drillName(d)), drillBox);
    button->setObjectName(QStringLiteral("drill%1").arg(i));
    auto* hint = new QLabel(QString::fromUtf8(drillHint(d)), drillBox);
    hint->setWordWrap(true);
    hint->setBuddy(button);
    drillGrid->addWidget(button, static_cast<int>(i), 0, Qt::AlignTop);
    drillGrid->addWidget(hint, static_cast<int>(i), 1);
    group->addButton(button);
    drills_[i] = button;
    // toggled fires for the button turned off as well as the one turned on, so only on acts, and
    // only when the desk's drill really changes; choose then runs once per change.
    connect(button, &QRadioButton::toggled, this, [this, d](bool on) {
      if (!on || desk_.drill() == d) return;
      desk_.choose(d);
      refresh();
      emit deskChanged();
    });
  }
  drillGrid->setColumnStretch(1, 1);
  layout->addWidget(drillBox);

  auto* appraisal = new QHBoxLayout;
  auto* prompt = new QLabel(QString::fromUtf8(kAppraisalPrompt), this);
  appraisal->addWidget(prompt);
  entry_ = new QLineEdit(this);
  entry_->setObjectName(QStringLiteral("appraisal"));
  entry_->setAccessibleName(prompt->text());
  entry_->setMaxLength(12);
  prompt->setBuddy(entry_);
  appraisal->addWidget(entry_);
  appraise_ = new QPushButton(QString::fromUtf8(kAppraisalButton), this);
  appraise_->setObjectName(QStringLiteral("appraise"));
  appraisal->addWidget(appraise_);
  appraisal->addStretch(1);
  layout->addLayout(appraisal);
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("appraisalNote"));
  note_->setWordWrap(true);
  layout->addWidget(note_);
  layout->addSpacing(8);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("sheetTitle"));
  title_->setFont(toQFont(kSheetWindow.titleFont));
  title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(title_);
  auto* sheet = new QHBoxLayout;
  lines_ = new QWidget(this);
  lines_->setObjectName(QStringLiteral("sheetLines"));
  linesGrid_ = new QGridLayout(lines_);
  linesGrid_->setContentsMargins(0, 0, 0, 0);
  linesGrid_->setHorizontalSpacing(12);
  linesGrid_->setVerticalSpacing(3);
  // The lines take the spare width, while the damage map keeps its own size at the right.
  sheet->addWidget(lines_, 1, Qt::AlignTop);
  map_ = new DamageMap(this);
  sheet->addWidget(map_, 0, Qt::AlignTop);
  layout->addLayout(sheet);

  auto* tableHead = new QHBoxLayout;
  tableHead->addWidget(boldLabel(QString::fromUtf8(kMarketTableTitle), this));
  tableNote_ = new QLabel(this);
  tableNote_->setObjectName(QStringLiteral("marketNote"));
  tableHead->addWidget(tableNote_, 1);
  layout->addLayout(tableHead);
  table_ = new MarketTableView(this);
  table_->setMinimumHeight(120);
  // Stretch 1: any extra height of the window goes to the market table.
  layout->addWidget(table_, 1);
  // How a value follows from the table: all a buyer needs to price the sheet above.
  auto* rules = new QLabel(this);
  rules->setObjectName(QStringLiteral("adjustmentRules"));
  rules->setWordWrap(true);
  rules->setTextFormat(Qt::PlainText);
  QStringList ruleLines;
  // Built once: the rules do not depend on the lot. Each rule is one line of label, full-width
  // colon and value, set as plain text so nothing in it is read as markup.
  for (const SheetLine& rule : adjustmentRules())
    ruleLines << toQString(rule.label) + QStringLiteral("：") + toQString(rule.value);
  rules->setText(ruleLines.join(QLatin1Char('\n')));
  layout->addWidget(rules);

  connect(appraise_, &QPushButton::clicked, this, &SheetWindow::appraise);
  // Pressing Return in the entry appraises just as the button does.
  connect(entry_, &QLineEdit::returnPressed, this, &SheetWindow::appraise);

  // Polling: a redraw happens only when the desk's revision or its appraising state differs from
  // what was last drawn.
  connect(&look_, &QTimer::timeout, this, [this] {
    if (desk_.revision() != shown_ || desk_.appraising() != shownAppraising_) refresh();
  });
  look_.start(kSheetWindow.refreshMs);
  refresh();
}

void SheetWindow::refresh() {
  // The revision is recorded at the start, so the timer's comparison is against the state this
  // refresh draws.
  shown_ = desk_.revision();
  shownAppraising_ = desk_.appraising();
  const AuctionSheet* sheet = desk_.sheet();
  // -1 stands for no sheet, matching shownLot_'s start, so opening with no sheet clears nothing,
  // while a sheet giving way to none clears the entry.
  const int lot = sheet ? sheet->lot : -1;
  if (lot != shownLot_) {
    // A new lot: what was typed for the last one is gone with it.
    shownLot_ = lot;
    entry_->clear();
    note_->clear();
  }
  title_->setText(sheet ? toQString(sheetTitle(*sheet)) : QString::fromUtf8(kNoSheetYet));
  showLines();
  map_->setMarks(sheet ? damageMarks(*sheet) : std::vector<MapMark>{});
  // Without a sheet, the map is both emptied and hidden.
  map_->setVisible(sheet != nullptr);
  // A sheet without a model gets an empty table and no note.
  if (sheet && sheet->model) {
    const MarketTable table = kobaru::marketTable(sheet->model->body, sheet);
    tableNote_->setText(toQString(table.note));
    table_->setTable(table);
  } else {
    tableNote_->clear();
    table_->setTable({});
  }
  for (std::size_t i = 0; i < kDrills.size(); ++i) {
    // Blocking toggled keeps this sync from calling choose or emitting deskChanged. Buttons the
    // group unchecks emit toggled(false), which their handler ignores.
    const QSignalBlocker quiet(drills_[i]);
    drills_[i]->setChecked(kDrills[i] == desk_.drill());
  }
  // The entry and its button are usable only while the desk is appraising.
  entry_->setEnabled(desk_.appraising());
  appraise_->setEnabled(desk_.appraising());
}

void SheetWindow::showLines() {
  // The grid is rebuilt from nothing on each refresh: each item is taken out, and both its label
  // and the layout item are deleted.
  while (QLayoutItem* item = linesGrid_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const AuctionSheet* sheet = desk_.sheet();
  if (!sheet) return;
  int row = 0;
  for (const SheetLine& line : sheetLines(*sheet)) {
    auto* label = new QLabel(toQString(line.label), lines_);
    label->setStyleSheet(QStringLiteral("color: #555"));
    auto* value = boldLabel(toQString(line.value), lines_);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(label->text());
    linesGrid_->addWidget(label, row, 0, Qt::AlignTop);
    linesGrid_->addWidget(value, row, 1, Qt::AlignTop);
    ++row;
  }
  linesGrid_->setColumnStretch(1, 1);
}

QString SheetWindow::lineValue(const QString& label) const {
  // QGridLayout's rowCount does not shrink when items are taken out, so rows emptied by showLines
  // may still be counted; rows missing either cell are skipped.
  for (int row = 0; row < linesGrid_->rowCount(); ++row) {
    auto* name = linesGrid_->itemAtPosition(row, 0);
    auto* value = linesGrid_->itemAtPosition(row, 1);
    if (!name || !value) continue;
    // The first row whose label text equals label wins; with no match, the result is a null
    // QString.
    if (static_cast<QLabel*>(name->widget())->text() == label)
      return static_cast<QLabel*>(value->widget())->text();
  }
  return {};
}

QRadioButton* SheetWindow::drillButton(Drill d) const {
  // Null for a drill that is not in kDrills.
  for (std::size_t i = 0; i < kDrills.size(); ++i)
    if (kDrills[i] == d) return drills_[i];
  return nullptr;
}

void SheetWindow::appraise() {
  const std::optional<double> value = typedAppraisal(entry_->text().toStdString());
  QPalette pal = note_->palette();
  // Refused both when the text does not parse and when the desk declines the value: the note turns
  // the warning colour and the text is selected for retyping.
  if (!value || !desk_.appraise(*value)) {
    note_->setText(QString::fromUtf8(kAppraisalRefused));
    pal.setColor(QPalette::WindowText, toQColor(kCardWarning));
    note_->setPalette(pal);
    entry_->selectAll();
    return;
  }
  // On success, the note shows the limit from the desk's first terms and goes back to the window's
  // own colours; deskChanged lets the board redraw with the new limit.
  note_->setText(toQString(limitText(LimitMark{Drill::Appraisal, desk_.termsOf(0).appraisal})));
  note_->setPalette(palette());
  refresh();
  emit deskChanged();
}

}  // namespace kobaru
