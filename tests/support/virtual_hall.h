// SPDX-License-Identifier: MIT
#pragma once

// A hall in virtual time: its clock moved by the test, which fires the hall's wake-ups in the
// order they fall due, and pages that record what they are sent and how they were closed. No
// socket, no sleep, no wall clock.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/hall.h"
#include "session/input.h"
#include "support/hall_server.h"
#include "support/protocol_check.h"
#include "support/shown_screen.h"
#include "wire/session_json.h"

namespace kobaru {

class VirtualHallClock : public HallClock {
 public:
  std::int64_t now() const override { return now_; }
  std::unique_ptr<HallTimer> timer() override { return std::make_unique<Timer>(*this); }
  void post(std::function<void()> f) override { schedule(now_, nullptr, std::move(f)); }
  // Moves the time on by `ms`, firing on the way what falls due, each at its time, in the order
  // due and, at one time, armed.
  void advance(std::int64_t ms) {
    const std::int64_t until = now_ + ms;
    while (!due_.empty() && due_.begin()->first.first <= until) {
      auto first = due_.begin();
      now_ = first->first.first;
      std::function<void()> fire = std::move(first->second.second);
      due_.erase(first);
      fire();
    }
    now_ = until;
  }

 private:
  class Timer : public HallTimer {
   public:
    explicit Timer(VirtualHallClock& clock) : clock_(clock) {}
    ~Timer() override { cancel(); }
    void after(std::int64_t ms, std::function<void()> fire) override {
      cancel();
      clock_.schedule(clock_.now_ + ms, this, std::move(fire));
    }
    void cancel() override { clock_.unschedule(this); }

   private:
    VirtualHallClock& clock_;
  };
  using When = std::pair<std::int64_t, std::uint64_t>;  // the time, then the order armed
  void schedule(std::int64_t at, const Timer* timer, std::function<void()> fire) {
    due_.emplace(When{at, ++armed_}, std::make_pair(timer, std::move(fire)));
  }
  void unschedule(const Timer* timer) {
    std::erase_if(due_, [timer](const auto& d) { return d.second.first == timer; });
  }
  std::int64_t now_ = 0;
  std::uint64_t armed_ = 0;
  std::map<When, std::pair<const Timer*, std::function<void()>>> due_;
};

// A page as the hall sees it, keeping everything it was sent (each checked against the
// protocol's definition) and how it was closed.
class FakePage : public Peer {
 public:
  void send(std::shared_ptr<const std::string> message, Sending) override {
    nlohmann::json m = nlohmann::json::parse(*message);
    if (const std::string fault = ProtocolDefinition::instance().toPageFault(m); !fault.empty())
      throw std::runtime_error("a message that is not the protocol's: " + fault);
    takeShown(shown_, m);
    sent.push_back(std::move(m));
  }
  void close(CloseCode code) override {
    if (!closed) closed = code;
  }

  // The messages of a type sent so far, the oldest first.
  std::vector<nlohmann::json> all(const std::string& type) const {
    std::vector<nlohmann::json> found;
    for (const auto& m : sent)
      if (m.value("type", "") == type) found.push_back(m);
    return found;
  }
  nlohmann::json last(const std::string& type) const {
    const auto found = all(type);
    if (found.empty()) throw std::runtime_error("no message \"" + type + "\" sent");
    return found.back();
  }
  const nlohmann::json& shown(const std::string& name) const { return shown_.at(name); }

  std::vector<nlohmann::json> sent;
  std::optional<CloseCode> closed;

 private:
  std::map<std::string, nlohmann::json> shown_;
};

// What a virtual hall is made with beyond its defaults: the courses it offers (none: no course),
// where it journals what it is given, where it keeps its results (none: nowhere), and the class
// it is for (none: no class).
struct VirtualHallSetup {
  const CourseLibrary* courses = nullptr;
  std::string journal;
  ResultsStore* store = nullptr;
  std::optional<std::string> classId = std::nullopt;
  std::string className = "";
  std::string id = "hall";
};

// A hall on a virtual clock that starts at 0, and its pages.
class VirtualHall {
 public:
  static constexpr char kKey[] = "0123456789abcdef0123456789abcdef";
  static constexpr char kView[] = "fedcba9876543210fedcba9876543210";

  explicit VirtualHall(const VirtualHallSetup& setup = {})
      : clock_(new VirtualHallClock),
        hall_(std::unique_ptr<HallClock>(clock_), settings(site_.path, setup),
              [this](Hall::Ending how) { ended = how; }) {}

  Hall& hall() { return hall_; }
  VirtualHallClock& clock() { return *clock_; }
  void advance(std::int64_t ms) { clock_->advance(ms); }

  // A page connected, not yet welcomed.
  FakePage& open() {
    FakePage& p = *pages_.emplace_back(std::make_unique<FakePage>());
    hall_.connected(p);
    return p;
  }
  FakePage& trainer() {
    FakePage& p = open();
    send(p, {{"type", "trainer"}, {"key", kKey}});
    return p;
  }
  FakePage& trainee(const std::string& name, const std::string& device = "") {
    FakePage& p = open();
    nlohmann::json join = {{"type", "join"}, {"name", name}};
    if (!device.empty()) join["device"] = device;
    send(p, join);
    return p;
  }
  // The room's screen, with its viewing key (or another).
  FakePage& screen(const std::string& key = kView) {
    FakePage& p = open();
    send(p, {{"type", "screen"}, {"key", key}});
    return p;
  }
  FakePage& backInto(const std::string& seat) {
    FakePage& p = open();
    send(p, {{"type", "join"}, {"seat", seat}});
    return p;
  }
  void send(FakePage& p, const nlohmann::json& message) { hall_.message(p, message.dump()); }
  void input(FakePage& p, const Input& in) {
    send(p, {{"type", "input"}, {"input", inputJson(in)}, {"at", clock_->now()}});
  }
  // The operator's button, by Enter.
  void op(FakePage& trainer, const char* name) {
    Input in;
    in.kind = InputKind::KeyDown;
    in.name = name;
    in.key = U'\r';
    input(trainer, in);
  }
  void click(FakePage& p) {
    Input in;
    in.kind = InputKind::ButtonDown;
    in.name = "Command12";
    in.pointer = 1;
    input(p, in);
    in.kind = InputKind::ButtonUp;
    input(p, in);
  }
  // A manual lot at 200 on the board, not yet started.
  void prepare(FakePage& trainer) {
    op(trainer, "Command23");
    Input price;
    price.kind = InputKind::EntryText;
    price.name = "Text6";
    price.text = "200";
    input(trainer, price);
    op(trainer, "Command11");
  }
  // A manual lot at 200, stopped at its start price and sold out (or only started).
  void lot(FakePage& trainer, bool sellOut) {
    prepare(trainer);
    op(trainer, "Command1");
    if (!sellOut) return;
    op(trainer, "Command2");
    op(trainer, "Command8");
  }
  // The page's connection is gone.
  void drop(FakePage& p) { hall_.disconnected(p); }

  std::optional<Hall::Ending> ended;

 private:
  static HallSettings settings(const std::filesystem::path& site, const VirtualHallSetup& setup) {
    HallSettings s;
    s.id = setup.id;
    s.key = kKey;
    s.view = kView;
    s.joinAddress = "http://127.0.0.1/join.html?hall=hall";
    s.screenAddress = std::string("http://127.0.0.1/screen.html?hall=hall&view=") + kView;
    s.site = site;
    s.seed = 7;
    s.courses = setup.courses;
    s.journal = setup.journal;
    s.store = setup.store;
    s.line = setup.classId.value_or("");
    s.classId = setup.classId;
    s.className = setup.className;
    s.origin = "http://127.0.0.1";
    return s;
  }
  TestSite site_;
  std::deque<std::unique_ptr<FakePage>> pages_;
  VirtualHallClock* clock_;
  Hall hall_;
};

}  // namespace kobaru
