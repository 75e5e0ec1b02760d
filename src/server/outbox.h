// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "server/peer.h"

namespace kobaru {

class Outboxes;

// What one page is yet to be sent, in order, bounded. A page that falls behind (more than
// kMostWaiting behind the message being written) is not sent every step it missed: the views
// waiting are dropped and the whole screen is due instead (the page's connection asks its hall
// for it once the message being written has gone), views meanwhile are let go, and of the lists
// and results only the newest stays. What must all go (a welcome, an answer, a message to close)
// stays; a page that leaves kMostKept of that unread is dropped.
class Outbox {
 public:
  static constexpr std::size_t kMostWaiting = 64 * 1024;     // bytes
  static constexpr std::size_t kMostKept = 4 * 1024 * 1024;  // bytes

  // `drop` ends the page's connection; it is called at most once.
  Outbox(std::shared_ptr<Outboxes> all, std::function<void()> drop);
  ~Outbox();
  Outbox(const Outbox&) = delete;
  Outbox& operator=(const Outbox&) = delete;

  void push(std::shared_ptr<const std::string> message, Sending kind);
  bool empty() const { return queue_.empty(); }
  // The message to write next; it stays here until written.
  const std::string& front() const { return *queue_.front().message; }
  void written();
  // The whole screen is due: true once, after the page fell behind.
  bool wholeViewDue();
  // Bytes held, the message being written included.
  std::size_t bytes() const { return bytes_; }

  // Keeps what must go, the newest of each list and the message being written.
  void coalesce();
  // Ends the page: nothing more is kept for it but the message being written.
  void drop();

 private:
  struct Queued {
    std::shared_ptr<const std::string> message;
    Sending kind;
  };
  // Bytes behind the message being written, and of them those that must all go.
  std::size_t waiting() const;
  std::size_t keptWaiting() const;
  void erase(std::deque<Queued>::iterator from, std::deque<Queued>::iterator to);
  std::shared_ptr<Outboxes> all_;  // shared: a page's connection may outlive the server
  std::function<void()> drop_;
  std::deque<Queued> queue_;
  std::size_t bytes_ = 0;
  bool wholeViewDue_ = false;
  bool dropped_ = false;
};

// Every page's outbox, within one budget for the server: past kMost, the pages with the most
// held are coalesced first, and should that not do, dropped, until a quarter of it is free.
class Outboxes {
 public:
  static constexpr std::size_t kMost = 64 * 1024 * 1024;  // bytes

  explicit Outboxes(std::size_t most = kMost) : most_(most) {}
  std::size_t bytes() const { return bytes_; }
  // What the page holding the most holds.
  std::size_t most() const;

 private:
  friend class Outbox;
  void grew(std::size_t by) { bytes_ += by; }
  void shrank(std::size_t by) { bytes_ -= by; }
  void check();
  void relieve();
  std::size_t most_;
  std::size_t bytes_ = 0;
  std::set<Outbox*> members_;
};

}  // namespace kobaru
