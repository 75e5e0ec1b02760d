// SPDX-License-Identifier: MIT
#include "server/class_api.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "hall/hall_title.h"
#include "hall/progress_csv.h"
#include "server/personal_addresses.h"
#include "server/protocol.h"
#include "server/qr_code.h"
#include "server/server.h"
#include "server/tokens.h"
#include "wire/progress_json.h"

namespace kobaru {

namespace http = boost::beast::http;
using Response = ClassApi::Response;

namespace {

// A trainee of the roster as the class's page lists them, with their own addresses.
ClassPage::Member memberOf(const std::string& origin, const std::string& classId,
                           const ResultsStore::RosterEntry& e, Progress figures) {
  // Computed once, so the listed join address and the QR rows drawn from it are the same text.
  const std::string join = personalJoinAddress(origin, classId, e.code);
  return {e.id,
          e.name,
          e.code,
          join,
          personalProgressAddress(origin, e.code),
          e.added,
          qrRows(join),
          std::move(figures)};
}

constexpr std::string_view kClasses = "/classes";
constexpr std::string_view kTrainee = "/trainee";

// Wraps Beast's string view in a standard one over the same characters, without copying.
std::string_view view(boost::beast::string_view s) {
  return {s.data(), s.size()};
}

// Every answer goes through here: it keeps the request's HTTP version and keep-alive, forbids
// caching and content sniffing, and prepare_payload sets the length from the body.
Response answered(http::status status, const ClassApi::Request& request, std::string body,
                  const char* type) {
  Response r{status, request.version()};
  r.set(http::field::content_type, type);
  r.set(http::field::cache_control, "no-store");
  r.set("X-Content-Type-Options", "nosniff");
  r.keep_alive(request.keep_alive());
  r.body() = std::move(body);
  r.prepare_payload();
  return r;
}

Response refused(http::status status, const ClassApi::Request& request, std::string_view line) {
  return answered(status, request, std::string(line) + "\n", "text/plain; charset=utf-8");
}

Response json(http::status status, const ClassApi::Request& request, std::string body) {
  return answered(status, request, std::move(body), "application/json");
}

// A 405 whose Allow header names the one method the address takes.
Response wrongMethod(const ClassApi::Request& request, const char* allowed) {
  Response r = refused(http::status::method_not_allowed, request,
                       std::string("この宛先は ") + allowed + " だけを受け付けます。");
  r.set(http::field::allow, allowed);
  return r;
}

// A class's id, a trainee's, a key or a code: 32 lowercase hexadecimal digits.
bool token(std::string_view s) {
  // Uppercase digits or any other length fail, so in this file such a value is never passed to the
  // store's lookups.
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Without the blanks around it, the ideographic space among them.
std::string trimmed(std::string s) {
  constexpr std::string_view kWide = "\xE3\x80\x80";
  // Repeats until a pass removes nothing, because ASCII blanks and wide spaces may alternate at an
  // end: a newline after a leading wide space is removed only on the second pass.
  for (bool again = true; again;) {
    again = false;
    while (!s.empty() && std::string_view(" \t\r\n").find(s.back()) != std::string_view::npos) {
      s.pop_back();
      again = true;
    }
    while (!s.empty() && std::string_view(" \t\r\n").find(s.front()) != std::string_view::npos) {
      s.erase(0, 1);
      again = true;
    }
    if (s.ends_with(kWide)) {
      s.resize(s.size() - kWide.size());
      again = true;
    }
    if (s.starts_with(kWide)) {
      s.erase(0, kWide.size());
      again = true;
    }
  }
  return s;
}

// The name a body `{"name": "…"}` gives, trimmed; none for a body that is no such object.
std::optional<std::string> nameIn(const std::string& body) {
  // Parses without exceptions: malformed JSON gives a discarded value, which becomes none, as does
  // a non-object or a missing or non-string name; a name that trims to nothing is still returned.
  const auto m = nlohmann::json::parse(body, nullptr, false);
  if (m.is_discarded() || !m.is_object()) return std::nullopt;
  const auto name = m.find("name");
  if (name == m.end() || !name->is_string()) return std::nullopt;
  return trimmed(name->get<std::string>());
}

std::string titleOf(const ResultsStore::StoredHall& h) {
  // A hall stored without a title is named from its course and the first ten characters of its
  // opening time; a shorter string is taken whole.
  return h.title.empty() ? defaultHallTitle(h.course, h.opened.substr(0, 10)) : h.title;
}

Progress progressOfTrainee(ResultsStore& store, const std::string& trainee) {
  std::vector<HallOfLots> halls;
  // Each stored hall's lots are moved, not copied, into the deque that progressOf reads.
  for (auto& h : store.traineeLots(trainee))
    halls.push_back(
        {h.hall.id, titleOf(h.hall), h.hall.opened,
         Lots(std::make_move_iterator(h.lots.begin()), std::make_move_iterator(h.lots.end()))});
  return progressOf(halls);
}

// A file's name in a header, as RFC 6266 and 5987 write one that is not ASCII.
std::string percentEncoded(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Letters, digits, '-', '.' and '_' pass as they are; every other byte, each byte of a multibyte
  // character included, becomes % and two uppercase hex digits, e.g. "a b.csv" gives "a%20b.csv".
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (std::isalnum(b) || c == '-' || c == '.' || c == '_') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

constexpr char kBadBody[] = "送られた内容を読めません。{\"name\": \"…\"} の形で送ってください。";
constexpr char kOtherSite[] = "ほかのサイトのページからは使えません。";

}  // namespace

bool ClassApi::handles(std::string_view path) {
  // The index is in range: a path equal to /classes is taken by the test before, so one that
  // starts with it is longer, and "/classesX" fails the slash test.
  return path == kTrainee || path == kClasses ||
         (path.starts_with(kClasses) && path[kClasses.size()] == '/');
}

Response ClassApi::answer(const Request& request, const boost::asio::ip::address& visitor,
                          bool own) {
  // The body size is checked before anything else, so an oversized request gets 413 whatever its
  // address or method.
  if (request.body().size() > kLargestBody)
    return refused(http::status::payload_too_large, request, "送られた内容が大きすぎます。");
  const std::string_view target = view(request.target());
  const std::string_view path = target.substr(0, target.find('?'));
  const bool reads = request.method() == http::verb::get;
  // Only GET counts as reading; any other method is refused with 403 unless own is true.
  if (!reads && !own) return refused(http::status::forbidden, request, kOtherSite);
  try {
    if (path == kTrainee) return trainee(request);
    if (path == kClasses) return create(request, visitor);
    // Past the two exact addresses, the text after "/classes/" is split at its next slash:
    // "/classes/<id>/halls" gives that id and rest "/halls", and "/classes/<id>" an empty rest.
    std::string_view rest = path.substr(kClasses.size() + 1);
    const std::string_view id = rest.substr(0, rest.find('/'));
    rest.remove_prefix(id.size());
    return ofClass(request, id, rest, visitor);
  } catch (const StoreError&) {
    return refused(http::status::service_unavailable, request,
                   "記録のデータベースにつながりません。しばらくしてからもう一度お試しください。");
  }
}

Response ClassApi::create(const Request& request, const boost::asio::ip::address& visitor) {
  if (request.method() != http::verb::post) return wrongMethod(request, "POST");
  const auto name = nameIn(request.body());
  if (!name) return refused(http::status::bad_request, request, kBadBody);
  if (!acceptableText(*name, kClassNameCharacters))
    return refused(http::status::bad_request, request,
                   "クラスの名前は、空白だけでも見えない文字を含んでもいない、1〜40文字にしてく"
                   "ださい。");
  // Creations are counted per visitor address over a sliding window: timestamps older than
  // kCreationsCounted are dropped first, then the rest are compared with the server's limit.
  auto& made = made_[visitor];
  const auto now = std::chrono::steady_clock::now();
  while (!made.empty() && now - made.front() >= kCreationsCounted) made.pop_front();
  if (static_cast<int>(made.size()) >= server_.options().mostClassesPerAddress) {
    Response r =
        refused(http::status::too_many_requests, request,
                "このアドレスから今日作れるクラスの数を超えました。明日またお試しください。");
    // Retry-After is the whole seconds until the oldest counted creation leaves the window: with a
    // 60-second window and an oldest creation 45 seconds old, it is 15.
    r.set(http::field::retry_after, std::to_string(std::chrono::duration_cast<std::chrono::seconds>(
                                                       kCreationsCounted - (now - made.front()))
                                                       .count()));
    return r;
  }
  const std::string key = randomToken();
  const ResultsStore::Class c = server_.store().createClass(*name, key);
  // Recorded only after createClass returns, so a creation that throws StoreError is not counted
  // against the address.
  made.push_back(now);
  return json(
      http::status::created, request,
      nlohmann::json{
          {"id", c.id}, {"key", key}, {"address", classAddress(server_.origin(), c.id, key)}}
          .dump());
}

Response ClassApi::trainee(const Request& request) {
  if (request.method() != http::verb::get) return wrongMethod(request, "GET");
  const std::string code(view(request["X-Kobaru-Code"]));
  // A code that is not a token skips the store and gets the same 404 as an unknown one.
  const auto who = token(code) ? server_.store().traineeByCode(code) : std::nullopt;
  if (!who) return refused(http::status::not_found, request, "このコードの研修生はいません。");
  const auto& [c, entry] = *who;
  TraineePage page{entry.id,         entry.name,   c.name,
                   openHallOf(c.id), std::nullopt, progressOfTrainee(server_.store(), entry.id)};
  // A join address is given only while the class has an open hall.
  if (page.openHall) page.join = server_.joinAddress(*page.openHall);
  return json(http::status::ok, request, traineeProgressJson(page));
}

Response ClassApi::ofClass(const Request& request, std::string_view id, std::string_view rest,
                           const boost::asio::ip::address& visitor) {
  enum class Part { View, Trainees, Trainee, Halls, Csv };
  std::optional<Part> part;
  std::string_view trainee;
  const char* allowed = "GET";
  // Each sub-address takes one method: GET for the class itself and the CSV, POST for adding a
  // trainee or opening a hall, DELETE for removing a trainee.
  if (rest.empty()) {
    part = Part::View;
  } else if (rest == "/trainees") {
    part = Part::Trainees;
    allowed = "POST";
  } else if (rest.starts_with("/trainees/")) {
    part = Part::Trainee;
    // Skips the ten characters of "/trainees/", leaving the trainee's id.
    trainee = rest.substr(10);
    allowed = "DELETE";
  } else if (rest == "/halls") {
    part = Part::Halls;
    allowed = "POST";
  } else if (rest == "/progress.csv") {
    part = Part::Csv;
  }
  // An unknown sub-address and a malformed class id get the same 404, before the method or the key
  // is looked at.
  if (!part || !token(id))
    return refused(http::status::not_found, request, "そのクラスはありません。");
  if (request.method() != http::string_to_verb(allowed)) return wrongMethod(request, allowed);
  ResultsStore& store = server_.store();
  const std::string classId(id);
  // A class that is not and a key that is not its are one answer: neither tells the other.
  const std::string key(view(request["X-Kobaru-Key"]));
  const auto c = token(key) ? store.classFor(classId, key) : std::nullopt;
  if (!c)
    return refused(http::status::forbidden, request,
                   "このクラスの鍵ではありません。クラスのアドレスを確かめてください。");
  switch (*part) {
    case Part::View:
      return json(http::status::ok, request, classView(c->id, c->name, c->created));
    case Part::Trainees: {
      const auto name = nameIn(request.body());
      if (!name) return refused(http::status::bad_request, request, kBadBody);
      if (!acceptableName(*name))
        return refused(
            http::status::bad_request, request,
            "名前は、空白だけでも見えない文字を含んでもいない、1〜20文字にしてください。");
      const ResultsStore::RosterEntry e = store.addTrainee(classId, *name);
      // The new trainee is built into a one-member class page with empty progress and run through
      // the class view's serializer, so the answer has exactly the fields each trainee has in the
      // class view.
      const ClassPage page{
          classId, c->name, c->created, {memberOf(server_.origin(), classId, e, Progress{})}, {}};
      // The one trainee of the class's view.
      return json(http::status::created, request,
                  nlohmann::json::parse(classViewJson(page))["trainees"][0].dump());
    }
    case Part::Trainee:
      // A malformed id and one the store could not delete from this class both give 404.
      if (!token(trainee) || !store.deleteTrainee(classId, std::string(trainee)))
        return refused(http::status::not_found, request, "その研修生はこのクラスにいません。");
      return answered(http::status::no_content, request, "", "text/plain; charset=utf-8");
    case Part::Halls: {
      // The server either refuses, per address with 429 or server-wide with 503, or opens the
      // hall, whose trainer and join addresses are returned.
      const auto [opening, hall] =
          server_.openHallFor(visitor, Server::ClassOfHall{c->id, c->name});
      switch (opening) {
        case Opening::AddressHasMost:
          return refused(http::status::too_many_requests, request,
                         "このアドレスで開ける会場の数を超えました。会場を一つ終えてから開いてく"
                         "ださい。");
        case Opening::ServerHasMost:
          return refused(http::status::service_unavailable, request,
                         "サーバーはこれ以上の会場を開けません。しばらくしてからお試しください。");
        case Opening::Opened:
          break;
      }
      return json(http::status::created, request,
                  nlohmann::json{{"trainer", server_.trainerAddress(*hall)},
                                 {"join", server_.joinAddress(hall->id())}}
                      .dump());
    }
    case Part::Csv: {
      std::vector<TraineeOfClass> trainees;
      for (const auto& e : store.roster(classId))
        trainees.push_back({e.name, progressOfTrainee(store, e.id)});
      Response r = answered(http::status::ok, request,
                            // The byte order mark tells a spreadsheet it is UTF-8.
                            "\xEF\xBB\xBF" + classProgressCsv(trainees), "text/csv; charset=utf-8");
      // filename gives a plain fallback name; filename* carries the class's own name,
      // percent-encoded as UTF-8, for clients that read it.
      r.set(http::field::content_disposition,
            "attachment; filename=\"class.csv\"; filename*=UTF-8''" +
                percentEncoded(c->name + ".csv"));
      return r;
    }
  }
  // Each case of the switch returns, so this is reached only for a value outside Part.
  return refused(http::status::not_found, request, "そのクラスはありません。");
}

std::string ClassApi::classView(const std::string& id, const std::string& name,
                                const std::string& created) {
  ResultsStore& store = server_.store();
  ClassPage page{id, name, created, {}, {}};
  for (auto& e : store.roster(id)) {
    Progress figures = progressOfTrainee(store, e.id);
    // The class's page shows each hall's figures, not its lots.
    for (HallProgress& h : figures.halls) h.lots.clear();
    page.trainees.push_back(memberOf(server_.origin(), id, e, std::move(figures)));
  }
  for (auto& h : store.classHalls(id)) {
    // A hall counts as open unless it has ended, or the server no longer holds it and the store
    // ends it now; short-circuiting calls endHall only for unended halls the server reports
    // orphaned.
    const bool open = !h.ended && !(server_.orphaned(h.id) && store.endHall(h.id));
    page.halls.push_back({h.id, titleOf(h), h.opened, h.course, h.trainees, h.lots, open});
  }
  return classViewJson(page);
}

std::optional<std::string> ClassApi::openHallOf(const std::string& classId) {
  ResultsStore& store = server_.store();
  // A hall of this process's that it holds no more is said to have ended, and the next is asked.
  auto open = store.openHallOf(classId);
  while (open && server_.orphaned(*open) && store.endHall(*open)) open = store.openHallOf(classId);
  return open;
}

}  // namespace kobaru
