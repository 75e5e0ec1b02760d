// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "support/screen.h"

namespace kobaru {
namespace {

// The idle screen that both the opening and the forced stop leave.
void expectIdle(const Form1& f) {
  // Mode 0 is the manual mode, captioned 手動モード.
  EXPECT_EQ(f.modo, 0);
  EXPECT_EQ(f.modo10.caption, "手動モード");
  EXPECT_EQ(f.sutatofuka, 1);
  EXPECT_EQ(f.settei, 0);
  EXPECT_EQ(f.simekiri, 1);
  EXPECT_EQ(f.urikiri, 0);
  EXPECT_EQ(f.Text8.text, "0");
  // The lot counter rests at 1000, so the next lot preparation shows 1001.
  EXPECT_EQ(f.syuppinbangou, 1000);
  EXPECT_EQ(f.teisihaba, 33);
  EXPECT_EQ(f.ketteikaisuu, 0);
  EXPECT_FALSE(f.bidButtonHeld());
  EXPECT_EQ(f.hojonasi, 0);
  EXPECT_EQ(f.kenriiro, kRed);
  EXPECT_EQ(f.ousatu.text, "応札記録");
  EXPECT_TRUE(f.ousatu.visible);
  // These boxes are emptied but stay visible.
  for (const TextBox* box : {&f.Text1, &f.Text2, &f.Text3, &f.Text4, &f.Text9, &f.syuppin,
                             &f.nensiki, &f.tenmei, &f.meyasugaku, &f.Text6})
    EXPECT_EQ(box->text, "") << box->name;
  // The list mixes labels and boxes as Element pointers so that one loop checks all of them are
  // hidden.
  for (const Element* e : std::initializer_list<const Element*>{
           &f.nokori,   &f.nokori2, &f.syuppin2, &f.sutato2, &f.urikiri2, &f.kettei2, &f.tenmei1,
           &f.jibun,    &f.tanin,   &f.midori2,  &f.kiiro2,  &f.aka2,     &f.kenri2,  &f.hyakuman2,
           &f.jyuuman2, &f.man2,    &f.sen2,     &f.Text8,   &f.Label11,  &f.Label27})
    EXPECT_FALSE(e->visible) << e->name;
  // Each sign is dark because its fore and back colours are both black.
  for (const Label* sign : {&f.Label13, &f.Label14, &f.Label17}) {
    EXPECT_EQ(sign->foreColor, kBlack) << sign->name;
    EXPECT_EQ(sign->backColor, kBlack) << sign->name;
    EXPECT_FALSE(sign->caption.empty()) << sign->name;  // dark, not erased
  }
  for (const Label* lamp : {&f.midori, &f.kiiro, &f.aka}) EXPECT_EQ(lamp->backColor, kBlack);
  EXPECT_EQ(f.Label10.foreColor, kBlack);
  EXPECT_EQ(f.Command8.caption, "スタート可能");
  EXPECT_EQ(f.Command8.backColor, kLightCyan);
  EXPECT_EQ(f.Command1.caption, "スタート");
  EXPECT_EQ(f.Command9.caption, "決定処理");
  // All three buttons return to silver.
  for (const Button* b : {&f.Command9, &f.Command22, &f.Command10})
    EXPECT_EQ(b->backColor, kSilver);
  EXPECT_EQ(f.Label22.backColor, kBlack);
  EXPECT_EQ(f.Label23.backColor, kRed);
  EXPECT_EQ(f.Label20.backColor, kBlack);
  EXPECT_EQ(f.Label21.backColor, kRed);
  EXPECT_EQ(f.jiseri.caption, "次競り車表示中");
  EXPECT_EQ(f.genseri.caption, "");
  EXPECT_FALSE(f.Text6.locked);
  EXPECT_EQ(f.Timer6.interval(), 0);
  EXPECT_FALSE(f.scheduler.nextDue());  // every timer is off
}

// With a default RecordingHost, every path is built from the host's folder.
TEST(Opening, BuildsThePathsShowsTheFirstPictureAndStartsTheAutomaticPractice) {
  RecordingHost host;
  Form1 f(host, scripted({0.5}));
  f.Form_Load();
  // apppath ends in a separator, and each sound and picture path adds its file name to it.
  EXPECT_EQ(f.apppath, "/opt/kobaru/");
  EXPECT_EQ(f.sutatowav, "/opt/kobaru/sutato.wav");
  EXPECT_EQ(f.rakusatuwav, "/opt/kobaru/rakusatu.wav");
  EXPECT_EQ(f.nagarewav, "/opt/kobaru/nagare.wav");
  EXPECT_EQ(f.gazoubangou, 1001);
  EXPECT_EQ(f.gazou, "/opt/kobaru/gazou/1001.jpg");
  EXPECT_EQ(f.Image1.picture, f.gazou);
  // No message and no close means the second-copy check let the opening go on.
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.closes, 0);
  // The reset, then the full-automatic command: lot 1001 is on the board, counting to its start.
  EXPECT_EQ(f.modo, 2);
  EXPECT_EQ(f.modo10.caption, "デモモード");
  EXPECT_EQ(f.syuppin.text, "1001");
  EXPECT_EQ(f.hojonasi, 0);
  EXPECT_EQ(f.ousatu.text, "応札記録");
  EXPECT_TRUE(f.Label27.visible);
  // Timer18 is next due at 1000. Advancing 3000 starts Timer1 and plays the start sound exactly
  // once.
  EXPECT_TRUE(f.Timer18.enabled());
  EXPECT_EQ(f.scheduler.nextDue(), 1000);
  f.scheduler.advance(3000);
  EXPECT_TRUE(f.Timer1.enabled());
  EXPECT_EQ(host.sounds, std::vector<std::string>{"/opt/kobaru/sutato.wav"});
}

// A folder that already ends in a separator, such as "C:\\" or "/", gets none added, while
// "C:\\Kobaru" gets one. The gazou subfolder uses the folder's own separator style.
TEST(Opening, ProgramFolderAtADriveRootGetsNoSecondSeparator) {
  struct Case {
    const char* folder;
    const char* sound;
    const char* picture;
  };
  const Case cases[] = {
      {"C:\\", "C:\\sutato.wav", "C:\\gazou\\1001.jpg"},
      {"C:\\Kobaru", "C:\\Kobaru\\sutato.wav", "C:\\Kobaru\\gazou\\1001.jpg"},
      {"/", "/sutato.wav", "/gazou/1001.jpg"},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    host.directory = c.folder;
    Form1 f(host, scripted({0.5}));
    f.Form_Load();
    EXPECT_EQ(f.sutatowav, c.sound);
    EXPECT_EQ(f.gazou, c.picture);
  }
}

// With otherCopy set, Form_Load shows one message and closes the screen.
TEST(Opening, ASecondCopyTellsTheTraineeAndClosesTheScreen) {
  RecordingHost host;
  host.otherCopy = true;
  Form1 f(host, scripted({0.5}));
  f.Form_Load();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "このアプリケーションは、即に起動済みです。");
  EXPECT_EQ(host.messages[0].title, "確認");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
  EXPECT_EQ(host.closes, 1);
  // An empty apppath shows that the paths were never built after the message.
  EXPECT_EQ(f.apppath, "");  // nothing of the reset ran
}

TEST(ForcedStop, ReturnsABusyScreenToIdleInManualMode) {
  ManualScreen s;
  Form1& f = s.f;
  // A lot in full swing: conditions set, clock and cycle timers running, signs lit.
  f.modo = 2;
  f.modo10.caption = "デモモード";
  f.Text6.text = "300";
  f.Command11_Click();
  f.serityuu = 1;
  f.simekiri = 0;
  f.osityuu = {0};
  f.Text6.locked = true;
  f.Text7.text = "0.1";
  f.ousatu.text += "\r\nスタート  30.0";
  f.Label13.backColor = kRed;
  f.aka.backColor = kRed;
  // Five timers get interval 50 and are enabled. The scheduler then runs 120 so the stop meets
  // timers that are running.
  for (Timer* t : {&f.Timer1, &f.Timer2, &f.Timer9, &f.Timer17, &f.Timer18}) {
    t->setInterval(50);
    t->setEnabled(true);
  }
  f.scheduler.advance(120);

  f.Command23_Click();
  expectIdle(f);
  EXPECT_EQ(f.serityuu, 0);
  EXPECT_EQ(f.Text7.text, "0.1");  // the speed is left as typed
  // The forced stop puts the focus on Text6, the start price box.
  EXPECT_EQ(f.focus, &f.Text6);
  f.Text6.text = "200";
  f.Command11_Click();
  // Lot 1001 had been prepared before the stop, so seeing 1001 again shows the counter went back
  // to 1000.
  EXPECT_EQ(f.syuppin.text, "1001");
}

TEST(EndOfPractice, StopsEveryTimerBeforeTheMessageThenReturnsToTheLauncher) {
  // form is filled in after f is built, because Form1 needs the host first.
  struct WatchingHost : RecordingHost {
    Form1* form = nullptr;
    bool clockStoppedAtMessage = false;
    void showMessage(const std::string& text, const std::string& title, MessageIcon icon) override {
      // This is taken when showMessage is called. An empty nextDue() then means every timer had
      // already been stopped before the message appeared.
      clockStoppedAtMessage = !form->scheduler.nextDue();
      RecordingHost::showMessage(text, title, icon);
    }
  } host;
  Form1 f(host, scripted({0.5}));
  host.form = &f;
  f.Form_Load();
  // Advancing 4000 passes the 1000 countdown, so Timer1 is running when Command25 is pressed.
  f.scheduler.advance(4000);  // the automatic lot is running
  ASSERT_TRUE(f.Timer1.enabled());
  f.Command25_Click();
  EXPECT_TRUE(host.clockStoppedAtMessage);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "練習を終了して　メニューへ戻ります");
  EXPECT_EQ(host.messages[0].icon, MessageIcon::Information);
  // After the message, the launcher opens once and the practice screen closes once.
  EXPECT_EQ(host.launchers, 1);
  EXPECT_EQ(host.closes, 1);
}

}  // namespace
}  // namespace kobaru
