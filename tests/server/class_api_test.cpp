// SPDX-License-Identifier: MIT
// The classes over HTTP, against a server on a loopback port: a class made, read with its key,
// its roster, a hall of it where a trainee plays with their code, its progress and CSV, deletion;
// and every request it cannot take refused with a status and why.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <regex>

#include "support/hall_process.h"
#include "support/hall_server.h"

namespace kobaru {
namespace {

namespace http = boost::beast::http;
using nlohmann::json;

// Each test gets a fresh site and a server on a loopback port; the server allows only 3 classes
// per address, so the rate-limit case can reach the limit.
class ClassApiTest : public testing::Test {
 protected:
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(server.port); }
  // The class key header is added only when a key is given, and every answer, whatever its status,
  // must carry Cache-Control: no-store.
  http::response<http::string_body> ask(http::verb method, const std::string& target,
                                        const std::string& body = "", const std::string& key = "") {
    auto r = key.empty() ? httpAnswer(server.port, method, target, {}, body)
                         : httpAnswer(server.port, method, target, {{"X-Kobaru-Key", key}}, body);
    EXPECT_EQ(r[http::field::cache_control], "no-store") << target;
    return r;
  }
  // The answer's JSON, checked against the protocol's shape.
  static json shaped(const http::response<http::string_body>& r, const char* shape) {
    const json m = json::parse(r.body());
    // shapeFault gives an empty string when the message fits the named protocol shape; on a
    // mismatch the body is reported, but the parsed JSON is still returned so later checks run.
    EXPECT_EQ(ProtocolDefinition::instance().shapeFault(shape, m), "") << r.body();
    return m;
  }
  json made(const std::string& name) {
    // Posts with no key and no Origin header and expects 201 Created; each call counts toward the
    // per-address limit.
    const auto r = ask(http::verb::post, "/classes", json{{"name", name}}.dump());
    EXPECT_EQ(r.result(), http::status::created) << r.body();
    return shaped(r, "ClassCreated");
  }

  TestSite site;
  TestHallServer server{site.path, "", "", [](ServerOptions& o) { o.mostClassesPerAddress = 3; }};
};

TEST_F(ClassApiTest, AClassKeepsItsRosterItsHallsAndItsTraineesProgress) {
  // The name has blanks on both sides; the view below expects them trimmed away.
  const json c = made("\xE3\x80\x80 一組 ");
  const std::string id = c["id"], key = c["key"];
  // The id and the key are both 32 lowercase hex digits and differ; the class page carries the id
  // in its query and the key after '#'.
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
  EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{32}")));
  EXPECT_NE(id, key);
  EXPECT_EQ(c["address"], origin() + "/class.html?class=" + id + "#" + key);
  const std::string at = "/classes/" + id;
  json view = shaped(ask(http::verb::get, at, "", key), "ClassView");
  EXPECT_EQ(view["name"], "一組") << "trimmed";
  EXPECT_TRUE(view["trainees"].empty());

  // Adding to the roster needs the class key and returns the trainee's code, which the join and
  // progress addresses carry after '#'.
  const auto added = ask(http::verb::post, at + "/trainees", R"({"name": "青木"})", key);
  ASSERT_EQ(added.result(), http::status::created) << added.body();
  const json aoki = shaped(added, "ClassTrainee");
  const std::string code = aoki["code"];
  EXPECT_EQ(aoki["join"], origin() + "/join.html?class=" + id + "#" + code);
  EXPECT_EQ(aoki["progress"], origin() + "/progress.html#" + code);

  // A hall of the class, where 青木 plays with their code and 馬場 by name.
  const auto opened = ask(http::verb::post, at + "/halls", "", key);
  ASSERT_EQ(opened.result(), http::status::created) << opened.body();
  const json hall = shaped(opened, "HallOpened");
  std::smatch m;
  const std::string trainer = hall["trainer"];
  // The trainer address holds the hall id in its query and the hall key in its fragment; the regex
  // splits them.
  ASSERT_TRUE(std::regex_match(trainer, m, std::regex(".*\\?hall=([^#]+)#(.+)")));
  const std::string hallId = m[1], hallKey = m[2];
  EXPECT_EQ(hall["join"], origin() + "/join.html?hall=" + hallId);
  // Three pages join: the trainer with the hall key, the rostered trainee with the code, which the
  // hall answers with the roster name, and a second player by a typed name only.
  TestPage t(server.port, hallId);
  t.send({{"type", "trainer"}, {"key", hallKey}});
  EXPECT_EQ(t.next("welcome")["className"], "一組");
  TestPage a(server.port, hallId);
  a.send({{"type", "join"}, {"code", code}});
  EXPECT_EQ(a.next("welcome")["name"], "青木");
  TestPage b(server.port, hallId);
  b.send({{"type", "join"}, {"name", "馬場"}});
  b.next("welcome");
  playLot(t, a, b);
  t.settle();

  // Progress is read with the code header alone, no class key; after one lot it shows the one hall
  // as open, one lot in it and one lot seen.
  json progress =
      shaped(httpAnswer(server.port, http::verb::get, "/trainee", {{"X-Kobaru-Code", code}}),
             "TraineeProgress");
  EXPECT_EQ(progress["name"], "青木");
  EXPECT_EQ(progress["className"], "一組");
  EXPECT_EQ(progress["openHall"], hallId);
  EXPECT_EQ(progress["join"], hall["join"]);
  ASSERT_EQ(progress["halls"].size(), 1u);
  EXPECT_EQ(progress["halls"][0]["lots"].size(), 1u);
  EXPECT_EQ(progress["total"]["seen"], 1);

  // The class view lists the hall as open and has the rostered trainee entered in it, with an
  // empty lots list there.
  view = shaped(ask(http::verb::get, at, "", key), "ClassView");
  ASSERT_EQ(view["halls"].size(), 1u);
  EXPECT_EQ(view["halls"][0]["hall"], hallId);
  EXPECT_EQ(view["halls"][0]["open"], true);
  ASSERT_EQ(view["trainees"].size(), 1u);
  ASSERT_EQ(view["trainees"][0]["halls"].size(), 1u);
  EXPECT_TRUE(view["trainees"][0]["halls"][0]["lots"].empty());

  // The CSV starts with a UTF-8 byte order mark and names its file in the UTF-8'' form; only
  // rostered trainees appear, so the player who joined by name alone is absent.
  const auto csv = ask(http::verb::get, at + "/progress.csv", "", key);
  ASSERT_EQ(csv.result(), http::status::ok);
  EXPECT_EQ(csv[http::field::content_type], "text/csv; charset=utf-8");
  EXPECT_TRUE(csv.body().starts_with("\xEF\xBB\xBF"));
  EXPECT_NE(csv.body().find("青木"), std::string::npos);
  EXPECT_EQ(csv.body().find("馬場"), std::string::npos) << "no code, no history";
  EXPECT_NE(std::string(csv[http::field::content_disposition]).find("UTF-8''"), std::string::npos);

  // Ended, the hall is no longer the class's open one.
  t.send({{"type", "end"}});
  // Ending the hall from the trainer page clears openHall in the trainee's progress and marks the
  // hall closed in the class view.
  t.next("ended");
  progress = json::parse(
      httpAnswer(server.port, http::verb::get, "/trainee", {{"X-Kobaru-Code", code}}).body());
  EXPECT_TRUE(progress["openHall"].is_null());
  EXPECT_EQ(shaped(ask(http::verb::get, at, "", key), "ClassView")["halls"][0]["open"], false);

  // Deleted, nothing of 青木 is left.
  const std::string trainee = aoki["id"];
  // Deleting a trainee answers 204 once and 404 after; then the code finds nothing, and the roster
  // and the CSV lose the name.
  EXPECT_EQ(ask(http::verb::delete_, at + "/trainees/" + trainee, "", key).result(),
            http::status::no_content);
  EXPECT_EQ(ask(http::verb::delete_, at + "/trainees/" + trainee, "", key).result(),
            http::status::not_found);
  EXPECT_EQ(
      httpAnswer(server.port, http::verb::get, "/trainee", {{"X-Kobaru-Code", code}}).result(),
      http::status::not_found);
  EXPECT_TRUE(shaped(ask(http::verb::get, at, "", key), "ClassView")["trainees"].empty());
  EXPECT_EQ(ask(http::verb::get, at + "/progress.csv", "", key).body().find("青木"),
            std::string::npos);
}

TEST_F(ClassApiTest, EveryRequestTheClassesCannotTakeIsRefusedWithWhy) {
  const json c = made("一組");
  const std::string at = "/classes/" + c["id"].get<std::string>();
  const std::string key = c["key"];
  const std::string otherKey = made("二組")["key"];
  // A well-formed 32-digit id that names no class is refused 403, like a wrong key, while an id of
  // the wrong form such as "abc" gets 404.
  const std::string nobody = "0123456789abcdef0123456789abcdef";
  struct Case {
    const char* what;
    http::verb method;
    std::string target, body, key;
    http::status status;
  };
  // A 2,000-character name makes the body exceed a KiB, so it is refused 413 rather than 400 for
  // its length; 40,000 bytes exceed what any request may be.
  const Case cases[] = {
      {"a body that is no JSON", http::verb::post, "/classes", "{", "", http::status::bad_request},
      {"a name that is no string", http::verb::post, "/classes", R"({"name": 5})", "",
       http::status::bad_request},
      {"no name", http::verb::post, "/classes", R"({})", "", http::status::bad_request},
      {"blanks alone", http::verb::post, "/classes", R"({"name": " \u3000 "})", "",
       http::status::bad_request},
      {"41 characters", http::verb::post, "/classes", json{{"name", std::string(41, 'x')}}.dump(),
       "", http::status::bad_request},
      {"a control character", http::verb::post, "/classes", R"({"name": "a\u0007b"})", "",
       http::status::bad_request},
      {"a body over a KiB", http::verb::post, "/classes",
       json{{"name", std::string(2000, 'x')}}.dump(), "", http::status::payload_too_large},
      {"a body over what any request may be", http::verb::post, "/classes",
       std::string(40'000, 'x'), "", http::status::payload_too_large},
      {"reading the list of classes", http::verb::get, "/classes", "", "",
       http::status::method_not_allowed},
      {"no class's form", http::verb::get, "/classes/abc", "", key, http::status::not_found},
      {"nothing of a class there", http::verb::get, at + "/lots", "", key, http::status::not_found},
      {"no key", http::verb::get, at, "", "", http::status::forbidden},
      {"another class's key", http::verb::get, at, "", otherKey, http::status::forbidden},
      {"a class that is not", http::verb::get, "/classes/" + nobody, "", key,
       http::status::forbidden},
      {"deleting the class", http::verb::delete_, at, "", key, http::status::method_not_allowed},
      {"a trainee's name of 21 characters", http::verb::post, at + "/trainees",
       json{{"name", std::string(21, 'x')}}.dump(), key, http::status::bad_request},
      {"a roster added to without the key", http::verb::post, at + "/trainees", R"({"name": "森"})",
       otherKey, http::status::forbidden},
      {"reading the roster's list", http::verb::get, at + "/trainees", "", key,
       http::status::method_not_allowed},
      {"no such trainee", http::verb::delete_, at + "/trainees/" + nobody, "", key,
       http::status::not_found},
      {"no trainee's form", http::verb::delete_, at + "/trainees/x", "", key,
       http::status::not_found},
      {"a hall read rather than opened", http::verb::get, at + "/halls", "", key,
       http::status::method_not_allowed},
      {"a hall opened with another key", http::verb::post, at + "/halls", "", otherKey,
       http::status::forbidden},
      {"the CSV written to", http::verb::post, at + "/progress.csv", "", key,
       http::status::method_not_allowed},
      {"no code", http::verb::get, "/trainee", "", "", http::status::not_found},
      {"the progress written to", http::verb::post, "/trainee", "", "",
       http::status::method_not_allowed},
  };
  for (const Case& k : cases) {
    // Sent without ask, so no Cache-Control check applies; each refusal must be plain UTF-8 text
    // saying why, and a 405 must name the allowed methods.
    const auto r = k.key.empty() ? httpAnswer(server.port, k.method, k.target, {}, k.body)
                                 : httpAnswer(server.port, k.method, k.target,
                                              {{"X-Kobaru-Key", k.key}}, k.body);
    EXPECT_EQ(r.result(), k.status) << k.what << ": " << r.body();
    EXPECT_EQ(r[http::field::content_type], "text/plain; charset=utf-8") << k.what;
    EXPECT_FALSE(r.body().empty()) << k.what;
    if (r.result() == http::status::method_not_allowed) {
      EXPECT_FALSE(r[http::field::allow].empty()) << k.what;
    }
  }
  // An unknown code, a code of the wrong form and the class key used as a code are all answered
  // 404.
  for (const std::string& code : {nobody, std::string("x"), key}) {
    const auto r = httpAnswer(server.port, http::verb::get, "/trainee", {{"X-Kobaru-Code", code}});
    EXPECT_EQ(r.result(), http::status::not_found) << code;
  }
  // A page of another site may not make a class, nor change one.
  const auto foreign = httpAnswer(server.port, http::verb::post, "/classes",
                                  {{"Origin", "http://elsewhere.example"}}, R"({"name": "三組"})");
  EXPECT_EQ(foreign.result(), http::status::forbidden);
  // An address makes so many classes a day (3 here; two made above).
  made("三組");
  // The fourth class from this address gets 429 with a Retry-After header.
  const auto fourth = ask(http::verb::post, "/classes", R"({"name": "四組"})");
  EXPECT_EQ(fourth.result(), http::status::too_many_requests);
  EXPECT_FALSE(fourth[http::field::retry_after].empty());
}

TEST_F(ClassApiTest, ADatabaseThatCannotBeWrittenIsSaidSo) {
  // Another program holds the file's write lock past the store's wait for it.
  sqlite3* other = nullptr;
  // Opens hall.sqlite under the site path in a second connection.
  ASSERT_EQ(sqlite3_open((site.path / "hall.sqlite").c_str(), &other), SQLITE_OK);
  // BEGIN EXCLUSIVE holds the write lock, so the server's insert waits, gives up and answers 503.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto r = ask(http::verb::post, "/classes", R"({"name": "一組"})");
  EXPECT_EQ(r.result(), http::status::service_unavailable) << r.body();
  // Once the lock is released, making the same class succeeds, so the refused request left nothing
  // behind that blocks it.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  made("一組");
}

TEST(ClassApiKilled, AHallOfAServerKilledOutrightIsNoLongerTheClasssOpenOneOnceItRunsAgain) {
  TestSite site;
  const auto data = site.path / "classes.sqlite";
  json c, trainee;
  {
    // The server runs as its own process, with classes.sqlite in the site folder as its class
    // store; killNow stops it with no shutdown, so the file still records the hall as open.
    ServerProcess killed(KOBARU_HALL, site.path, data);
    const auto post = [&](const std::string& target, const std::string& body,
                          const std::string& key) {
      return json::parse(
          httpAnswer(killed.port, http::verb::post, target, {{"X-Kobaru-Key", key}}, body).body());
    };
    c = json::parse(
        httpAnswer(killed.port, http::verb::post, "/classes", {}, R"({"name": "一組"})").body());
    const std::string at = "/classes/" + c["id"].get<std::string>();
    // These posts parse the body without checking the status; a failure shows up in the checks
    // after the restart.
    trainee = post(at + "/trainees", R"({"name": "青木"})", c["key"]);
    post(at + "/halls", "", c["key"]);
    killed.killNow();
  }
  // A new server over the same site and data file has to find that hall and treat it as closed:
  // openHall is null and the class view shows it not open.
  TestHallServer again(site.path, "", data.string());
  const auto progress = httpAnswer(again.port, http::verb::get, "/trainee",
                                   {{"X-Kobaru-Code", trainee["code"].get<std::string>()}});
  ASSERT_EQ(progress.result(), http::status::ok) << progress.body();
  EXPECT_TRUE(json::parse(progress.body())["openHall"].is_null()) << progress.body();
  const json view =
      json::parse(httpAnswer(again.port, http::verb::get, "/classes/" + c["id"].get<std::string>(),
                             {{"X-Kobaru-Key", c["key"].get<std::string>()}})
                      .body());
  ASSERT_EQ(view["halls"].size(), 1u);
  EXPECT_EQ(view["halls"][0]["open"], false);
}

}  // namespace
}  // namespace kobaru
