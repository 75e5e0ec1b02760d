// SPDX-License-Identifier: MIT
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "server/outbox.h"
#include "server/peer.h"
#include "server/visitors.h"

namespace kobaru {

// One page's WebSocket to its hall: each text message read is one message to the hall; what the
// hall sends goes out in order, through the page's outbox: a page that falls behind is spared the
// views it missed for the whole view, and one that does not read at all is dropped, so that the
// server's memory does not grow for it.
class SocketSession : public Peer, public std::enable_shared_from_this<SocketSession> {
 public:
  // Bytes a page may send in one message, until the hall allows it more.
  static constexpr std::size_t kLargestMessage = kMessageBytes;

  // `pass` is its place among its visitor's connections, held while it is open; `outboxes`, the
  // server's pages' outboxes, which its own joins.
  // `lostAfter`: how long a page may be heard from not at all before it is taken for gone.
  SocketSession(boost::beast::tcp_stream&& stream, std::weak_ptr<Room> hall, Visitors::Pass pass,
                std::shared_ptr<Outboxes> outboxes, std::chrono::milliseconds lostAfter);
  void run(boost::beast::http::request<boost::beast::http::string_body> request);

  void send(std::shared_ptr<const std::string> message, Sending kind = Sending::Kept) override;
  void close(CloseCode code) override;
  void allowMessages(std::size_t bytes) override { largest_ = bytes; }

 private:
  void read();
  // Refuses a message larger than the page may send with the close that says so.
  void tooLarge();
  void drain();
  void write();
  void gone();

  boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
  std::weak_ptr<Room> hall_;
  Visitors::Pass pass_;
  std::chrono::milliseconds lostAfter_;
  boost::beast::flat_buffer buffer_;
  std::size_t largest_ = kLargestMessage;
  Outbox outbox_;
  bool writing_ = false;
  bool open_ = false;     // the handshake is done
  bool closing_ = false;  // no more is sent; closes once the queue is written
  bool closeSent_ = false;
  CloseCode why_ = CloseCode::Ended;  // the first close asked for says why
  bool gone_ = false;
};

}  // namespace kobaru
