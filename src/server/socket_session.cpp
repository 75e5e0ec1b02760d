// SPDX-License-Identifier: MIT
#include "server/socket_session.h"

#include <algorithm>

namespace kobaru {

namespace beast = boost::beast;
namespace websocket = beast::websocket;

SocketSession::SocketSession(beast::tcp_stream&& stream, std::weak_ptr<Room> hall,
                             Visitors::Pass pass, std::shared_ptr<Outboxes> outboxes,
                             std::chrono::milliseconds lostAfter)
    : ws_(std::move(stream)),
      hall_(std::move(hall)),
      pass_(std::move(pass)),
      lostAfter_(lostAfter),
      // It does not read: let it go rather than keep what it does not take.
      outbox_(std::move(outboxes), [this] {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
      }) {}

void SocketSession::run(beast::http::request<beast::http::string_body> request) {
  beast::get_lowest_layer(ws_).expires_never();
  // A ping goes out when the page has been quiet for half of lostAfter (a browser answers it by
  // itself); a page that answers nothing for all of it is gone, whatever its socket says.
  auto timeout = websocket::stream_base::timeout::suggested(beast::role_type::server);
  timeout.idle_timeout = lostAfter_;
  timeout.keep_alive_pings = true;
  ws_.set_option(timeout);
  // The size is checked here, not by the stream: the stream's own refusal shuts the connection
  // with what the page sent still unread, which the page gets as a reset, not as the close.
  ws_.read_message_max(0);
  ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
    if (error) return;
    const auto hall = self->hall_.lock();
    if (!hall) return;
    self->open_ = true;
    hall->connected(*self);
    self->read();
    if (!self->outbox_.empty()) self->write();
  });
}

void SocketSession::read() {
  // A message comes in pieces; one more byte than the largest tells it is too large.
  const std::size_t room = largest_ + 1 - buffer_.size();
  ws_.async_read_some(
      buffer_, room, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->gone();
        if (self->buffer_.size() > self->largest_) return self->tooLarge();
        if (!self->ws_.is_message_done()) return self->read();
        const bool text = self->ws_.got_text();
        const std::string message = beast::buffers_to_string(self->buffer_.data());
        self->buffer_.consume(self->buffer_.size());
        if (const auto hall = self->hall_.lock()) {
          // A binary frame is no message of the protocol's.
          hall->message(*self, text ? std::string_view(message) : std::string_view());
        }
        if (!self->gone_) self->read();
      });
}

void SocketSession::tooLarge() {
  closing_ = closeSent_ = true;
  ws_.async_close(websocket::close_code::too_big,
                  [self = shared_from_this()](beast::error_code) {});
  drain();
}

void SocketSession::drain() {
  // Whatever the page sends until it answers the close is read and let be.
  buffer_.consume(buffer_.size());
  ws_.async_read_some(buffer_, largest_,
                      [self = shared_from_this()](beast::error_code error, std::size_t) {
                        if (error) return self->gone();
                        self->drain();
                      });
}

void SocketSession::send(std::shared_ptr<const std::string> message, Sending kind) {
  if (closing_ || gone_) return;
  outbox_.push(std::move(message), kind);
  if (open_ && !writing_ && !outbox_.empty()) write();
}

void SocketSession::write() {
  writing_ = true;
  ws_.text(true);
  ws_.async_write(boost::asio::buffer(outbox_.front()),
                  [self = shared_from_this()](beast::error_code error, std::size_t) {
                    self->writing_ = false;
                    self->outbox_.written();
                    if (error) return self->gone();
                    if (self->closeSent_) return;
                    if (self->outbox_.wholeViewDue()) {
                      if (const auto hall = self->hall_.lock()) hall->behind(*self);
                    }
                    if (!self->writing_ && !self->outbox_.empty()) return self->write();
                    if (self->outbox_.empty() && self->closing_) self->close(self->why_);
                  });
}

void SocketSession::close(CloseCode code) {
  if (!closing_) why_ = code;
  closing_ = true;
  if (gone_ || !outbox_.empty() || closeSent_) return;
  closeSent_ = true;
  if (!open_) {
    beast::get_lowest_layer(ws_).socket().close();
    return;
  }
  const auto text = std::find_if(std::begin(kCloseTexts), std::end(kCloseTexts),
                                 [this](const CloseText& t) { return t.code == why_; });
  websocket::close_reason why(static_cast<std::uint16_t>(why_));
  if (text != std::end(kCloseTexts)) why.reason.assign(text->reason.data(), text->reason.size());
  ws_.async_close(why, [self = shared_from_this()](beast::error_code) {});
}

void SocketSession::gone() {
  if (gone_) return;
  gone_ = true;
  if (const auto hall = hall_.lock()) hall->disconnected(*this);
}

}  // namespace kobaru
