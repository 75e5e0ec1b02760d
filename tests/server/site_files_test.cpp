// SPDX-License-Identifier: MIT
// The site's files as the hall's server gives them to a browser that keeps copies: asked again,
// a copy that is still the file is answered without it (304), until the file changes; and to a
// browser that takes gzip, the copy the site's build compressed.
#include <gtest/gtest.h>

#include <boost/beast/http.hpp>
#include <fstream>

#include "server/static_files.h"
#include "support/hall_server.h"

namespace kobaru {
namespace {

namespace http = boost::beast::http;

TEST(SiteFiles, IfNoneMatchNamesATagAsBrowsersWriteIt) {
  const std::string tag = "\"1f-2a\"";
  struct Case {
    const char* field;
    bool names;
  };
  const Case cases[] = {
      {"\"1f-2a\"", true},
      {"W/\"1f-2a\"", true},  // a weak comparison: the browser's weak tag names the file too
      {"\"00\", \"1f-2a\"", true},
      {"\"00\",W/\"1f-2a\"  ,\"11\"", true},
      {"*", true},
      {"", false},
      {"\"1f-2b\"", false},
      {"\"1f-2a", false},               // unclosed
      {"1f-2a", false},                 // unquoted
      {"\"00\", x, \"1f-2a\"", false},  // what is no tag ends the list
      {"\"1F-2A\"", false},             // the opaque part is compared byte for byte
      {"W/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(namesTag(c.field, tag), c.names) << c.field;
  EXPECT_FALSE(namesTag("*", "")) << "a file without a tag has no copy to keep";
}

TEST(SiteFiles, ACopyTheBrowserKeepsIsAnsweredWithoutTheFileUntilTheFileChanges) {
  TestSite site;
  TestHallServer server{site.path};
  const auto first = httpAnswer(server.port, http::verb::get, "/join.html");
  ASSERT_EQ(first.result(), http::status::ok);
  const std::string tag(first[http::field::etag]);
  ASSERT_FALSE(tag.empty());
  EXPECT_EQ(first[http::field::cache_control], "no-cache");
  EXPECT_EQ(tag, entityTag(site.path / "join.html"));

  // The same file asked again with its tag, alone or among others, by GET or HEAD: no body.
  for (const http::verb method : {http::verb::get, http::verb::head}) {
    for (const std::string& field : {tag, "\"0-0\", W/" + tag}) {
      const auto again =
          httpAnswer(server.port, method, "/join.html?hall=x", {{"If-None-Match", field}});
      EXPECT_EQ(again.result(), http::status::not_modified) << field;
      EXPECT_TRUE(again.body().empty());
      EXPECT_EQ(again[http::field::etag], tag);
      EXPECT_EQ(again[http::field::cache_control], "no-cache");
    }
  }
  // Another file's tag, or one of no file: the whole file.
  const auto other =
      httpAnswer(server.port, http::verb::get, "/trainer.html", {{"If-None-Match", tag}});
  EXPECT_EQ(other.result(), http::status::ok);
  EXPECT_NE(other[http::field::etag], tag);
  const auto wrong =
      httpAnswer(server.port, http::verb::get, "/join.html", {{"If-None-Match", "\"0-0\""}});
  EXPECT_EQ(wrong.result(), http::status::ok);
  EXPECT_EQ(wrong.body(), first.body());

  // A rebuilt site: the old copy's tag no longer names the file, which comes whole.
  std::ofstream(site.path / "join.html") << "<!DOCTYPE html><title>rebuilt</title>\n";
  const auto rebuilt =
      httpAnswer(server.port, http::verb::get, "/join.html", {{"If-None-Match", tag}});
  EXPECT_EQ(rebuilt.result(), http::status::ok);
  EXPECT_EQ(rebuilt.body(), "<!DOCTYPE html><title>rebuilt</title>\n");
  EXPECT_NE(rebuilt[http::field::etag], tag);

  // What is no file of the site stays not found, whatever the browser keeps.
  const auto missing =
      httpAnswer(server.port, http::verb::get, "/nothing.html", {{"If-None-Match", "*"}});
  EXPECT_EQ(missing.result(), http::status::not_found);
}

TEST(SiteFiles, AcceptEncodingTakesGzipAsBrowsersWriteIt) {
  struct Case {
    const char* field;
    bool takes;
  };
  const Case cases[] = {
      {"gzip, deflate, br, zstd", true},
      {"br,GZip", true},
      {" gzip ; q=0.5", true},
      {"gzip;q=1.0, br;q=0", true},
      {"gzip;level=9", true},
      {"gzip;q=x", true},  // a weight that is none refuses nothing
      {"", false},
      {"br, deflate", false},
      {"gzip;q=0", false},
      {"deflate, gzip; q=0.000", false},
      {"gzipped, x-gzip", false},
  };
  for (const Case& c : cases) EXPECT_EQ(takesGzip(c.field), c.takes) << c.field;
}

TEST(SiteFiles, ABrowserThatTakesGzipGetsTheBuildsCompressedCopyWhileItIsAsNewAsTheFile) {
  TestSite site;
  TestHallServer server{site.path};
  const std::string plain = "<!DOCTYPE html><title>join.html</title>\n";
  const std::filesystem::path copy = site.path / "join.html.gz";
  std::ofstream(copy, std::ios::binary) << "compressed";
  const auto gzip = [&](const std::string& accepts, const std::string& kept = "") {
    if (kept.empty())
      return httpAnswer(server.port, http::verb::get, "/join.html", {{"Accept-Encoding", accepts}});
    return httpAnswer(server.port, http::verb::get, "/join.html",
                      {{"Accept-Encoding", accepts}, {"If-None-Match", kept}});
  };

  const auto compressed = gzip("gzip, deflate, br");
  EXPECT_EQ(compressed.result(), http::status::ok);
  EXPECT_EQ(compressed.body(), "compressed");
  EXPECT_EQ(compressed[http::field::content_encoding], "gzip");
  EXPECT_EQ(compressed[http::field::content_type], "text/html; charset=utf-8");
  EXPECT_EQ(compressed[http::field::vary], "Accept-Encoding");
  EXPECT_EQ(compressed[http::field::etag], entityTag(copy));
  // Each copy is its own version to a browser's cache.
  EXPECT_EQ(gzip("gzip", entityTag(copy)).result(), http::status::not_modified);
  EXPECT_EQ(gzip("br", entityTag(copy)).result(), http::status::ok);

  const auto refused = gzip("gzip;q=0");
  EXPECT_EQ(refused.body(), plain);
  EXPECT_EQ(refused[http::field::content_encoding], "");
  EXPECT_EQ(refused[http::field::vary], "Accept-Encoding");
  EXPECT_EQ(refused[http::field::etag], entityTag(site.path / "join.html"));

  // A file changed after the build compressed it goes as it is now; a file without a copy, too.
  std::filesystem::last_write_time(
      copy, std::filesystem::last_write_time(site.path / "join.html") - std::chrono::seconds(10));
  EXPECT_EQ(gzip("gzip").body(), plain);
  const auto uncompressed =
      httpAnswer(server.port, http::verb::get, "/trainer.html", {{"Accept-Encoding", "gzip"}});
  EXPECT_EQ(uncompressed[http::field::content_encoding], "");
  EXPECT_EQ(uncompressed[http::field::vary], "");
}

}  // namespace
}  // namespace kobaru
