// SPDX-License-Identifier: MIT
#include "presentation/accessible_names.h"

#include <gtest/gtest.h>

#include "practice/form1.h"
#include "support/recording_host.h"

namespace kobaru {
namespace {

// Builds a real Form1 with one scripted draw and checks each element it lists; a failure prints
// the element's name to show which one has none.
TEST(AccessibleNames, EveryElementHasOne) {
  RecordingHost host;
  Form1 f{host, scripted({0.5})};
  for (const Element* e : f.elements()) EXPECT_FALSE(accessibleName(*e).empty()) << e->name;
}

// Shows the fallback order: a label's caption, then a text box's text, and a picture with neither
// is called by its name.
TEST(AccessibleNames, AnElementNotInTheTableIsCalledByItsCaptionTextOrName) {
  Label label;
  label.name = "LabelX";
  label.caption = "価格";
  EXPECT_EQ(accessibleName(label), "価格");
  TextBox box;
  box.name = "TextX";
  box.kind = Kind::TextBox;
  box.text = "20.0";
  EXPECT_EQ(accessibleName(box), "20.0");
  Picture picture;
  picture.name = "ImageX";
  picture.kind = Kind::Picture;
  EXPECT_EQ(accessibleName(picture), "ImageX");
}

}  // namespace
}  // namespace kobaru
