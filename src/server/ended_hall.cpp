// SPDX-License-Identifier: MIT
#include "server/ended_hall.h"

#include "server/protocol.h"

namespace kobaru {

EndedHall::EndedHall(boost::asio::io_context& io, std::string key,
                     std::function<std::string()> next)
    : io_(io), key_(std::move(key)), next_(std::move(next)) {}

void EndedHall::connected(Peer& peer) {
  // Each page gets its own timer, keyed by the peer's address. The map owns the timer, so erasing
  // the entry destroys it.
  auto& timer = waiting_[&peer];
  timer = std::make_unique<boost::asio::steady_timer>(io_, kWait);
  timer->async_wait([this, p = &peer](const boost::system::error_code& error) {
    // The count check skips a page that was already told or that disconnected before the timer
    // fired.
    if (!error && waiting_.count(p) > 0) tell(*p, false);
  });
}

void EndedHall::message(Peer& peer, std::string_view text) {
  // Only a page's first message is answered, because tell() removes the page from waiting_.
  if (waiting_.count(&peer) == 0) return;
  const auto parsed = parseClientMessage(text);
  const auto* m = std::get_if<ClientMessage>(&parsed);
  // An empty key never matches, so a hall that ended before this process never hands out its next
  // address.
  tell(peer, m && m->type == ClientMessage::Type::Trainer && !key_.empty() && m->key == key_);
}

void EndedHall::disconnected(Peer& peer) {
  waiting_.erase(&peer);
}

void EndedHall::tell(Peer& peer, bool trainer) {
  // Erasing first makes a late timer handler find nothing, so a page is told only once.
  waiting_.erase(&peer);
  nlohmann::json ended = {{"type", "ended"}, {"reason", "over"}};
  // next_ is called only for a trainer. An empty result leaves out the "next" field.
  const std::string next = trainer && next_ ? next_() : std::string();
  if (!next.empty()) ended["next"] = next;
  peer.send(std::make_shared<const std::string>(wireText(ended)));
  peer.close(CloseCode::Ended);
}

}  // namespace kobaru
