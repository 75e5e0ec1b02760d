// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/peer.h"

namespace kobaru {

// The trainees' seats: each the token its page comes back with and the page that has it now. A
// seat left empty for kKept is given up; its trainee has departed for good. Times in ms, given.
class Seats {
 public:
  static constexpr std::int64_t kKept = 60'000;
  struct Seat {
    std::string token;  // "" once given up
    Peer* peer = nullptr;
    std::optional<std::int64_t> leftAt;
  };

  // A new trainee's seat, with a new token.
  const std::string& make(int bidder);
  // The trainee whose seat the token is, if it is still kept.
  std::optional<int> holder(const std::string& token) const;
  // The page takes the seat; gives the page that had it, which gives way.
  Peer* take(int bidder, Peer& peer);
  // The seat's page has gone at `t`.
  void left(int bidder, std::int64_t t);
  // Gives up the seats left kKept or longer by `t`: their trainees.
  std::vector<int> giveUp(std::int64_t t);
  // When the next seat left empty is given up, if one is.
  std::optional<std::int64_t> nextGivenUp() const;
  // The seat is no more: its trainee was removed.
  void remove(int bidder) { seats_.erase(bidder); }
  // Every page leaves its seat (the hall has ended).
  void emptyAll();

  const Seat& operator[](int bidder) const { return seats_.at(bidder); }
  const std::map<int, Seat>& all() const { return seats_; }
  std::size_t size() const { return seats_.size(); }

 private:
  std::map<int, Seat> seats_;
};

}  // namespace kobaru
