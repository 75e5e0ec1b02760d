// SPDX-License-Identifier: MIT
#include "practice/handlers.h"

#include <gtest/gtest.h>

#include "practice/form1.h"
#include "support/recording_host.h"

namespace kobaru {
namespace {

// Each test gets a fresh Form1 built on a RecordingHost with scripted({0.5}), and no handler has
// run yet.
struct HandlerTable : ::testing::Test {
  RecordingHost host;
  Form1 f{host, scripted({0.5})};
};

TEST_F(HandlerTable, NamesButtonsAndEntriesOfTheScreen) {
  // Each button entry must name an existing Button and have a click or a mouse-down handler.
  // Looking it up by name must return this same table entry, so a second entry under the same name
  // fails the pointer check.
  for (const ButtonHandlers& h : buttonHandlers()) {
    const Element* e = f.element(h.name);
    ASSERT_NE(e, nullptr) << h.name;
    EXPECT_EQ(e->kind, Kind::Button) << h.name;
    EXPECT_TRUE(h.click || h.mouseDown) << h.name;
    EXPECT_EQ(buttonHandlers(h.name), &h);
  }
  for (const EntryHandlers& h : entryHandlers()) {
    const Element* e = f.element(h.name);
    ASSERT_NE(e, nullptr) << h.name;
    EXPECT_EQ(e->kind, Kind::TextBox) << h.name;
    // Entries are expected only for text boxes that are not locked.
    EXPECT_FALSE(static_cast<const TextBox*>(e)->locked) << h.name;
    EXPECT_EQ(entryHandlers(h.name), &h);
  }
}

TEST_F(HandlerTable, ElementsWithoutHandlersAreNotFound) {
  // Lookup is exact: a wrong case ("command12"), a trailing space and the empty name all give
  // null, as do elements with no handlers.
  for (const char* name : {"Label9", "ousatu", "Text1", "", "command12", "Command12 "}) {
    EXPECT_EQ(buttonHandlers(name), nullptr) << name;
    EXPECT_EQ(entryHandlers(name), nullptr) << name;
  }
  // A name found in one table is not found in the other kind's table.
  EXPECT_EQ(buttonHandlers("Text6"), nullptr);
  EXPECT_EQ(entryHandlers("Command1"), nullptr);
}

}  // namespace
}  // namespace kobaru
