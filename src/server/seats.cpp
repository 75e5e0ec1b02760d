// SPDX-License-Identifier: MIT
#include "server/seats.h"

#include <algorithm>
#include <utility>

#include "server/tokens.h"

namespace kobaru {

namespace {

// A seat is on its way to being given up only while its page has gone and it still has a token;
// giveUp clears the token, so no seat is given up twice.
bool givingUp(const Seats::Seat& seat) {
  return seat.leftAt && !seat.token.empty();
}

}  // namespace

const std::string& Seats::make(int bidder) {
  Seat& seat = seats_[bidder];
  seat.token = randomToken();
  return seat.token;
}

std::optional<int> Seats::holder(const std::string& token) const {
  // A given-up seat's token is "", so an empty token must match nothing.
  if (token.empty()) return std::nullopt;
  const auto seat = std::find_if(seats_.begin(), seats_.end(),
                                 [&token](const auto& s) { return s.second.token == token; });
  if (seat == seats_.end()) return std::nullopt;
  return seat->first;
}

Peer* Seats::take(int bidder, Peer& peer) {
  Seat& seat = seats_.at(bidder);
  seat.leftAt.reset();
  // Returning to the seat cancels its countdown.
  return std::exchange(seat.peer, &peer);
}

void Seats::left(int bidder, std::int64_t t) {
  Seat& seat = seats_.at(bidder);
  seat.peer = nullptr;
  seat.leftAt = t;
}

std::vector<int> Seats::giveUp(std::int64_t t) {
  std::vector<int> gone;
  for (auto& [bidder, seat] : seats_) {
    // With kKept at 60000, a seat left at 1000 is given up by a call at 61000 or later.
    if (!givingUp(seat) || t - *seat.leftAt < kKept) continue;
    seat.token.clear();
    gone.push_back(bidder);
  }
  return gone;
}

std::optional<std::int64_t> Seats::nextGivenUp() const {
  std::optional<std::int64_t> next;
  for (const auto& [bidder, seat] : seats_)
    if (givingUp(seat) && (!next || *seat.leftAt + kKept < *next)) next = *seat.leftAt + kKept;
  return next;
}

void Seats::emptyAll() {
  for (auto& [bidder, seat] : seats_) seat.peer = nullptr;
}

}  // namespace kobaru
