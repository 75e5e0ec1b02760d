// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <set>

#include "practice/form1.h"
#include "presentation/caption_rooms.h"
#include "support/recording_host.h"

namespace kobaru {
namespace {

// Form_Load is never called here, so every check sees the form as designed.
struct Designed : ::testing::Test {
  RecordingHost host;
  Form1 f{host, scripted({0.5})};
};

// Holds the expected left, top, width and height in the form's own units, plus the starting
// visibility.
struct Placed {
  const char* name;
  int left, top, width, height;
  bool visible;
};

TEST_F(Designed, ElementsStandAtTheirPlaces) {
  // A line has width 0 when it is vertical (Line2) and height 0 when it is horizontal (Line4).
  // Label27, syuppin2, Text8 and Label11 start hidden.
  const Placed cases[] = {
      {"Label9", 6360, 240, 975, 255, true},     {"syuppin", 6360, 480, 1215, 585, true},
      {"aka", 10680, 1560, 855, 615, true},      {"Text4", 10440, 2520, 375, 690, true},
      {"Label27", 7680, 3650, 2535, 375, false}, {"syuppin2", 6360, 4560, 975, 465, false},
      {"Image1", 6240, 4320, 5505, 4125, true},  {"tanin", 6960, 7320, 1215, 375, true},
      {"sen2", 11040, 7740, 375, 690, true},     {"Image3", 120, 0, 2640, 510, true},
      {"Text8", 1200, 1440, 615, 270, false},    {"Label11", 480, 1440, 735, 255, false},
      {"Command9", 480, 6240, 1455, 855, true},  {"Command23", 2160, 8280, 1455, 255, true},
      {"Label23", 2160, 7800, 1455, 135, true},  {"ousatu", 4080, 120, 1815, 8415, true},
      {"Line2", 11640, 120, 0, 3480, true},      {"Line4", 6240, 3600, 5400, 0, true},
  };
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.name);
    // The ASSERT ends a case before a missing element would be dereferenced.
    const Element* e = f.element(c.name);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->left, c.left);
    EXPECT_EQ(e->top, c.top);
    EXPECT_EQ(e->width, c.width);
    EXPECT_EQ(e->height, c.height);
    EXPECT_EQ(e->visible, c.visible);
  }
}

TEST_F(Designed, EveryElementIsListedOnceUnderItsOwnName) {
  std::set<std::string> names;
  // set::insert returns false in .second for a name already seen, so a duplicate fails and shows
  // that name.
  for (const Element* e : f.elements()) EXPECT_TRUE(names.insert(e->name).second) << e->name;
  // The counts add up as 46 + 19 + 27 + 2 + 4 = 98.
  EXPECT_EQ(names.size(), 98u);  // 46 labels, 19 boxes, 27 buttons, 2 pictures and 4 lines
  EXPECT_EQ(f.element("nothing"), nullptr);
  // element() returns the form's own member, so the pointer must equal &f.Command12.
  EXPECT_EQ(f.element("Command12"), &f.Command12);
}

TEST_F(Designed, LabelsCarryCaptionColoursAndFont) {
  struct Case {
    const Label& label;
    std::string caption;
    Color fore, back;
    bool transparent;
    Face face;
    double size;
    bool bold;
    Align align;
  };
  // Captions keep full-width blanks where a box sits, as in nokori and Label8. midori has an empty
  // caption and the default face at size 9.
  const Case cases[] = {
      {f.Label17, "決　定", kWhite, kRed, false, Face::PGothic, 21.75, true, Align::Centre},
      {f.Label14, "スタート", 0xFFFF80, kBlack, false, Face::PGothic, 21.75, false, Align::Centre},
      {f.midori, "", kBlack, 0x00C000, false, Face::Default, 9, false, Align::Left},
      {f.Label10, "権利", kRed, kBlack, true, Face::PGothic, 14.25, true, Align::Left},
      {f.nokori, "決定まであと　　　　　　秒", 0x00FF00, kBlack, true, Face::Default, 9, false,
       Align::Left},
      {f.jiseri, "次競り車表示中", 0xFFFF00, kBlack, true, Face::PMincho, 21.75, true, Align::Left},
      {f.sutato2, "スタート", kWhite, 0x0000FF, false, Face::PGothic, 21.75, false, Align::Centre},
      {f.Label8, "競り速度  　　　　　秒", kWhite, kBlack, true, Face::Default, 9, false,
       Align::Left},
      {f.Label4, "．", kWhite, kBlack, true, Face::Gothic, 48, true, Align::Left},
      {f.modo10, "手動モード", kWhite, kBlack, true, Face::PGothic, 9.75, false, Align::Left},
  };
  // Font sizes such as 21.75 and 9.75 are doubles compared with EXPECT_EQ, so they must match the
  // stored values exactly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.name);
    EXPECT_EQ(c.label.caption, c.caption);
    EXPECT_EQ(c.label.foreColor, c.fore);
    EXPECT_EQ(c.label.backColor, c.back);
    EXPECT_EQ(c.label.transparent, c.transparent);
    EXPECT_EQ(c.label.font.face, c.face);
    EXPECT_EQ(c.label.font.size, c.size);
    EXPECT_EQ(c.label.font.bold, c.bold);
    EXPECT_EQ(c.label.alignment, c.align);
  }
  // Label20 is checked outside the table only for its border and its black back colour.
  EXPECT_TRUE(f.Label20.border);
  EXPECT_EQ(f.Label20.backColor, kBlack);
}

TEST_F(Designed, BoxesCarryTextColoursAndLock) {
  struct Case {
    const TextBox& box;
    std::string text;
    Color fore, back;
    bool locked;
    Align align;
  };
  // Text6, Text7 and Text8 are the three boxes left unlocked; the other boxes are locked.
  // meyasugaku and Text9 start with the texts "Text5" and "Text9".
  const Case cases[] = {
      {f.syuppin, "1001", 0xFF8000, kBlack, true, Align::Left},
      {f.nensiki, "11", 0xFF8000, kBlack, true, Align::Centre},
      {f.meyasugaku, "Text5", kWhite, kBlack, true, Align::Right},
      {f.Text6, "200", kBlack, kWhite, false, Align::Right},
      {f.Text7, "0.05", kBlack, kWhite, false, Align::Right},
      {f.Text8, "500", kBlack, kWhite, false, Align::Right},
      {f.Text9, "Text9", 0x00C000, kBlack, true, Align::Right},
      {f.hyakuman2, "1", kWhite, kBlack, true, Align::Left},
      {f.ousatu, "", kBlack, kWhite, true, Align::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.name);
    EXPECT_EQ(c.box.text, c.text);
    EXPECT_EQ(c.box.foreColor, c.fore);
    EXPECT_EQ(c.box.backColor, c.back);
    EXPECT_EQ(c.box.locked, c.locked);
    EXPECT_EQ(c.box.alignment, c.align);
  }
  // The record box ousatu also spans several lines and is left out of the tab order.
  EXPECT_TRUE(f.ousatu.multiLine);
  EXPECT_FALSE(f.ousatu.tabStop);
}

TEST_F(Designed, FrameLinesAndPicturesAsDesigned) {
  // All four frame lines share the colour 0xC0C0C0 and the width 4.
  for (const Line* l : {&f.Line1, &f.Line2, &f.Line3, &f.Line4}) {
    EXPECT_EQ(l->borderColor, 0xC0C0C0u) << l->name;
    EXPECT_EQ(l->borderWidth, 4) << l->name;
  }
  // Of Line1's ends, only x1 and y2 are checked.
  EXPECT_EQ(f.Line1.x1, 6240);
  EXPECT_EQ(f.Line1.y2, 3600);
  // Both picture paths lie under /opt/kobaru/, the folder that a default RecordingHost gives.
  EXPECT_EQ(f.Image1.picture, "/opt/kobaru/gazou/1001.jpg");
  EXPECT_EQ(f.Image3.picture, "/opt/kobaru/title.png");
}

TEST_F(Designed, TimersStandAsDesigned) {
  struct Case {
    Timer& timer;
    bool enabled;
    int interval;
  };
  // Rows run from Timer1 to Timer21 in order. Only Timer19 starts enabled, with interval 0.
  const Case cases[] = {
      {f.Timer1, false, 0},     {f.Timer2, false, 0},     {f.Timer3, false, 0},
      {f.Timer4, false, 0},     {f.Timer5, false, 0},     {f.Timer6, false, 0},
      {f.Timer7, false, 80},    {f.Timer8, false, 500},   {f.Timer9, false, 0},
      {f.Timer10, false, 1000}, {f.Timer11, false, 0},    {f.Timer12, false, 80},
      {f.Timer13, false, 1000}, {f.Timer14, false, 1000}, {f.Timer15, false, 1000},
      {f.Timer16, false, 1000}, {f.Timer17, false, 0},    {f.Timer18, false, 1000},
      {f.Timer19, true, 0},     {f.Timer20, false, 1000}, {f.Timer21, false, 1000},
  };
  // number() must equal the row's position, so adding a row or changing the order breaks the
  // numbering check.
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(number);
    EXPECT_EQ(c.timer.number(), number++);
    EXPECT_EQ(c.timer.enabled(), c.enabled);
    EXPECT_EQ(c.timer.interval(), c.interval);
  }
  EXPECT_FALSE(f.scheduler.nextDue());  // nothing ticks before the screen opens
}

// Each box that lies in a caption's blanks lies inside the caption, in the blanks' line, with words
// before and after it.
TEST_F(Designed, CaptionsLeaveRoomForTheirBoxes) {
  // Each kCaptionRooms entry pairs a label with the box that sits in its blanks.
  for (const CaptionRoom& room : kCaptionRooms) {
    SCOPED_TRACE(room.label);
    const Element* element = f.element(room.label);
    const Element* box = f.element(room.box);
    ASSERT_TRUE(element && box);
    ASSERT_EQ(element->kind, Kind::Label);
    ASSERT_EQ(box->kind, Kind::TextBox);
    const auto* label = static_cast<const Label*>(element);
    // Horizontally, the box must lie strictly inside the label, clear of both of its edges.
    EXPECT_GT(box->left, label->left);
    EXPECT_LT(box->left + box->width, label->left + label->width);
    // Vertically, only overlap is needed: the box's top is above the label's bottom and its bottom
    // is below the label's top.
    EXPECT_LT(box->top, label->top + label->height);
    EXPECT_GT(box->top + box->height, label->top);
    const std::string_view caption = label->caption;
    // find searches the UTF-8 bytes of the full-width blank. A result above 0 means words come
    // before the blanks.
    const auto blanks = caption.find("　");
    ASSERT_NE(blanks, std::string_view::npos);
    EXPECT_GT(blanks, 0u);
    // A full-width blank is three bytes in UTF-8, so the last three bytes must not be one. For
    // example, nokori's caption ends in 秒.
    EXPECT_NE(caption.substr(caption.size() - 3), "　");
  }
}

}  // namespace
}  // namespace kobaru
