// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "wire/hall_protocol.h"

namespace kobaru {

// What a message to a page is, for a page that falls behind: a view's changes give way to the
// whole view, of the trainees' list and of the results only the newest goes, and the rest goes
// all of it, in order.
enum class Sending { Kept, View, Trainees, Results };

// One page's connection as a hall sees it: messages go out in the order sent (but for what a page
// that falls behind is spared); closing it ends the connection once what was sent before has gone.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void send(std::shared_ptr<const std::string> message, Sending kind = Sending::Kept) = 0;
  // With the code that tells the page why (the reason the protocol gives it goes along, for
  // people).
  virtual void close(CloseCode code) = 0;
  // The page may send messages of up to this many bytes from now on (a trainer's course).
  virtual void allowMessages(std::size_t) {}
};

// What a page's connection talks to: a hall, or what is left of one that has ended. Each message
// read is one call of message().
class Room {
 public:
  virtual ~Room() = default;
  virtual void connected(Peer& peer) = 0;
  virtual void message(Peer& peer, std::string_view text) = 0;
  virtual void disconnected(Peer& peer) = 0;
  // The page fell behind and was spared the views it missed: it is due the whole screen as it
  // stands (a room with no screen has nothing to send).
  virtual void behind(Peer&) {}
};

}  // namespace kobaru
