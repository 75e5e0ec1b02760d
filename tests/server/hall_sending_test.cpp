// SPDX-License-Identifier: MIT
// What the hall sends a page that falls behind, and how it closes on a page that sends too much.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "server/outbox.h"
#include "server/socket_session.h"
#include "support/hall_server.h"

namespace kobaru {
namespace {

namespace websocket = boost::beast::websocket;

// A message too large for the hall is answered with the close that says so, not with a reset,
// whatever else the page had sent behind it.
TEST(HallSending, AMessageTooLargeIsAnsweredWithTheCloseThatSaysSo) {
  TestSite site;
  TestHallServer server(site.path);
  for (const std::size_t size :
       {SocketSession::kLargestMessage + 1, std::size_t{64 * 1024}, std::size_t{1024 * 1024}}) {
    auto page = openPage(server);
    boost::system::error_code error;
    page->sendText(std::string(size, 'x'), error);
    EXPECT_FALSE(error) << size << " bytes: " << error.message();
    for (int i = 0; i < 3 && !error; ++i) page->sendText(R"({"type":"ping","t":1})", error);
    EXPECT_EQ(page->closeError(), websocket::error::closed) << size << " bytes";
    EXPECT_EQ(page->closeCode(), websocket::close_code::too_big) << size << " bytes";
  }
}

// A trainer's page may send a course of up to courseBytes, which a page not yet welcomed and a
// trainee's may not.
TEST(HallSending, OnlyTheTrainerMaySendACourseLargerThanAMessage) {
  TestSite site;
  TestHallServer server(site.path);
  // A course with a long summary: faults of its own, but read whole.
  const std::string summary(40 * 1024, 'x');
  const nlohmann::json upload = {{"type", "upload"},
                                 {"text", R"({"summary": ")" + summary + "\"}"}};
  auto trainer = trainerOf(server);
  trainer->send(upload);
  EXPECT_FALSE(trainer->next("uploaded")["faults"].empty());
  std::vector<std::unique_ptr<TestPage>> others;
  others.push_back(openPage(server));
  others.push_back(traineeOf(server, "青木"));
  for (const auto& page : others) {
    boost::system::error_code error;
    page->sendText(upload.dump(), error);
    EXPECT_EQ(page->closeError(), websocket::error::closed);
    EXPECT_EQ(page->closeCode(), websocket::close_code::too_big);
  }
}

// A trainee's page that stops reading in a long lot (a phone whose network stalls) is spared the
// steps it missed: once it reads again it gets the screen as it stands, and from there shows what a
// page that read all along shows; meanwhile the server holds little for it.
TEST(HallSending, APageThatFallsBehindIsSentTheWholeScreenAndShowsWhatAPageThatReadShows) {
  // Bidders in turn, each well within the inputs a hand gives.
  constexpr int kBids = 1000, kBidders = 25;
  TestSite site;
  TestHallServer server(site.path);
  auto trainer = trainerOf(server);
  std::vector<std::unique_ptr<TestPage>> bidders;
  for (int i = 0; i < kBidders; ++i) bidders.push_back(traineeOf(server, "B" + std::to_string(i)));
  auto reading = traineeOf(server, "C");
  auto stalled = std::make_unique<TestPage>(server.port, server.hall, "", "", /*slow=*/true);
  stalled->send({{"type", "join"}, {"name", "D"}});
  stalled->next("welcome");
  soldOut(*trainer, {reading.get(), stalled.get()});
  const int viewsBefore = stalled->received["view"];
  // The lines of the record, as a trainee who did not bid reads it.
  const auto lines = [](const TestPage& p) {
    const std::string r = p.record();
    return std::count(r.begin(), r.end(), '\n');
  };
  std::size_t most = 0;
  for (int bid = 0; bid < kBids; ++bid) {
    const auto before = lines(*reading);
    click(*bidders[bid % kBidders]);
    reading->until("the bid", [&](TestPage& q) { return lines(q) > before; });
    if (bid % kBidders == kBidders - 1) {
      for (auto& p : bidders) p->settle();
      trainer->settle();
    }
    most = std::max(most, server.onLoop([&] { return server.server().outboxes()->most(); }));
  }
  stalled->until("the screen as it stands",
                 [&](TestPage& q) { return q.record() == reading->record(); });
  // For the page holding the most, the stalled one: its waiting views, the view that took it
  // past them, and the message being written to it (at most the whole screen with its long
  // record, the largest it is sent).
  EXPECT_LE(most, Outbox::kMostWaiting + 2 * stalled->largest)
      << "held for a page at most, the whole screen being " << stalled->largest << " bytes";
  reading->settle();
  stalled->settle();
  for (const auto& [name, state] : reading->shownAll())
    EXPECT_EQ(stalled->shown(name), state) << name;
  EXPECT_LT(stalled->received["view"] - viewsBefore, kBids / 2) << "views it was sent";
}

}  // namespace
}  // namespace kobaru
