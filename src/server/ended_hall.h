// SPDX-License-Identifier: MIT
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "server/peer.h"

namespace kobaru {

// What answers a hall's address once the hall has ended, so that a page reaching it says so
// rather than trying again for ever: each page is told `ended` ("over") at its first message, or
// after kWait if it sends none, and closed. A trainer who gives the hall's key is told too where
// the hall that took its place is.
class EndedHall : public Room {
 public:
  static constexpr std::chrono::seconds kWait{1};

  // `key`: the ended hall's ("" when not known: the hall ended before this process);
  // `next`: the trainer's address of the hall open in its place now, "" for none.
  EndedHall(boost::asio::io_context& io, std::string key, std::function<std::string()> next);

  void connected(Peer& peer) override;
  void message(Peer& peer, std::string_view text) override;
  void disconnected(Peer& peer) override;

 private:
  void tell(Peer& peer, bool trainer);

  boost::asio::io_context& io_;
  std::string key_;
  std::function<std::string()> next_;
  std::map<Peer*, std::unique_ptr<boost::asio::steady_timer>> waiting_;
};

}  // namespace kobaru
