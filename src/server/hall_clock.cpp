// SPDX-License-Identifier: MIT
#include "server/hall_clock.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

namespace kobaru {

namespace {

class AsioHallTimer : public HallTimer {
 public:
  explicit AsioHallTimer(boost::asio::io_context& io) : timer_(io) {}
  void after(std::int64_t ms, std::function<void()> fire) override {
    // A wait that completed already cannot be cancelled: its handler fires only while this is
    // still the timer's latest arming and the timer lives.
    const std::uint64_t armed = ++*arming_;
    timer_.expires_after(std::chrono::milliseconds(ms));
    timer_.async_wait([fire = std::move(fire), armed,
                       arming = std::weak_ptr(arming_)](const boost::system::error_code& error) {
      const auto latest = arming.lock();
      if (!error && latest && *latest == armed) fire();
    });
  }
  void cancel() override {
    ++*arming_;
    timer_.cancel();
  }

 private:
  boost::asio::steady_timer timer_;
  std::shared_ptr<std::uint64_t> arming_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace

std::int64_t AsioHallClock::now() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               start_)
      .count();
}

std::unique_ptr<HallTimer> AsioHallClock::timer() {
  return std::make_unique<AsioHallTimer>(io_);
}

void AsioHallClock::post(std::function<void()> f) {
  boost::asio::post(io_, std::move(f));
}

}  // namespace kobaru
