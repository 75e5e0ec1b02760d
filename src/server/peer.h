// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kobaru {

// One page's connection as a hall sees it: messages go out in the order sent; closing it ends
// the connection once what was sent before has gone.
class Peer {
 public:
  virtual ~Peer() = default;
  virtual void send(std::shared_ptr<const std::string> message) = 0;
  // `reason`: why, for a connection closed for what it did ("" when it is simply done with).
  virtual void close(std::string_view reason = {}) = 0;
};

// What a page's connection talks to: a hall, or what is left of one that has ended. Each message
// read is one call of message().
class Room {
 public:
  virtual ~Room() = default;
  virtual void connected(Peer& peer) = 0;
  virtual void message(Peer& peer, std::string_view text) = 0;
  virtual void disconnected(Peer& peer) = 0;
};

}  // namespace kobaru
