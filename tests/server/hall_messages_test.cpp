// SPDX-License-Identifier: MIT
// The hall's messages as built, without a socket: each is the protocol's, the rules a page needs
// come with its welcome, and a view spliced from texts written apart reads as one written whole.
#include <gtest/gtest.h>

#include <set>

#include "hall/hall_rules.h"
#include "practice/random.h"
#include "server/site_platform.h"
#include "support/hall_server.h"
#include "support/protocol_check.h"
#include "wire/element_json.h"
#include "wire/hall_messages.h"
#include "wire/session_json.h"

namespace kobaru {
namespace {

using nlohmann::json;

// A hall of two trainees.
struct HallMessages : ::testing::Test {
  TestSite site;
  SitePlatform platform{site.path};
  // Both random sources are seeded from 7, so the sheet and the draws come out the same on every
  // run; members initialise in declaration order, so `site` and `platform` must stay above the
  // hall that uses them.
  HallSession hall{platform, seededRnd(7), seededRnd(sheetSeedOf(7)), 0};
  // `a` and `b` hold the bidder numbers that `join` hands back, used below to build each trainee's
  // welcome and results.
  int a = hall.join("青木");
  int b = hall.join("馬場");

  // Parses the text and checks it against the protocol definition, where an empty answer means no
  // fault; a failing message is shown cut to its first 200 characters, and the parsed JSON comes
  // back so assertions can chain on it.
  json checked(const std::string& text) {
    const json m = json::parse(text);
    EXPECT_EQ(ProtocolDefinition::instance().toPageFault(m), "") << text.substr(0, 200);
    return m;
  }
};

TEST_F(HallMessages, EveryMessageIsTheProtocolsAndTheWelcomesCarryTheRules) {
  const HallAddresses addresses{
      "http://h/join.html?hall=x", true, {"10"}, "http://h/screen.html?hall=x&view=v", "v"};
  // Built without a class name, the welcome carries a null `className`; the next assertion shows a
  // given name is passed through as it stands.
  const json trainer =
      checked(trainerWelcome(hall.form(), hall.operatorAll(), addresses, std::nullopt));
  EXPECT_EQ(trainer["view"], "v");
  EXPECT_TRUE(trainer["className"].is_null());
  EXPECT_EQ(checked(trainerWelcome(hall.form(), hall.operatorAll(), addresses,
                                   std::string("一組")))["className"],
            "一組");
  EXPECT_EQ(trainer["rivalStyles"].size(), std::size(kRivalStyles));
  const json screen = checked(screenWelcome(hall.form(), hall.watcherAll(), addresses));
  EXPECT_FALSE(screen.contains("view"));
  // The trainer's `disabled` list must hold the trainees' buttons from `hall_rules`, in the same
  // order, as a JSON array.
  json disabled = json::array();
  for (std::string_view b : hall_rules::kTraineesButtons) disabled.push_back(b);
  EXPECT_EQ(trainer["disabled"], disabled);
  EXPECT_EQ(trainer["localOnly"], true);
  EXPECT_EQ(trainer["endButton"], hall_rules::kEndButton);
  const json trainee =
      checked(traineeWelcome(hall.form(), hall.bidderAll(a), "seat", a, "青木", false, nullptr));
  EXPECT_EQ(trainee["classHall"], false);
  EXPECT_FALSE(trainee.contains("code"));
  // Its `join` and `progress` links are checked to come through the coded welcome and
  // `codeMessage` unchanged.
  const PersonalCode code{"c0de", "http://h/join.html?class=k#c0de", "http://h/progress.html#c0de"};
  const json coded =
      checked(traineeWelcome(hall.form(), hall.bidderAll(a), "seat", a, "青木", true, &code));
  EXPECT_EQ(coded["classHall"], true);
  EXPECT_EQ(coded["code"], "c0de");
  EXPECT_EQ(coded["join"], code.join);
  EXPECT_EQ(coded["progress"], code.progress);
  EXPECT_EQ(checked(codeMessage(code))["progress"], code.progress);
  EXPECT_EQ(trainee["bidder"], a);
  EXPECT_EQ(trainee["name"], "青木");
  EXPECT_EQ(trainee["inputs"], json({"buttonDown", "buttonUp", "keyDown", "keyUp"}));
  // A trainee is sent their area of the screen: the bid button, not the operator's start.
  const auto names = [](const json& elements) {
    std::set<std::string> all;
    for (const json& e : elements) all.insert(e["name"].get<std::string>());
    return all;
  };
  EXPECT_EQ(names(trainee["elements"]).count("Command12"), 1u);
  EXPECT_EQ(names(trainee["elements"]).count("Command11"), 0u);
  EXPECT_EQ(names(trainer["elements"]).count("Command11"), 1u);
  EXPECT_EQ(names(screen["elements"]).count("Command11"), 0u);

  // Only `a` has a device, so `b`'s entry below must carry a null `device`; `b` is marked not
  // connected.
  RoomState room;
  room.title = "朝";
  room.connected = {{a, true}, {b, false}};
  room.devices = {{a, "tablet"}};
  // `addRival` returns an optional bidder, taken here without a check; the rival is listed third,
  // after the two trainees who joined first.
  const int rival = *hall.addRival({"山田", RivalStyle::Late}, 0);
  const json trainees = checked(traineesMessage(hall, room));
  ASSERT_EQ(trainees["trainees"].size(), 3u);
  EXPECT_EQ(trainees["trainees"][0]["device"], "tablet");
  EXPECT_EQ(trainees["trainees"][1]["name"], "馬場");
  EXPECT_EQ(trainees["trainees"][1]["connected"], false);
  EXPECT_TRUE(trainees["trainees"][1]["device"].is_null());
  EXPECT_EQ(trainees["trainees"][2]["bidder"], rival);
  EXPECT_EQ(trainees["trainees"][2]["style"], rivalStyleName(RivalStyle::Late));
  EXPECT_EQ(checked(peopleMessage(hall, room))["people"].size(), 3u);
  EXPECT_EQ(checked(hallMessage(hall, room))["phase"], "lobby");
  EXPECT_EQ(checked(rightMessage(hall, room))["holder"], "nobody");
  checked(roomDebriefMessage(nullptr, room));
  RoomLot lot;
  lot.buyer = RoomLot::Buyer::Rival;
  lot.winner = "山田";
  lot.price = 52.3;
  EXPECT_EQ(checked(roomDebriefMessage(&lot, room))["lot"]["winner"], "山田");
  // With names hidden, the same lot's debrief must leave `winner` null.
  room.namesShown = false;
  EXPECT_TRUE(checked(roomDebriefMessage(&lot, room))["lot"]["winner"].is_null());
  checked(finalMessage(hall, room));
  checked(uploadedMessage(std::nullopt, {{"lots[0].start", "範囲外"}}));
  checked(coursesMessage({}, std::nullopt));
  checked(trainerResults(hall));
  checked(traineeResults(*hall.resultsOf(a)));
  // The row's third field and last field come out as `lots` 3 and `trainees` 2.
  const json halls =
      checked(hallsMessage({{"x", "2026-12-13T10:00:00Z", 3, true, "朝", std::nullopt, 2}}));
  EXPECT_EQ(halls["halls"][0]["lots"], 3);
  EXPECT_EQ(halls["halls"][0]["trainees"], 2);
  EXPECT_EQ(checked(storageMessage(false, "disk full"))["why"], "disk full");
  // Once storage is available the reason is blanked, even when one is given.
  EXPECT_EQ(checked(storageMessage(true, "disk full"))["why"], "");
  // The colon in the title becomes an underscore and the date is appended: "朝:練習" with
  // "2026-12-13" gives "朝_練習_2026-12-13.csv".
  EXPECT_EQ(checked(csvMessage("x", {"朝:練習", "2026-12-13", {}, {}}))["file"],
            "朝_練習_2026-12-13.csv");
  checked(pongMessage(1.5, 20));
  checked(staleMessage(1'200));
  checked(chartMessage(resultsChart({}, 300, 200)));
  // An empty `next` leaves the key out of the ended message; a given address adds it.
  for (const std::string next : {"", "http://h/trainer.html?hall=y#k"}) {
    const json ended = checked(endedMessage("trainer", next));
    EXPECT_EQ(ended.contains("next"), !next.empty());
  }
}

TEST_F(HallMessages, AViewSplicedFromPartsIsTheViewWrittenWhole) {
  // The first five operator elements are split into two parts: elements 0–1 and elements 2–4.
  const auto all = hall.operatorAll();
  const std::vector<DisplayedElement> first(all.begin(), all.begin() + 2),
      second(all.begin() + 2, all.begin() + 5);
  const std::vector<Effect> effects(1);  // a beep
  struct Case {
    std::string changes;
    std::vector<DisplayedElement> written;
    std::optional<std::string> focus;
  };
  // Each case pairs a spliced change text with the elements it should equal: nothing with nothing,
  // one empty side with the other side alone, and both parts with elements 0–4 in order.
  const Case cases[] = {
      {"", {}, std::nullopt},
      {joined(elementList(first), ""), first, std::nullopt},
      {joined("", elementList(second)), second, "Command1"},
      {joined(elementList(first), elementList(second)),
       std::vector<DisplayedElement>(all.begin(), all.begin() + 5), std::nullopt},
  };
  for (const Case& c : cases) {
    // The spliced text must parse to exactly the JSON built from the whole list, including the
    // focus, which is null when absent, and the held button.
    const std::string text = viewMessage(c.changes, effects, c.focus, "Command12");
    const json whole = {{"type", "view"},
                        {"changes", elementsJson(c.written)},
                        {"effects", effectsJson(effects)},
                        {"focus", c.focus ? json(*c.focus) : json(nullptr)},
                        {"held", "Command12"}};
    EXPECT_EQ(checked(text), whole) << text.substr(0, 200);
  }
}

}  // namespace
}  // namespace kobaru
