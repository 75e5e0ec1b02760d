// SPDX-License-Identifier: MIT
#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace kobaru {

// A wake-up of the hall's: armed again, it forgets when it was armed for; cancelled or destroyed,
// it never fires.
class HallTimer {
 public:
  virtual ~HallTimer() = default;
  virtual void after(std::int64_t ms, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
};

// The time a hall runs on, in ms, and its wake-ups: the steady clock and the event loop's timers
// in the server, a clock the test moves in the hall's tests.
class HallClock {
 public:
  virtual ~HallClock() = default;
  virtual std::int64_t now() const = 0;
  virtual std::unique_ptr<HallTimer> timer() = 0;
  // Runs `f` once the event under way is done.
  virtual void post(std::function<void()> f) = 0;
};

// The steady clock, from when this clock was made, and the loop's timers.
class AsioHallClock : public HallClock {
 public:
  explicit AsioHallClock(boost::asio::io_context& io) : io_(io) {}
  std::int64_t now() const override;
  std::unique_ptr<HallTimer> timer() override;
  void post(std::function<void()> f) override;

 private:
  boost::asio::io_context& io_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace kobaru
