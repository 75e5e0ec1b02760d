// SPDX-License-Identifier: MIT
// The hall and its protocol's one definition agree both ways: every message the definition gives
// a page is one the hall takes, and every message it gives the hall is one the hall sends (each
// checked against it as the tests' pages read it).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "server/protocol.h"
#include "server/tokens.h"
#include "support/hall_server.h"
#include "support/inputs.h"
#include "support/test_courses.h"

namespace kobaru {
namespace {

using nlohmann::json;

// A value of the type, as the definition writes it.
json sample(const std::string& type) {
  const ProtocolDefinition& d = ProtocolDefinition::instance();
  if (type == "string") return "x";
  if (type == "number" || type == "integer") return 1;
  if (type == "boolean") return true;
  if (type.ends_with("[]")) return json::array();
  json object = json::object();
  if (d.json()["shapes"].contains(type))
    for (const json& f : d.json()["shapes"][type]["fields"])
      if (f.value("required", false)) object[f["name"].get<std::string>()] = sample(f["type"]);
  return object;
}

// The message of the entry with its required fields only.
json least(const json& entry) {
  json m = {{"type", entry["type"]}};
  for (const json& f : entry["fields"])
    if (f.value("required", false)) m[f["name"].get<std::string>()] = sample(f["type"]);
  // Nobody's number, so that the trainee who sends it next is still there.
  if (m["type"] == "remove") m["bidder"] = 99;
  return m;
}

TEST(HallDefinition, EveryMessageThePagesMaySendIsOneTheHallTakes) {
  TestSite site;
  TestHallServer server(site.path);
  auto t = trainerOf(server);
  auto a = traineeOf(server, "青木");
  json ending;
  for (const json& entry : ProtocolDefinition::instance().json()["toServer"]) {
    const json m = least(entry);
    // The end ends the hall: sent last.
    if (m["type"] == "end") {
      ending = m;
      continue;
    }
    for (TestPage* p : {t.get(), a.get()}) {
      p->messages.erase("error");
      p->send(m);
      p->settle();
      if (p->messages.count("error")) {
        EXPECT_NE(p->messages["error"]["code"], "badMessage") << m.dump();
      }
    }
  }
  ASSERT_FALSE(ending.is_null()) << "the definition has no end";
  t->send(ending);
  EXPECT_EQ(t->next("ended")["reason"], "trainer");
}

TEST(HallDefinition, EveryMessageTheDefinitionGivesAPageIsOneTheHallSends) {
  TestSite site;
  const auto data = site.path / "hall.sqlite";
  // A course of one lot, which the trainer runs by hand.
  TestCourses courses({{"one", R"({"name": "一台", "level": 1,
    "settings": {"speed": 0.05, "drill": "自由", "lots": 1}})"}});
  TestHallServer server(site.path, "", data,
                        [&courses](ServerOptions& o) { o.courses = courses.path; });
  auto t = openPage(server);
  t->send({{"type", "trainer"}, {"key", server.key}});
  const std::string view = t->next("welcome")["view"];
  auto a = traineeOf(server, "青木");
  auto b = traineeOf(server, "馬場");
  auto s = openPage(server);
  s->send({{"type", "screen"}, {"key", view}});
  s->next("welcome");
  t->send({{"type", "upload"}, {"text", "{"}});
  t->next("uploaded");
  t->send({{"type", "start"}, {"byHand", true}});
  t->next("hall");
  a->send({{"type", "chart"}, {"width", 300}, {"height", 120}});
  a->next("chart");
  t->send({{"type", "csv"}});
  t->next("csv");
  t->send({{"type", "chart"}, {"width", 300}, {"height", 120}});
  EXPECT_EQ(t->next("error")["code"], "notAllowed");
  // A press made two seconds before it reaches the hall.
  a->send({{"type", "ping"}, {"t", 0}});
  const double now = a->next("pong")["now"];
  a->send({{"type", "input"}, {"input", inputJson(down("Command12", 1))}, {"at", now - 2000}});
  a->next("stale");
  a->input(up("Command12", true, 1));
  // The results cannot be kept: another program holds the file's write lock past the wait.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(data.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // A lot of orders, which ends with a line of whether it went to the highest limit.
  t->send({{"type", "drill"}, {"drill", "注文"}});
  playLot(*t, *a, *b);
  t->next("storage");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  t->next("final");
  s->next("roomDebrief");
  s->next("right");
  t->send({{"type", "end"}});
  t->next("ended");
  a->next("ended");
  // A class's hall, where a trainee takes a personal code.
  namespace http = boost::beast::http;
  const json made = json::parse(
      httpAnswer(server.port, http::verb::post, "/classes", {}, R"({"name": "一組"})").body());
  const json opened = json::parse(httpAnswer(server.port, http::verb::post,
                                             "/classes/" + made["id"].get<std::string>() + "/halls",
                                             {{"X-Kobaru-Key", made["key"].get<std::string>()}})
                                      .body());
  const std::string join = opened["join"];
  TestPage c(server.port, join.substr(join.find("hall=") + 5));
  c.send({{"type", "join"}, {"name", "森"}});
  c.next("welcome");
  c.send({{"type", "takeCode"}});
  c.next("code");

  std::set<std::string> all;
  for (const json& entry : ProtocolDefinition::instance().json()["toPage"])
    all.insert(entry.value("name", entry["type"].get<std::string>()));
  std::set<std::string> missing;
  const std::set<std::string> seen = ProtocolDefinition::instance().seen();
  std::set_difference(all.begin(), all.end(), seen.begin(), seen.end(),
                      std::inserter(missing, missing.end()));
  EXPECT_TRUE(missing.empty()) << "never sent: " << json(missing).dump();
}

TEST(HallDefinition, TheHallsIdsKeysAndNamesAreOfTheDefinitionsForm) {
  const std::regex form{std::string(kHallIdForm)};
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(std::regex_match(randomToken(), form));
  EXPECT_TRUE(std::regex_match("a-" + randomToken(), form));
  EXPECT_TRUE(std::regex_match(randomToken(), std::regex{std::string(kTrainerKeyForm)}));
  for (const char* bad : {"", "0123", "A-0123456789abcdef0123456789abcdef",
                          "0123456789ABCDEF0123456789abcdef", "../0123456789abcdef0123456789abcd"})
    EXPECT_FALSE(std::regex_match(bad, form)) << bad;
  EXPECT_TRUE(acceptableName(std::string(kNameCharacters, 'x')));
  EXPECT_FALSE(acceptableName(std::string(kNameCharacters + 1, 'x')));
}

}  // namespace
}  // namespace kobaru
