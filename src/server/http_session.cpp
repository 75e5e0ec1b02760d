// SPDX-License-Identifier: MIT
#include "server/http_session.h"

#include <algorithm>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/class_api.h"
#include "server/server.h"
#include "server/socket_session.h"
#include "server/static_files.h"

namespace kobaru {

namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Each request's read, headers and body together, must finish within this time, or the stream's
// expiry ends it with an error.
constexpr auto kRequestTime = std::chrono::seconds(30);
constexpr std::string_view kSocketPath = "/ws";
constexpr std::string_view kHallsPath = "/halls";

// The value of `name` in the target's query, as written (the hall's id has no escapes).
std::string queryValue(std::string_view target, std::string_view name) {
  // For example, target "/ws?hall=ab12&x=1" and name "hall" give "ab12". A pair "hallx=1" fails
  // the '=' check, and a bare "hall" with no '=' fails the size check.
  const auto query = target.find('?');
  if (query == std::string_view::npos) return {};
  std::string_view rest = target.substr(query + 1);
  while (!rest.empty()) {
    const std::string_view pair = rest.substr(0, rest.find('&'));
    if (pair.size() > name.size() && pair.substr(0, name.size()) == name &&
        pair[name.size()] == '=')
      return std::string(pair.substr(name.size() + 1));
    // Steps past the pair and its '&'. The min keeps the last pair, which has no '&' after it,
    // from removing more than is left.
    rest.remove_prefix(std::min(rest.size(), pair.size() + 1));
  }
  // With no query, or no pair with the name, the result is empty, and the caller passes it on as
  // the hall's id.
  return {};
}

// A page of another site may not open a hall's WebSocket in the browser of one who visits it:
// the page's origin must be this server as the browser reached it (its Host). A client that is
// no browser sends no Origin.
bool ownOrigin(std::string_view origin, std::string_view host) {
  if (origin.empty()) return true;
  // Only http and https origins are compared with the Host; any other origin falls through to
  // false.
  for (std::string_view scheme : {"http://", "https://"}) {
    if (origin.substr(0, scheme.size()) != scheme) continue;
    const std::string_view rest = origin.substr(scheme.size());
    return rest.size() == host.size() &&
           std::equal(rest.begin(), rest.end(), host.begin(), [](char a, char b) {
             // Each char is cast to unsigned char first, because std::tolower's behavior is
             // undefined for negative values other than EOF.
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  }
  return false;
}

// Reads Beast's view as a std::string_view without copying, so it is valid only while the request
// it points into lives.
std::string_view view(boost::beast::string_view s) {
  return {s.data(), s.size()};
}

http::response<http::string_body> plainAnswer(http::status status, unsigned version, bool keepAlive,
                                              std::string_view text) {
  http::response<http::string_body> r{status, version};
  r.set(http::field::content_type, "text/plain; charset=utf-8");
  r.keep_alive(keepAlive);
  r.body() = std::string(text);
  r.prepare_payload();
  return r;
}

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket&& socket, Server& server)
    : stream_(std::move(socket)), server_(server) {}

void HttpSession::read() {
  // Each request gets a fresh parser, because a Beast parser reads one message; its limits must be
  // set before the read begins.
  parser_.emplace();
  parser_->body_limit(kLargestRequest);
  parser_->header_limit(kLargestRequest);
  stream_.expires_after(kRequestTime);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                     // The 413 answer is sent as HTTP/1.1 without keep-alive, so write() shuts the
                     // connection after it instead of reading a body left half read.
                     if (error == http::error::body_limit) {
                       // Said so, and the connection closed: the rest of the body is unread.
                       return self->write(plainAnswer(http::status::payload_too_large, 11, false,
                                                      "送られた内容が大きすぎます。\n"));
                     }
                     // Any other error, such as the expiry or the peer closing, gets no answer.
                     // Only the sending side is shut, and the session ends once this handler drops
                     // the last reference to it.
                     if (error) {
                       beast::error_code ignored;
                       self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send,
                                                       ignored);
                       return;
                     }
                     self->answer();
                   });
}

void HttpSession::answer() {
  // Moves the request out of the parser; read() makes a new parser before the next request.
  http::request<http::string_body> request = parser_->release();
  const std::string_view target = view(request.target());
  // The path is the target up to '?', or the whole target when there is no query.
  const std::string_view path = target.substr(0, target.find('?'));
  const unsigned version = request.version();
  const bool keepAlive = request.keep_alive();
  // The pass is taken once per connection, at its first request, and kept for every later
  // keep-alive request on it. When the visitors refuse it, the answer is 429 with Retry-After and
  // the connection closes.
  if (!pass_) {
    beast::error_code error;
    // The error from remote_endpoint is set aside; the address is whatever the call returns.
    const auto peer = stream_.socket().remote_endpoint(error).address();
    visitor_ = visitorOf(peer, view(request["X-Forwarded-For"]), server_.options().proxy);
    pass_ = server_.visitors().enter(visitor_);
    if (!pass_) {
      auto r = plainAnswer(http::status::too_many_requests, version, false,
                           "Too many connections from one address: close some and try again.\n");
      r.set(http::field::retry_after, "10");
      return write(std::move(r));
    }
  }
  // Worked out once and used by the socket, the class API and the hall-opening paths.
  const bool own = ownOrigin(view(request[http::field::origin]), view(request[http::field::host]));
  if (path == kSocketPath) {
    if (!own)
      return write(plainAnswer(http::status::forbidden, version, false,
                               "A page of another site may not join this hall.\n"));
    // Only a WebSocket upgrade looks up a hall; a plain request gets an empty pointer, and so does
    // an unknown id, and both answer 404.
    auto room = beast::websocket::is_upgrade(request) ? server_.room(queryValue(target, "hall"))
                                                      : std::weak_ptr<Room>();
    if (room.expired())
      return write(plainAnswer(http::status::not_found, version, false, "No such hall.\n"));
    // The stream and the pass move to the socket session. This session returns without writing, so
    // it never reads from the stream again.
    std::make_shared<SocketSession>(std::move(stream_), std::move(room), std::move(pass_),
                                    server_.outboxes(), server_.options().lostAfter)
        ->run(std::move(request));
    return;
  }
  // The class API gets `own` and decides for itself what a cross-site request may do.
  if (ClassApi::handles(path)) return write(server_.classes().answer(request, visitor_, own));
  if (path == kHallsPath) {
    if (request.method() != http::verb::post) {
      auto r = plainAnswer(http::status::method_not_allowed, version, keepAlive, "POST.\n");
      r.set(http::field::allow, "POST");
      return write(std::move(r));
    }
    if (!own)
      return write(plainAnswer(http::status::forbidden, version, false,
                               "A page of another site may not open a hall here.\n"));
    // Only a POST from this server's own origin reaches openHall.
    return openHall(version);
  }
  // Every other path is served as a static file, and only to GET or HEAD.
  if (request.method() != http::verb::get && request.method() != http::verb::head) {
    auto r = plainAnswer(http::status::method_not_allowed, version, keepAlive, "GET or HEAD.\n");
    r.set(http::field::allow, "GET, HEAD");
    return write(std::move(r));
  }
  const auto file = siteFile(server_.site(), target);
  // The build's compressed copy, to a browser that takes it: a phone's first visit is a third.
  const auto compressed = file ? gzipCopyOf(*file) : std::nullopt;
  const bool gzip = compressed && takesGzip(view(request[http::field::accept_encoding]));
  // The path opened is the gzip copy when it will be sent, otherwise the file itself. The empty
  // path when there is no file is never opened.
  const std::filesystem::path sent = gzip ? *compressed : file.value_or("");
  http::file_body::value_type body;
  beast::error_code error;
  if (file) body.open(sent.c_str(), beast::file_mode::scan, error);
  // A missing file and one that fails to open both answer 404, keeping the connection open if
  // asked.
  if (!file || error)
    return write(plainAnswer(http::status::not_found, version, keepAlive, "Not found.\n"));
  const auto size = body.size();
  // The media type comes from the uncompressed file, so a gzip copy is labelled as what it decodes
  // to.
  const auto type = std::string(mediaTypeOf(*file));
  // The tag is taken from the file actually sent, so a gzip copy and a plain copy get separate
  // tags.
  const std::string tag = entityTag(sent);
  auto headers = [&](auto& r) {
    r.set(http::field::content_type, type);
    if (gzip) r.set(http::field::content_encoding, "gzip");
    // Vary is set whenever a compressed copy exists, even when the plain file is sent, so caches
    // keep the two answers apart.
    if (compressed) r.set(http::field::vary, "Accept-Encoding");
    // Always asked again, so a rebuilt site is what the pages get; a copy the browser keeps of
    // the file as it is costs only the question.
    r.set(http::field::cache_control, "no-cache");
    if (!tag.empty()) r.set(http::field::etag, tag);
    r.set("X-Content-Type-Options", "nosniff");
    r.keep_alive(keepAlive);
  };
  // A matching If-None-Match gets 304 with the same headers and no body.
  if (namesTag(view(request[http::field::if_none_match]), tag)) {
    http::response<http::empty_body> r{http::status::not_modified, version};
    headers(r);
    return write(std::move(r));
  }
  // HEAD gets the headers and the length that GET would send, with no body.
  if (request.method() == http::verb::head) {
    http::response<http::empty_body> r{http::status::ok, version};
    headers(r);
    r.content_length(size);
    return write(std::move(r));
  }
  http::response<http::file_body> r{std::piecewise_construct, std::make_tuple(std::move(body)),
                                    std::make_tuple(http::status::ok, version)};
  headers(r);
  r.content_length(size);
  write(std::move(r));
}

void HttpSession::openHall(unsigned version) {
  const auto [opening, hall] = server_.openHallFor(visitor_);
  switch (opening) {
    case Opening::AddressHasMost:
      return write(
          plainAnswer(http::status::too_many_requests, version, false,
                      "This address has opened as many halls as it may: end one first.\n"));
    case Opening::ServerHasMost:
      return write(plainAnswer(http::status::service_unavailable, version, false,
                               "The server holds as many halls as it can: try again later.\n"));
    case Opening::Opened:
      break;
  }
  // A new hall answers 201 with its trainer and join addresses as JSON, not to be cached, and then
  // the connection closes.
  http::response<http::string_body> r{http::status::created, version};
  r.set(http::field::content_type, "application/json");
  r.set(http::field::cache_control, "no-store");
  r.keep_alive(false);
  r.body() = nlohmann::json{{"trainer", server_.trainerAddress(*hall)},
                            {"join", server_.joinAddress(hall->id())}}
                 .dump();
  r.prepare_payload();
  write(std::move(r));
}

// The response lives in a shared_ptr captured by the handler, because async_write needs it until
// it completes; self keeps the session alive as well.
template <typename Response>
void HttpSession::write(Response&& response) {
  auto r = std::make_shared<std::decay_t<Response>>(std::forward<Response>(response));
  http::async_write(
      stream_, *r, [self = shared_from_this(), r](beast::error_code error, std::size_t) {
        // After a successful write with keep-alive, the next request is read on the same
        // connection. Otherwise the sending side is shut.
        if (!error && r->keep_alive()) return self->read();
        beast::error_code ignored;
        self->stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
      });
}

}  // namespace kobaru
