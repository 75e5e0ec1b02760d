// SPDX-License-Identifier: MIT
// A hall of 30 trainees and its trainer on loopback, against the real kobaru-hall process: how
// soon a trainee's bid reaches every page, in lively lots and in one long lot, how long a lot's
// end holds the server, and the server's CPU and memory meanwhile.
//
// The trainer sets up a manual lot and sells it out; then the trainees click in turn, one at a
// time, each click a bid one position up that every page's record shows. Timed from the click
// sent to the record's change read by each page, and by the last: first in lively lots of 20
// bids, then in one long lot of 300 bids, whose record grows to 300 lines. Then lots are decided,
// while a page of its own pings the server one ping after another: how long the pings wait at
// each lot's end (every trainee's lot kept, every trainee's results sent) is how long the server
// stood still. Then the program runs the lots (全自動) for a while, every page following them.
// Bounded: so many clicks, and a deadline.
//
// Usage: kobaru_hall_load [KOBARU_HALL [TRAINEES [CLICKS]]]
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "load_client.h"
#include "support/hall_process.h"

namespace {

using kobaru::ServerProcess;
using kobaru::load::benchData;
using kobaru::load::Page;
using kobaru::load::percentile;
namespace asio = boost::asio;
namespace beast = boost::beast;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;
using nlohmann::json;

constexpr auto kDeadline = std::chrono::seconds(180);  // of each part
constexpr auto kClickWait = std::chrono::seconds(2);
constexpr auto kSetUpWait = Ms(500);
// Bids a lively lot takes before the next one starts, so the record stays its size; and the
// long lot's.
constexpr int kBidsALot = 20;
constexpr int kLongLot = 300;
constexpr int kLotEnds = 10;
constexpr auto kAfterEnd = Ms(600), kBetweenPings = Ms(5);
constexpr auto kAutomatic = std::chrono::seconds(10);

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// The trainer's page and the trainees', on one loop.
class Room {
 public:
  Room(asio::io_context& io, const ServerProcess& server, int trainees)
      : io_(io), seen_(1 + static_cast<std::size_t>(trainees)) {
    for (int i = 0; i <= trainees; ++i) {
      const json hello = i == 0 ? json{{"type", "trainer"}, {"key", server.key}}
                                : json{{"type", "join"}, {"name", "練習者" + std::to_string(i)}};
      pages_.push_back(std::make_shared<Page>(io, server.port, server.hall, hello));
      pages_.back()->onMessage = [this, i](Page&, const std::string& m) { heard(i, m); };
      pages_.back()->read();
      // The pages joined so far answer the server's pings meanwhile, or it takes them for lost.
      io.poll();
    }
  }

  // `count` clicks timed, a new lot every `lotLength`; the loop stops once they are done.
  void clicks(int count, int lotLength, std::vector<double>& toEach, std::vector<double>& toAll) {
    toEach_ = &toEach;
    toAll_ = &toAll;
    click_ = 0;
    setUp([this, count, lotLength] { next(count, lotLength); });
  }

  // `count` lots decided by `decide` after a bid each.
  void lotEnds(int count, const std::function<void()>& decide) {
    if (count == 0) return io_.stop();
    setUp([this, count, decide] {
      trainee(count).input("buttonDown", "Command12", {{"pointer", 1}});
      trainee(count).input("buttonUp", "Command12", {{"pointer", 1}});
      after(Ms(300), [this, count, decide] {
        decide();
        after(kAfterEnd + Ms(400), [this, count, decide] { lotEnds(count - 1, decide); });
      });
    });
  }

  void automatic() {
    for (auto& p : pages_) p->messages = 0;
    measuring_ = false;
    enter("Command26");
  }
  long messages() const {
    long n = 0;
    for (const auto& p : pages_) n += p->messages;
    return n;
  }
  std::size_t pages() const { return pages_.size(); }

 private:
  Page& trainer() { return *pages_[0]; }
  Page& trainee(int k) { return *pages_[1 + static_cast<std::size_t>(k) % (pages_.size() - 1)]; }
  void enter(const char* name) { trainer().input("keyDown", name, {{"key", 13}}); }

  template <typename Then>
  void after(Ms wait, Then then) {
    timer_.expires_after(wait);
    timer_.async_wait([then](beast::error_code error) {
      if (!error) then();
    });
  }
  void setUp(std::function<void()> then) {
    measuring_ = false;
    enter("Command23");
    trainer().input("entryText", "Text6", {{"text", "200"}});
    for (const char* name : {"Command11", "Command1", "Command2", "Command8"}) enter(name);
    after(kSetUpWait, std::move(then));
  }
  void next(int count, int lotLength) {
    if (click_ >= count || Clock::now() - sent_ > kDeadline) return io_.stop();
    std::fill(seen_.begin(), seen_.end(), false);
    waiting_ = static_cast<int>(pages_.size());
    measuring_ = true;
    sent_ = Clock::now();
    trainee(click_).input("buttonDown", "Command12", {{"pointer", 1}});
    trainee(click_).input("buttonUp", "Command12", {{"pointer", 1}});
    onAll_ = [this, count, lotLength] {
      ++click_;
      if (click_ % lotLength == 0)
        setUp([this, count, lotLength] { next(count, lotLength); });
      else
        next(count, lotLength);
    };
    // The lot has ended: another one, and this click not counted.
    after(kClickWait, [this, count, lotLength] { setUp([=, this] { next(count, lotLength); }); });
  }

  void heard(std::size_t i, const std::string& m) {
    if (!measuring_ || seen_[i] || m.find(R"("name":"ousatu")") == std::string::npos) return;
    seen_[i] = true;
    const double ms = msSince(sent_);
    toEach_->push_back(ms);
    if (--waiting_ > 0) return;
    toAll_->push_back(ms);
    measuring_ = false;
    timer_.cancel();
    asio::post(io_, onAll_);
  }

  asio::io_context& io_;
  std::vector<std::shared_ptr<Page>> pages_;
  asio::steady_timer timer_{io_};
  std::vector<bool> seen_;
  bool measuring_ = false;
  int waiting_ = 0, click_ = 0;
  Clock::time_point sent_ = Clock::now();
  std::vector<double>*toEach_ = nullptr, *toAll_ = nullptr;
  std::function<void()> onAll_;
};

// A trainer's page that pings the server one ping after another, on a thread of its own so that
// its answers are not held behind the room's messages in the load tool: how long the server takes
// to answer is how long it stood still. Asked to, it decides the lot, with a ping right behind.
class Prober {
 public:
  struct Ping {
    Clock::time_point sent;
    double ms;
    bool decision;  // sent right behind a decision
  };
  Prober(const ServerProcess& server)
      : page_(io_, server.port, server.hall, json{{"type", "trainer"}, {"key", server.key}}),
        thread_([this] {
          for (int t = 1; !stop_; ++t) {
            const bool deciding = decide_.exchange(false);
            const auto sent = Clock::now();
            if (deciding) write(Page::inputMessage("keyDown", "Command9", {{"key", 13}}));
            write({{"type", "ping"}, {"t", t}});
            beast::get_lowest_layer(page_.ws).expires_after(std::chrono::seconds(10));
            for (std::string m; m.find(R"("type":"pong")") == std::string::npos;) {
              page_.ws.read(page_.buffer);
              m = beast::buffers_to_string(page_.buffer.data());
              page_.buffer.consume(page_.buffer.size());
            }
            pings_.push_back({sent, msSince(sent), deciding});
            std::this_thread::sleep_for(kBetweenPings);
          }
        }) {}
  void decide() { decide_ = true; }
  // The pings sent so far; the prober stops.
  std::vector<Ping> stop() {
    stop_ = true;
    thread_.join();
    return pings_;
  }

 private:
  void write(const json& m) { page_.ws.write(asio::buffer(m.dump())); }
  asio::io_context io_;
  Page page_;
  std::atomic<bool> stop_ = false, decide_ = false;
  std::vector<Ping> pings_;
  std::thread thread_;
};

void printClicks(const char* what, const std::vector<double>& toEach,
                 const std::vector<double>& toAll, double cpu, double wall) {
  std::printf("  %s, %zu clicks measured:\n", what, toAll.size());
  std::printf("    click to the change on each page: p50 %.2f ms, p99 %.2f ms\n",
              percentile(toEach, 50), percentile(toEach, 99));
  std::printf("    click to the change on every page: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
              percentile(toAll, 50), percentile(toAll, 99), percentile(toAll, 100));
  std::printf("    server: %.1f %% of one core over %.1f s\n", 100 * cpu / wall, wall);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : KOBARU_HALL;
  const int trainees = argc > 2 ? std::stoi(argv[2]) : 30;
  const int clicks = argc > 3 ? std::stoi(argv[3]) : 300;
  const auto site =
      std::filesystem::temp_directory_path() / ("kobaru-hall-load-" + std::to_string(getpid()));
  std::filesystem::create_directories(site);
  for (const char* page : {"trainer.html", "join.html"})
    std::ofstream(site / page) << "<!DOCTYPE html>\n";

  {
    ServerProcess server(program, site, benchData(site));
    asio::io_context io;
    Room room(io, server, trainees);
    const auto memoryJoined = server.memory("VmRSS:");
    std::printf("hall of %d trainees and a trainer on loopback\n", trainees);

    // Each part on the loop until it stops it, timed.
    const auto part = [&](const std::function<void()>& start, double& cpu, double& wall) {
      io.restart();
      const double cpuBefore = server.cpuSeconds();
      const auto began = Clock::now();
      start();
      io.run_for(kDeadline);
      wall = std::chrono::duration<double>(Clock::now() - began).count();
      cpu = server.cpuSeconds() - cpuBefore;
    };
    double cpu = 0, wall = 0;
    std::vector<double> toEach, toAll;
    part([&] { room.clicks(clicks, kBidsALot, toEach, toAll); }, cpu, wall);
    printClicks("lively lots of 20 bids", toEach, toAll, cpu, wall);

    std::vector<double> longEach, longAll;
    part([&] { room.clicks(kLongLot, kLongLot, longEach, longAll); }, cpu, wall);
    printClicks("one long lot of 300 bids", longEach, longAll, cpu, wall);
    const std::vector<double> lastEach(
        longEach.end() - std::min<std::ptrdiff_t>(100 * static_cast<std::ptrdiff_t>(room.pages()),
                                                  static_cast<std::ptrdiff_t>(longEach.size())),
        longEach.end());
    std::printf("    its last 100 bids, to each page: p50 %.2f ms, p99 %.2f ms\n",
                percentile(lastEach, 50), percentile(lastEach, 99));

    // Lots decided by the prober: the wait of the ping behind each decision, the longest a ping
    // waited from each decision to kAfterEnd after it (the lists and results the lot's end brings
    // go out meanwhile), and a ping's wait before the first, while the room is quiet.
    Prober prober(server);
    part([&] { room.lotEnds(kLotEnds, [&prober] { prober.decide(); }); }, cpu, wall);
    std::vector<double> decisions, longest, quiet;
    const std::vector<Prober::Ping> pings = prober.stop();
    for (std::size_t i = 0; i < pings.size(); ++i) {
      if (pings[i].decision) {
        decisions.push_back(pings[i].ms);
        longest.push_back(0);
        for (std::size_t j = i; j < pings.size() && pings[j].sent < pings[i].sent + kAfterEnd; ++j)
          longest.back() = std::max(longest.back(), pings[j].ms);
      } else if (decisions.empty()) {
        quiet.push_back(pings[i].ms);
      }
    }
    std::printf("  a lot's end, every trainee's lot kept (%zu decided):\n", decisions.size());
    std::printf("    the decision to the answer of a ping behind it: p50 %.2f ms, max %.2f ms\n",
                percentile(decisions, 50), percentile(decisions, 100));
    std::printf(
        "    the longest a ping waited in the %lld ms after it: p50 %.2f ms, max %.2f ms; a ping"
        " before the first: p50 %.2f ms, p99 %.2f ms\n",
        static_cast<long long>(kAfterEnd.count()), percentile(longest, 50),
        percentile(longest, 100), percentile(quiet, 50), percentile(quiet, 99));

    // The program runs the lots; every page follows them.
    io.restart();
    room.automatic();
    const double cpuAuto = server.cpuSeconds();
    io.run_for(kAutomatic);
    const double seconds = std::chrono::duration<double>(kAutomatic).count();
    std::printf(
        "  server in automatic lots: %.1f %% of one core, %.0f messages a second to the pages\n",
        100 * (server.cpuSeconds() - cpuAuto) / seconds,
        static_cast<double>(room.messages()) / seconds);
    std::printf("  server memory: %s resident with everybody joined, %s now, peak %s\n",
                memoryJoined.c_str(), server.memory("VmRSS:").c_str(),
                server.memory("VmHWM:").c_str());
  }
  std::filesystem::remove_all(site);
  return 0;
}
