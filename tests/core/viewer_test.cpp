// SPDX-License-Identifier: MIT
#include "presentation/viewer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "session/practice_session.h"
#include "support/inputs.h"
#include "support/recording_host.h"
#include "wire/element_json.h"
#include "wire/session_json.h"

namespace kobaru {
namespace {

using nlohmann::json;

// Builds the record box, ousatu, as a multi-line text box holding the given text and colour,
// wrapped as a DisplayedElement so a case can compare whole element states.
DisplayedElement box(const std::string& text, Color foreColor = kBlack) {
  TextBox t;
  t.name = "ousatu";
  t.kind = Kind::TextBox;
  t.multiLine = true;
  t.text = text;
  t.foreColor = foreColor;
  DisplayedElement d;
  d.state = t;
  return d;
}

// Builds a label, Label13, whose caption can grow; a label has no text, so a longer caption must
// never count as an append.
DisplayedElement label(const std::string& caption) {
  Label l;
  l.name = "Label13";
  l.caption = caption;
  DisplayedElement d;
  d.state = l;
  return d;
}

// What a page makes of the changes it is sent: each element's state, a change that only adds
// text taken as the text so far and what it adds.
void onPage(std::map<std::string, json>& page, const json& changes) {
  for (const json& c : changes) {
    // An append only adds to text the page already holds for that name, so an element must first
    // arrive whole; at("text") throws otherwise, which is why the session test sends
    // elementsJson(s.all()) before any reply.
    json& shown = page[c.at("name").get<std::string>()];
    if (c.contains("append"))
      shown["text"] = shown.at("text").get<std::string>() + c.at("append").get<std::string>();
    else
      shown = c;
  }
}

TEST(Viewer, AChangeIsAnAppendOnlyWhenNothingButTextAddedAtTheEndChanged) {
  struct Case {
    const char* what;
    DisplayedElement was, now;
    std::optional<std::size_t> appended;
  };
  // The expected value is the byte offset where the added text begins: the four header characters
  // take 3 UTF-8 bytes each, 12 in all, then CRLF makes 14 and "A" makes 15.
  const Case cases[] = {
      {"a line added", box("応札記録\r\nA"), box("応札記録\r\nA\r\nB"), 15},
      {"text into an empty box", box(""), box("A"), 0},
      {"the text cleared", box("応札記録\r\nA"), box("応札記録"), std::nullopt},
      {"the text begun again", box("応札記録\r\nA"), box("応札記録\r\nB\r\nC"), std::nullopt},
      {"added to, and coloured", box("A"), box("AB", kRed), std::nullopt},
      {"no text but a caption", label("A"), label("AB"), std::nullopt},
  };
  for (Case c : cases) {
    // A copy of the later state, kept to show that appendedTo only reads its arguments.
    const DisplayedElement now = c.now;
    EXPECT_EQ(appendedTo(c.was, c.now), c.appended) << c.what;
    EXPECT_EQ(c.now, now) << c.what << ": the change is left as it was";
  }
}

TEST(Viewer, ChangesOfOneElementFollowingEachOtherAreToldFromWhatThePageHad) {
  const auto change = [](const std::string& text, std::optional<std::size_t> after) {
    DisplayedElement d = box(text);
    d.appendedAfter = after;
    return d;
  };
  struct Case {
    const char* what;
    DisplayedElement first, second;
    std::optional<std::size_t> appended;
  };
  const Case cases[] = {
      {"two appends", change("AB", 1), change("ABC", 2), 1},
      {"a whole text, then an append", change("AB", std::nullopt), change("ABC", 2), std::nullopt},
      {"an append, then a whole text", change("AB", 1), change("X", std::nullopt), std::nullopt},
  };
  for (Case c : cases) {
    // followWith merges the second change into the first: the text becomes the later one, and the
    // offset stays the earlier one only while both are appends; for two appends after 1 and 2, the
    // page gets "BC" after offset 1.
    followWith(c.first, c.second);
    EXPECT_EQ(std::get<TextBox>(c.first.state).text, std::get<TextBox>(c.second.state).text)
        << c.what;
    EXPECT_EQ(c.first.appendedAfter, c.appended) << c.what;
    if (c.appended) {
      const json told = elementJson(c.first);
      // An append is sent as just two keys, the name and the added text.
      EXPECT_EQ(told.at("append"), "BC") << c.what << ": " << told.dump();
      EXPECT_EQ(told.size(), 2u) << c.what << ": " << told.dump();
    }
  }
}

// The program's own lots as the page is sent them: a page that applies every reply's changes, the
// records' lines as they are added, shows at every moment what the session shows.
TEST(Viewer, APageThatAppliesEveryChangeShowsWhatTheSessionShows) {
  RecordingHost platform;
  std::int64_t wall = 0;
  // The scripted values feed the session's random draws, so every run sees the same lots.
  PracticeSession s{platform, scripted({0.5, 0.1, 0.9, 0.3, 0.7}), wall};
  std::map<std::string, json> page;
  onPage(page, elementsJson(s.all()));
  int appends = 0, records = 0;
  // Runs until five whole records have been sent, with a 100,000-tick cap so a session that never
  // starts a record cannot loop for ever.
  for (int step = 0; step < 100'000 && records < 5; ++step) {
    const Reply r = s.input(input(step == 0 ? InputKind::Load : InputKind::Tick), wall);
    const json changes = replyJson(r).at("changes");
    for (const json& c : changes) {
      if (c.at("name") != "ousatu") continue;
      (c.contains("append") ? appends : records) += 1;
    }
    onPage(page, changes);
    ASSERT_EQ(page.at("ousatu").at("text").get<std::string>(), s.form().ousatu.text)
        << "step " << step;
    // The wall clock moves on by the sleep the reply asks for, or 50 ms when it asks none, so the
    // session's timers come due.
    wall += r.sleep.value_or(50);
  }
  EXPECT_GE(records, 5);  // each lot's record begun afresh
  // More than five appends for each whole record shows that record lines are mostly sent as
  // appends.
  EXPECT_GT(appends, 5 * records);
  // At the end, every element the page holds must equal the session's current state, not just the
  // record.
  for (const json& e : elementsJson(s.all())) {
    const std::string name = e.at("name").get<std::string>();
    EXPECT_EQ(page.at(name), e) << name;
  }
}

}  // namespace
}  // namespace kobaru
