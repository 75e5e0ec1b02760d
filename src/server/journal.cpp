// SPDX-License-Identifier: MIT
#include "server/journal.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "practice/random.h"
#include "sheet/lot_sheets.h"
#include "wire/course_json.h"
#include "wire/session_json.h"

namespace kobaru {

namespace {

// Splits on tabs. Empty fields between tabs are kept, but a trailing tab adds no field, since
// getline then extracts nothing.
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream s(line);
  for (std::string field; std::getline(s, field, '\t');) f.push_back(field);
  return f;
}

}  // namespace

Journal::Journal(const std::string& path, std::optional<std::uint64_t> seed,
                 const std::filesystem::path& site) {
  // With no path, out_ is never opened, so line() writes nothing and writing() is false.
  if (path.empty()) return;
  // Truncates, so an earlier journal at the same path is replaced.
  out_.open(path, std::ios::trunc);
  // A hall without a seed is written with 0, which replay reads as a seed like any other.
  line("seed\t" + std::to_string(seed.value_or(0)) + '\t' + site.string());
}

void Journal::line(const std::string& text) {
  if (!out_.is_open()) return;
  out_ << text << '\n';
  out_.flush();  // a test reads it while the hall goes on
}

void Journal::join(std::int64_t t, const std::string& name) {
  // The name is written as a JSON string, so its tabs and newlines are escaped and cannot split
  // the line.
  line("join\t" + std::to_string(t) + '\t' + nlohmann::json(name).dump());
}

void Journal::back(std::int64_t t, int bidder) {
  line("back\t" + std::to_string(t) + '\t' + std::to_string(bidder));
}

void Journal::leave(std::int64_t t, int bidder) {
  line("leave\t" + std::to_string(t) + '\t' + std::to_string(bidder));
}

void Journal::depart(std::int64_t t, int bidder) {
  line("depart\t" + std::to_string(t) + '\t' + std::to_string(bidder));
}

void Journal::bidder(std::int64_t t, int bidder, const Input& in,
                     std::optional<std::int64_t> madeAt) {
  // The time the page made the input is a fifth field only when known; replay tells the two forms
  // apart by counting fields.
  line("bidder\t" + std::to_string(t) + '\t' + std::to_string(bidder) + '\t' +
       inputJson(in).dump() + (madeAt ? '\t' + std::to_string(*madeAt) : std::string()));
}

void Journal::operatorInput(std::int64_t t, const Input& in) {
  line("operator\t" + std::to_string(t) + '\t' + inputJson(in).dump());
}

void Journal::drill(std::int64_t t, Drill drill) {
  line("drill\t" + std::to_string(t) + '\t' + nlohmann::json(drillName(drill)).dump());
}

void Journal::appraise(std::int64_t t, int bidder, double value) {
  line("appraise\t" + std::to_string(t) + '\t' + std::to_string(bidder) + '\t' +
       nlohmann::json(value).dump());
}

void Journal::course(std::int64_t t, const std::optional<std::string>& id,
                     const std::optional<std::string>& text) {
  // A missing id or text is written as JSON null; replay chooses no course unless both are
  // strings.
  const auto optional = [](const std::optional<std::string>& s) {
    return s ? nlohmann::json(*s) : nlohmann::json(nullptr);
  };
  // The course's whole file is JSON-escaped, so it stays on one line.
  line("course\t" + std::to_string(t) + '\t' + optional(id).dump() + '\t' + optional(text).dump());
}

void Journal::rival(std::int64_t t, const RivalEntry& rival) {
  line("rival\t" + std::to_string(t) + '\t' + nlohmann::json(rival.name).dump() + '\t' +
       nlohmann::json(rivalStyleKey(rival.style)).dump());
}

void Journal::remove(std::int64_t t, int bidder) {
  line("remove\t" + std::to_string(t) + '\t' + std::to_string(bidder));
}

void Journal::start(std::int64_t t, bool byHand) {
  line("start\t" + std::to_string(t) + '\t' + nlohmann::json(byHand).dump());
}

void Journal::phase(std::int64_t t, const char* step) {
  line("phase\t" + std::to_string(t) + '\t' + nlohmann::json(step).dump());
}

void Journal::hold(std::int64_t t, bool held) {
  line("hold\t" + std::to_string(t) + '\t' + nlohmann::json(held).dump());
}

Replayed replayJournal(std::istream& in) {
  Replayed r;
  std::string text;
  // Empty input gives a Replayed with neither platform nor hall.
  if (!std::getline(in, text)) return r;
  const auto seed = fields(text);
  // The first line must be a seed line of exactly three fields; otherwise nothing is replayed.
  if (seed.size() != 3 || seed[0] != "seed") return r;
  r.platform = std::make_unique<SitePlatform>(seed[2]);
  auto& hall = r.hall;
  while (std::getline(in, text)) {
    const auto f = fields(text);
    // Lines with fewer than three fields are skipped. A malformed number or JSON field throws out
    // of replayJournal, from stoll, stoi or json::parse.
    if (f.size() < 3) continue;
    const std::int64_t t = std::stoll(f[1]);
    // The hall was made at its first event's time.
    if (!hall) {
      const std::uint64_t lots = std::stoull(seed[1]);
      hall = std::make_unique<HallSession>(*r.platform, seededRnd(lots),
                                           seededRnd(sheetSeedOf(lots)), t);
    }
    if (f[0] == "join") {
      // join, back, depart, drill and appraise reach the session without their time; the other
      // kinds pass t.
      hall->join(nlohmann::json::parse(f[2]).get<std::string>());
    } else if (f[0] == "back") {
      hall->comeBack(std::stoi(f[2]));
    } else if (f[0] == "leave") {
      hall->leave(std::stoi(f[2]), t);
    } else if (f[0] == "depart") {
      hall->depart(std::stoi(f[2]));
    } else if (f[0] == "bidder" && (f.size() == 4 || f.size() == 5)) {
      const auto madeAt =
          f.size() == 5 ? std::optional<std::int64_t>(std::stoll(f[4])) : std::nullopt;
      hall->bidderInput(std::stoi(f[2]), inputFrom(nlohmann::json::parse(f[3])), t, madeAt);
    } else if (f[0] == "drill") {
      // An unknown drill name is skipped.
      if (const auto d = drillNamed(nlohmann::json::parse(f[2]).get<std::string>()))
        hall->choose(*d);
    } else if (f[0] == "appraise" && f.size() == 4) {
      hall->appraise(std::stoi(f[2]), nlohmann::json::parse(f[3]).get<double>());
    } else if (f[0] == "operator") {
      hall->operatorInput(inputFrom(nlohmann::json::parse(f[2])), t);
    } else if (f[0] == "course" && f.size() == 4) {
      const auto id = nlohmann::json::parse(f[2]);
      const auto file = nlohmann::json::parse(f[3]);
      std::optional<Course> course;
      // Both fields must be strings to read a course. Nulls give nullopt, and the session is told
      // no course is chosen.
      if (id.is_string() && file.is_string())
        course = readCourse(file.get<std::string>(), id.get<std::string>()).course;
      hall->chooseCourse(std::move(course), t);
    } else if (f[0] == "rival" && f.size() == 4) {
      // An unknown rival style is skipped.
      if (const auto style = rivalStyleOfKey(nlohmann::json::parse(f[3]).get<std::string>()))
        hall->addRival({nlohmann::json::parse(f[2]).get<std::string>(), *style}, t);
    } else if (f[0] == "remove") {
      hall->remove(std::stoi(f[2]), t);
    } else if (f[0] == "start") {
      hall->start(nlohmann::json::parse(f[2]).get<bool>(), t);
    } else if (f[0] == "phase") {
      // Any phase other than "pause" is replayed as a resume.
      if (nlohmann::json::parse(f[2]) == "pause") {
        hall->pause(t);
      } else {
        hall->resume(t);
      }
    } else if (f[0] == "hold") {
      hall->hold(nlohmann::json::parse(f[2]).get<bool>(), t);
    }
  }
  // Lines of unknown kinds were skipped, so the hall holds only the events it recognised.
  return r;
}

}  // namespace kobaru
