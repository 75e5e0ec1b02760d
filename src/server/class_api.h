// SPDX-License-Identifier: MIT
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kobaru {

class Server;

// The classes over HTTP, JSON both ways: a class made (POST /classes), read with its key
// (GET /classes/ID, the key in X-Kobaru-Key), its roster (POST /classes/ID/trainees, DELETE
// /classes/ID/trainees/TID), a hall opened for it (POST /classes/ID/halls), its progress as CSV
// (GET /classes/ID/progress.csv); and a trainee's own progress by their code (GET /trainee, the
// code in X-Kobaru-Code). Keys and codes travel in headers, never in an address a log keeps.
// Every refusal is a status and a line of Japanese text; nothing is cached.
class ClassApi {
 public:
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Response = boost::beast::http::response<boost::beast::http::string_body>;
  // A request's body is a name or nothing: larger is refused.
  static constexpr std::size_t kLargestBody = 1024;
  static constexpr auto kCreationsCounted = std::chrono::hours(24);

  explicit ClassApi(Server& server) : server_(server) {}
  static bool handles(std::string_view path);
  // `own`: the request comes from a page of this site (or from no browser).
  Response answer(const Request& request, const boost::asio::ip::address& visitor, bool own);

 private:
  Response create(const Request& request, const boost::asio::ip::address& visitor);
  Response trainee(const Request& request);
  Response ofClass(const Request& request, std::string_view id, std::string_view rest,
                   const boost::asio::ip::address& visitor);
  std::string classView(const std::string& id, const std::string& name, const std::string& created);
  // The class's hall open now, if any.
  std::optional<std::string> openHallOf(const std::string& classId);

  Server& server_;
  // The classes each address made within kCreationsCounted, when.
  std::map<boost::asio::ip::address, std::deque<std::chrono::steady_clock::time_point>> made_;
};

}  // namespace kobaru
