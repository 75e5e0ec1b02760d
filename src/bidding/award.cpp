// SPDX-License-Identifier: MIT
// The decision: the operator's button in manual practice, and the award itself, by decision or at
// a cut-off.
#include "practice/form1.h"
#include "practice/numbers.h"

namespace kobaru {

namespace {

constexpr Color kDecided = 0xFFC080;  // light orange
constexpr int kReminderMs = 500;

struct AwardText {
  RecordKind toTrainee;
  RecordKind toFloor;
  const char* traineeStatus;
};

// Indexed by Ending.
constexpr AwardText kAwardTexts[] = {
    {RecordKind::AwardToTrainee, RecordKind::AwardToFloor, "練習者落札"},
    {RecordKind::CutOffAwardToTrainee, RecordKind::CutOffAwardToFloor, "練見切落札"},
};

}  // namespace

void drawWinner(const WhoseSigns& s, Whose whose, const char* status) {
  const bool own = whose == Whose::Own;
  s.tenmei.text = own ? "練習者" : "他の人";
  if (own) s.kenri.caption = status;
  s.jibun.visible = own;
  s.tanin.visible = !own;
}

void Form1::Command9_Click() {
  if (modo != 0) return;  // the automatic practice decides by its countdown
  simekiri = 1;           // before the sell-out this only closes the trainee's bidding
  if (!lotEnded() && soldOut()) rakusatusyori();
}

void Form1::rakusatusyori() {
  award(Ending::Decision);
}

void Form1::award(Ending ending) {
  const AwardText& text = kAwardTexts[static_cast<int>(ending)];
  showLamp(Lamp::Dark);
  Label17.backColor = kRed;
  Label17.foreColor = kWhite;
  kettei2.visible = true;
  sutato2.visible = false;
  urikiri2.visible = false;
  syuuryou = 1;
  if (ending == Ending::CutOff) Command22.backColor = kSilver;
  darken(Label13);
  darken(Label14);
  serityuu = 0;
  Label10.foreColor = kBlack;
  kenri2.visible = false;
  host_.playSound(rakusatuwav);

  const bool traineeWins = traineeHoldsRight();
  lightTwin(traineeWins ? Twin::Confirm : Twin::NextLot);
  if (traineeWins) {
    Timer5.setEnabled(true);
    Timer5.setInterval(kReminderMs);  // beeps until the trainee confirms
  }
  for (Timer* t : {&Timer1, &Timer2, &Timer3, &Timer4}) t->setEnabled(false);
  leaveEndedLot();

  tenmei1.visible = true;
  drawWinner(signs(), traineeWins ? Whose::Own : Whose::Others, text.traineeStatus);
  if (traineeWins) focus = &Command14;  // Enter confirms
  recordLine(traineeWins ? text.toTrainee : text.toFloor);

  Command8.caption = "決　定";
  Command8.backColor = kDecided;
}

}  // namespace kobaru
