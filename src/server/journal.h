// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "hall/hall_session.h"
#include "server/site_platform.h"

namespace kobaru {

// Everything a hall's session was given, one line each with its wall time, so that the same
// hall can be played again elsewhere: a seeded hall given the same lines shows every viewer the
// same screen. Lines are tab-separated:
//   seed <n> <the site's folder>
//   join <t> <name as a JSON string>    back <t> <bidder>    leave <t> <bidder>
//   depart <t> <bidder>
//   bidder <t> <bidder> <input as JSON> [<when the page made it>]  operator <t> <input as JSON>
//   drill <t> <the drill's name as a JSON string>    appraise <t> <bidder> <value as JSON>
//   course <t> <id as JSON> <the course's file as a JSON string> (null, null: none)
//   rival <t> <name as JSON> <style's key as JSON>    remove <t> <bidder>
//   start <t> <by hand, as JSON>    phase <t> <"pause" or "resume", as JSON>
//   hold <t> <whether no lot may start, as JSON>
class Journal {
 public:
  // Nothing is written without a file.
  Journal(const std::string& path, std::optional<std::uint64_t> seed,
          const std::filesystem::path& site);
  void join(std::int64_t t, const std::string& name);
  void back(std::int64_t t, int bidder);
  void leave(std::int64_t t, int bidder);
  void depart(std::int64_t t, int bidder);
  void bidder(std::int64_t t, int bidder, const Input& in, std::optional<std::int64_t> madeAt);
  void operatorInput(std::int64_t t, const Input& in);
  void drill(std::int64_t t, Drill drill);
  void appraise(std::int64_t t, int bidder, double value);
  void course(std::int64_t t, const std::optional<std::string>& id,
              const std::optional<std::string>& text);
  void rival(std::int64_t t, const RivalEntry& rival);
  void remove(std::int64_t t, int bidder);
  void start(std::int64_t t, bool byHand);
  void phase(std::int64_t t, const char* step);
  void hold(std::int64_t t, bool held);
  bool writing() const { return out_.is_open(); }

 private:
  void line(const std::string& text);
  std::ofstream out_;
};

// A journal played into a new hall on the site it names; no hall when its first line is not a
// seed.
struct Replayed {
  std::unique_ptr<SitePlatform> platform;
  std::unique_ptr<HallSession> hall;
};
Replayed replayJournal(std::istream& in);

}  // namespace kobaru
