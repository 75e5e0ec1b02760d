// SPDX-License-Identifier: MIT
// kobaru-hall: the practice hall's server. It opens a hall, prints the trainer's and the
// trainees' addresses, and serves the site and the halls until interrupted.
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/program_options.hpp>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <optional>
#include <regex>
#include <string_view>

#include "server/server.h"
#include "server/tokens.h"

namespace {

namespace po = boost::program_options;

// How long a stopping server waits for its halls' last results while the database is away.
constexpr auto kStopWait = std::chrono::seconds(10);

// What is installed beside the program: <prefix>/bin/kobaru-hall serves
// <prefix>/share/kobaru/site and offers the courses of <prefix>/share/kobaru/courses.
std::filesystem::path installed(const char* argv0, const char* folder) {
  std::error_code error;
  // The running program's own path, with links resolved; if it cannot be read, argv[0] is used as
  // given. For /usr/local/bin/kobaru-hall and "site" the result is /usr/local/share/kobaru/site.
  const auto self = std::filesystem::canonical("/proc/self/exe", error);
  const auto program = error ? std::filesystem::path(argv0) : self;
  return program.parent_path().parent_path() / "share" / "kobaru" / folder;
}

template <typename Number>
bool numberOf(std::string_view text, Number& n) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be a number: "80" passes, while "80x", "" and " 80" fail. A value out of
  // the type's range also fails.
  return error == std::errc() && end == text.data() + text.size();
}

// A name that begins hall ids of the protocol's form.
bool instanceName(const std::string& s) {
  // The name is tried with a hyphen and a random token after it, and the whole must match the hall
  // id form, so a name passes only if the ids begun with it would pass.
  return !s.empty() && std::regex_match(s + "-" + kobaru::randomToken(),
                                        std::regex(std::string(kobaru::kHallIdForm)));
}

// Pages are the more the more people: a hall of a thousand holds as many sockets open.
void allowAllDescriptors() {
  rlimit limit{};
  // If the limits cannot be read, the server keeps the limit it started with.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // The soft limit is raised to the hard one. A failure of setrlimit is ignored.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// The options, each with what it is for: --help prints them so.
po::options_description described(const kobaru::ServerOptions& defaults) {
  const auto n = [](int v) { return std::to_string(v); };
  struct Option {
    const char* name;
    const char* value;
    std::string description;
  };
  const Option options[] = {
      {"port", "N",
       "the TCP port to listen on (default " + n(defaults.port) +
           "; 0 takes any free one, which the printed addresses show)"},
      {"bind", "ADDRESS",
       "the address to listen on (default " + defaults.bind +
           ", this computer only; 0.0.0.0 serves the local network, and the printed addresses "
           "then name this computer's first network address)"},
      {"site", "FOLDER",
       "the browser edition's site to serve (default: the one installed beside the program, "
       "PREFIX/share/kobaru/site for PREFIX/bin/kobaru-hall)"},
      {"courses", "FOLDER",
       "the courses a trainer chooses from, a JSON file each (default: those installed beside "
       "the program, PREFIX/share/kobaru/courses; the source's are in its courses folder)"},
      {"data", "FILE|ADDRESS",
       "where every ended lot of every hall, and the classes, are kept: an SQLite file (default "
       "$XDG_DATA_HOME/kobaru/hall.sqlite, or ~/.local/share/kobaru/hall.sqlite without it), or "
       "a PostgreSQL database that several processes share, by its address "
       "(postgresql:///kobaru_hall?host=/var/run/postgresql)"},
      {"public", "ORIGIN",
       "how pages reach the server when not at the address it listens on (behind a reverse "
       "proxy, say https://hall.example.org): the addresses it prints and gives the pages, and "
       "the QR code, begin with it"},
      {"proxy", "ADDRESS",
       "the reverse proxy's address: for its connections the visitor is the last address in "
       "X-Forwarded-For, for the limits below"},
      {"instance", "NAME",
       "begins this process's hall ids (1 to 16 of a-z and 0-9, then a hyphen), so that a proxy "
       "sends each hall's connections to the process that holds it"},
      {"most-halls", "N",
       "halls open at once (default " + n(defaults.mostHalls) +
           "); more are refused with HTTP 503"},
      {"most-halls-per-address", "N",
       "halls one address may have open (default " + n(defaults.mostHallsPerAddress) +
           "); more are refused with HTTP 429"},
      {"most-connections-per-address", "N",
       "connections one address may hold open, pages and their files together (default " +
           n(defaults.mostConnectionsPerAddress) + "); more are refused with HTTP 429"},
      {"seed", "N", "seeded draws, so that a journal plays the hall again (for tests)"},
      {"journal", "FILE", "writes everything the first hall is given to FILE (for tests)"},
  };
  po::options_description d("Options");
  // --help takes no value; every other option takes exactly one.
  d.add_options()("help,h", "prints this help and exits");
  // Each value is read as text and checked below, where a wrong one is named.
  for (const Option& o : options)
    d.add_options()(o.name, po::value<std::string>()->value_name(o.value), o.description.c_str());
  return d;
}

void printHelp(std::ostream& out, const po::options_description& d) {
  out << "Usage: kobaru-hall [OPTION]...\n"
         "Serves a practice hall: a trainer and a room of trainees bid on one auction clock, each\n"
         "in their own browser. Prints the first hall's trainer's and trainees' addresses and\n"
         "serves until interrupted.\n\n"
      << d;
}

int usage(const std::string& problem, const po::options_description& d) {
  std::cerr << "kobaru-hall: " << problem << "\n";
  printHelp(std::cerr, d);
  return 2;
}

// Reads the options into `options`; an exit status when the program is to stop at once.
std::optional<int> readOptions(int argc, char** argv, kobaru::ServerOptions& options) {
  const po::options_description d = described(options);
  po::variables_map given;
  try {
    // An unknown option, a missing value or a repeated option throws po::error, which becomes exit
    // status 2 with the help on stderr.
    po::store(po::command_line_parser(argc, argv).options(d).run(), given);
  } catch (const po::error& e) {
    return usage(e.what(), d);
  }
  if (given.count("help")) {
    printHelp(std::cout, d);
    return 0;
  }
  // Absent options give nullopt, so the defaults already in `options` stay.
  const auto text = [&given](const char* name) -> std::optional<std::string> {
    if (!given.count(name)) return std::nullopt;
    return given[name].as<std::string>();
  };
  // numberOf writes into the option as it parses; a failed parse ends the program through usage,
  // so a half-read value is never used.
  if (const auto v = text("port"); v && !numberOf(*v, options.port))
    return usage("no port: " + *v, d);
  if (const auto v = text("bind")) options.bind = *v;
  if (const auto v = text("site")) options.site = *v;
  if (const auto v = text("courses")) options.courses = *v;
  if (const auto v = text("data")) options.data = *v;
  if (const auto v = text("seed")) {
    std::uint64_t seed = 0;
    // Zero is refused, so a given seed is never 0.
    if (!numberOf(*v, seed) || seed == 0) return usage("no seed: " + *v, d);
    options.seed = seed;
  }
  if (const auto v = text("journal")) options.journal = *v;
  if (auto v = text("public")) {
    while (v->ends_with('/')) v->pop_back();
    if (!v->starts_with("http://") && !v->starts_with("https://"))
      return usage("no origin (http:// or https://, a host and maybe a port): " + *v, d);
    options.publicOrigin = *v;
  }
  if (const auto v = text("proxy")) {
    boost::system::error_code error;
    // The address is parsed without throwing. An unparsable one sets `error` and is reported as a
    // usage problem.
    options.proxy = boost::asio::ip::make_address(*v, error);
    if (error) return usage("no address: " + *v, d);
  }
  if (const auto v = text("instance")) {
    if (!instanceName(*v)) return usage("no instance name: " + *v, d);
    options.instance = *v;
  }
  if (const auto v = text("most-halls");
      v && (!numberOf(*v, options.mostHalls) || options.mostHalls < 1))
    return usage("no number of halls: " + *v, d);
  // Unlike the other limits, 0 is accepted here.
  if (const auto v = text("most-halls-per-address");
      v && (!numberOf(*v, options.mostHallsPerAddress) || options.mostHallsPerAddress < 0))
    return usage("no number of halls: " + *v, d);
  if (const auto v = text("most-connections-per-address");
      v &&
      (!numberOf(*v, options.mostConnectionsPerAddress) || options.mostConnectionsPerAddress < 1))
    return usage("no number of connections: " + *v, d);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  kobaru::ServerOptions options;
  options.site = installed(argv[0], "site");
  options.courses = installed(argv[0], "courses");
  options.data = kobaru::defaultStoreFile().string();
  if (const auto status = readOptions(argc, argv, options)) return *status;
  // The site is checked before the server opens anything, so a missing build fails at once with
  // status 1.
  if (!std::filesystem::is_regular_file(options.site / "trainer.html")) {
    std::cerr << "kobaru-hall: no site with the hall's pages in " << options.site
              << " (build it with scripts/web build, or give --site)\n";
    return 1;
  }

  allowAllDescriptors();
  // The hint of 1 matches the single thread that calls io.run() below.
  boost::asio::io_context io(1);
  std::unique_ptr<kobaru::Server> server;
  try {
    // The constructor throws StoreError for the results' store, or system_error when it cannot
    // listen. Each gives exit status 1 with its own message.
    server = std::make_unique<kobaru::Server>(io, options);
  } catch (const kobaru::StoreError& e) {
    std::cerr << "kobaru-hall: the halls' results cannot be kept: " << e.what() << "\n"
              << "  give another file or database with --data FILE|ADDRESS\n";
    return 1;
  } catch (const boost::system::system_error& e) {
    std::cerr << "kobaru-hall: cannot listen on " << options.bind << " port " << options.port
              << ": " << e.code().message() << "\n";
    return 1;
  }
  // A course file with faults is left out, and the trainer of the server told why.
  for (const auto& refused : server->courses().refused()) {
    std::cerr << "kobaru-hall: the course " << refused.file << " is left out:\n";
    for (const auto& fault : refused.faults)
      std::cerr << "  " << fault.place << ": " << fault.what << "\n";
  }
  // Set before openHall so that the first hall's addresses are printed. It captures `server` by
  // reference, which lives until main returns.
  server->opened = [&server](kobaru::Hall& hall) {
    std::cout << "trainer " << server->trainerAddress(hall) << "\n"
              << "join " << server->joinAddress(hall.id()) << std::endl;
  };
  server->openHall();

  boost::asio::signal_set signals(io, SIGINT, SIGTERM);
  boost::asio::steady_timer last(io);
  std::chrono::steady_clock::time_point giveUp;
  // Re-arms itself every 250 ms until no hall is held or `giveUp` has passed.
  std::function<void()> awaitHalls = [&] {
    // A moment for the pages to be told the hall has ended, and, while the database is away, up
    // to kStopWait for the halls' last results to be kept.
    last.expires_after(std::chrono::milliseconds(250));
    last.async_wait([&](const boost::system::error_code&) {
      // The timer's error code is not looked at: each wake just checks the halls again.
      if (!server->holdsHalls()) return io.stop();
      // giveUp is set before the first wait, so with kStopWait of 10 s there are about forty
      // checks before the program gives up.
      if (std::chrono::steady_clock::now() < giveUp) return awaitHalls();
      std::cerr << "kobaru-hall: stopped before the last results of its halls could be kept: "
                << server->store().error() << "\n";
      io.stop();
    });
  };
  signals.async_wait([&](const boost::system::error_code& error, int) {
    // The handler is not re-armed, so once stopping has begun a later signal does not start it
    // again.
    if (error) return;
    // stop() comes first and the halls are polled after, so the pages can be told the hall has
    // ended before io.stop() ends the loop.
    server->stop();
    giveUp = std::chrono::steady_clock::now() + kStopWait;
    awaitHalls();
  });
  // Returns only after io.stop(), so the program exits with 0 even when the last results could not
  // be kept.
  io.run();
  return 0;
}
