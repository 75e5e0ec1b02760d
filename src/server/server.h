// SPDX-License-Identifier: MIT
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/class_api.h"
#include "server/course_library.h"
#include "server/ended_hall.h"
#include "server/hall.h"
#include "server/outbox.h"
#include "server/visitors.h"

namespace kobaru {

struct ServerOptions {
  std::string bind = "127.0.0.1";
  unsigned short port = 8081;  // 0: any free port
  std::filesystem::path site;
  std::filesystem::path courses;      // the courses every hall offers (none: no folder)
  std::optional<std::uint64_t> seed;  // every hall's draws seeded, to be played again
  std::string journal;                // the first hall's journal
  // Where the halls' results and the classes are kept: an SQLite file, or a PostgreSQL
  // database's address (see openDatabase).
  std::string data;
  std::string instance;      // begins this process's hall ids, for a proxy to route them by
  std::string publicOrigin;  // how pages reach the server, when not at the address it listens on
  std::optional<boost::asio::ip::address> proxy;  // the proxy it stands behind, if any
  int mostHalls = 200;                            // open at once
  int mostHallsPerAddress = 10;                   // opened by one address and open at once
  int mostConnectionsPerAddress = 4000;           // HTTP and WebSocket, open at once
  int mostClassesPerAddress = 20;                 // made by one address in a day
  // A page heard from not at all for this long is taken for gone (the trainer's list shows it
  // within 3 s), its seat left as by a drop.
  std::chrono::milliseconds lostAfter{2500};
};

// How a request for a new hall went.
enum class Opening { Opened, AddressHasMost, ServerHasMost };

// The hall server: the site's files over HTTP and each hall's WebSocket, on one event loop.
class Server {
 public:
  // Opens the results' file, then listens at once; throws StoreError when the file cannot be
  // opened and written, and what binding the address throws.
  Server(boost::asio::io_context& io, ServerOptions options);

  // The hall whose addresses the server prints, waiting for its trainer; `opened` is told of it,
  // and of the next one whenever it ends.
  Hall& openHall();
  // A new hall asked for from `visitor`, if neither they nor the server hold their most; for a
  // class, if given: its trainer reads the class's halls, and its trainees may join by code.
  struct ClassOfHall {
    std::string id, name;
  };
  std::pair<Opening, Hall*> openHallFor(const boost::asio::ip::address& visitor,
                                        const std::optional<ClassOfHall>& forClass = {});
  Hall* hall(const std::string& id);
  // Whether a hall the database has open is of this process's making (by its id) yet not held
  // here: one of an earlier run of it, killed before it could say that the hall ended.
  bool orphaned(const std::string& id) const;
  // What a page's connection to a hall's address talks to: the hall, or what answers for it once
  // it has ended; nothing for an id never known. The connections outlive it, and then reach it
  // no more.
  std::weak_ptr<Room> room(const std::string& id);
  std::string trainerAddress(const Hall& hall) const;
  std::string joinAddress(const std::string& id) const;
  const CourseLibrary& courses() const { return courses_; }
  unsigned short port() const;
  const std::filesystem::path& site() const { return options_.site; }
  const ServerOptions& options() const { return options_; }
  Visitors& visitors() { return visitors_; }
  const std::shared_ptr<Outboxes>& outboxes() const { return outboxes_; }
  ResultsStore& store() { return *store_; }
  // Scheme, host and port, as the addresses it gives begin.
  const std::string& origin() const { return origin_; }
  ClassApi& classes() { return classes_; }
  // Ends every hall and stops listening.
  void stop();
  // Halls not over yet: after `stop`, those still keeping their last results.
  bool holdsHalls() const { return !halls_.empty(); }

  // Each hall opened, the first and the one that follows a hall that ended.
  std::function<void(Hall&)> opened;

 private:
  void accept();
  // Asked for: its trainer reads no earlier hall but itself, or its class's.
  Hall& open(bool asked, const ClassOfHall* forClass = nullptr);
  void ended(const std::string& id);
  // The trainer's address of the hall open now in the place of `id`, "" for none.
  std::string successorOf(std::string id) const;

  boost::asio::io_context& io_;
  ServerOptions options_;
  std::unique_ptr<ResultsStore> store_;
  CourseLibrary courses_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::string origin_;  // scheme, host and port as the addresses write them
  boost::asio::steady_timer acceptLater_;
  std::map<std::string, std::shared_ptr<Hall>> halls_;
  std::map<std::string, boost::asio::ip::address> openedBy_;  // halls asked for, by whom
  std::string printed_;  // the id of the hall whose addresses were printed
  // Halls that ended in this process, the newest kMostGone, with the id of the hall opened in
  // each one's place ("" for none) and what answers their addresses.
  struct Gone {
    std::string next;
    std::shared_ptr<EndedHall> room;
  };
  static constexpr std::size_t kMostGone = 1000;
  std::map<std::string, Gone> gone_;
  std::deque<std::string> goneOrder_;
  std::shared_ptr<EndedHall> endedBefore_;  // for halls the results' file has from before
  Visitors visitors_;
  std::shared_ptr<Outboxes> outboxes_ = std::make_shared<Outboxes>();
  ClassApi classes_{*this};
  bool journalled_ = false;
  bool stopped_ = false;
};

}  // namespace kobaru
