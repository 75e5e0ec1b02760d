// SPDX-License-Identifier: MIT
// What the hall sends a page that falls behind, and how it closes on a page that sends too much.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace kobaru
