// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "server/course_library.h"
#include "server/hall_clock.h"
#include "server/hall_page.h"
#include "server/journalled_session.h"
#include "server/peer.h"
#include "server/protocol.h"
#include "server/publisher.h"
#include "server/results_keeper.h"
#include "server/results_store.h"
#include "server/seats.h"
#include "server/site_platform.h"

namespace kobaru {

// What a hall is made with.
struct HallSettings {
  std::string id, key;
  std::string line;            // whose earlier halls its trainer reads (see ResultsStore)
  std::string joinAddress;     // the trainees' page, for the trainer's panel
  bool joinLocalOnly = false;  // that address opens on this computer alone
  // Opens the hall that takes this one's place once it has ended, and gives its trainer's
  // address; none for a hall that nobody replaces.
  std::function<std::string()> replaced;
  std::filesystem::path site;
  // The courses it offers (none: no courses; the first is chosen), and the room's screen's
  // viewing key and address.
  const CourseLibrary* courses = nullptr;
  std::string view, screenAddress;
  std::optional<std::uint64_t> seed;  // seeded draws, for a hall to be played again
  std::string journal;                // where to write what it was given ("" for nowhere)
  ResultsStore* store = nullptr;      // where its ended lots are kept (none: nowhere)
  // The class it was opened for (none: no class), its name, and the origin its trainees'
  // personal addresses begin with.
  std::optional<std::string> classId;
  std::string className, origin;
};

// One hall: its session on its own clock, driven on one event loop, with its trainer's pages and
// its trainees' seats. Every page's message is one event; after each, every page is sent what
// changed for it (Publisher). The hall takes the pages' messages, seats its trainees (Seats),
// runs the session with its journal (JournalledSession), keeps the ended lots (ResultsKeeper) and
// wakes when the session, a seat or its idleness asks.
class Hall : public Room {
 public:
  static constexpr std::int64_t kIdleEnd = 30 * 60'000;  // ms with no page connected
  static constexpr int kMostTrainees = 1000;
  // A page that sends this many messages the hall cannot take is closed.
  static constexpr int kMostBadMessages = 20;
  // Courses a trainer may upload to a hall.
  static constexpr int kMostUploads = 20;
  // While the results cannot be written the hall tries again this often, in ms.
  static constexpr std::int64_t kRetryWrite = 1'000;
  enum class Ending { Trainer, Idle, Stopped };

  // `ended` runs once the hall has ended, with how. The hall's time starts at the clock's now.
  Hall(std::unique_ptr<HallClock> clock, HallSettings settings, std::function<void(Ending)> ended);
  ~Hall() override;
  Hall(const Hall&) = delete;
  Hall& operator=(const Hall&) = delete;

  const std::string& id() const { return settings_.id; }
  const std::string& key() const { return settings_.key; }
  void connected(Peer& peer) override;
  void message(Peer& peer, std::string_view text) override;
  void disconnected(Peer& peer) override;
  void behind(Peer& peer) override;
  // Tells every page and closes it; the hall does nothing more but keep its results, and is
  // over once they are kept.
  void end(Ending how);

  const HallSession& session() const { return session_.session(); }
  std::size_t pages() const { return pages_.size(); }

 private:
  std::int64_t now() const { return clock_->now(); }
  void welcomeTrainer(Peer& peer, HallPage& page, const ClientMessage& m);
  void welcomeTrainee(Peer& peer, HallPage& page, const ClientMessage& m);
  void welcomeScreen(Peer& peer, HallPage& page, const ClientMessage& m);
  // The seat a personal code names: the trainee's seat in this hall, or a new one under their
  // roster name; none after a refusal.
  std::optional<int> seatOfCode(Peer& peer, HallPage& page, const std::string& code);
  // A class's trainee without a code takes one, and their lots in this hall with it.
  void takeCode(Peer& peer, HallPage& page);
  PersonalCode personalCode(const std::string& code) const;
  // What every page just welcomed is sent of the room: the phase, the room's debrief card, the
  // final standings.
  void sendRoom(Peer& peer, const HallPage& page);
  // The trainer's messages about the room and its course.
  void trainerMessage(Peer& peer, HallPage& page, const ClientMessage& m);
  void chooseCourse(Peer& peer, HallPage& page, const std::string& id);
  void upload(Peer& peer, HallPage& page, const std::string& text);
  void retitle(Peer& peer, HallPage& page, const std::string& title);
  void remove(Peer& peer, HallPage& page, int bidder);
  void addRival(Peer& peer, HallPage& page, const ClientMessage& m);
  // The courses offered, and the chosen one, to every trainer.
  std::string coursesText() const;
  HallAddresses addresses() const;
  // The title, course and lots kept: the trainers' list of halls is sent again.
  void describe();
  void input(Peer& peer, HallPage& page, const ClientMessage& m);
  void sendChart(Peer& peer, const HallPage& page, const ClientMessage& m);
  void chooseDrill(Peer& peer, HallPage& page, const ClientMessage& m);
  void appraise(Peer& peer, HallPage& page, const ClientMessage& m);
  void sendCsv(Peer& peer, HallPage& page, const std::string& hall);
  // Answers a message the hall could not take; closes the page once it has sent too many.
  void refuse(Peer& peer, HallPage& page, ProtocolError e);
  void seatLeft(int bidder);
  // Seats left too long are given up: their trainees depart for good.
  void departGone();
  // After every event: the ended lots kept, each page's changes, and the next wake-ups.
  void publish();
  void keepEndedLots();
  // Writes what is owed to the store: held while that fails (see HallSession::hold), the
  // trainers told of each change, tried again every kRetryWrite.
  void write();
  // The trainees' and removed trainees' seats, whose lots are kept.
  std::vector<int> keptBidders() const;
  void closeWhenKept(Ending how);
  void armWake();
  void armSeats();
  void watchIdle();

  std::unique_ptr<HallClock> clock_;
  HallSettings settings_;
  std::function<void(Ending)> ended_;
  SitePlatform platform_;
  JournalledSession session_;
  ResultsKeeper keeper_;
  HallPages pages_;
  Seats seats_;
  std::vector<OfferedCourse> courses_;  // the server's, then the trainer's uploads
  std::optional<std::string> chosen_;   // the course's id
  int uploads_ = 0;
  std::string date_;     // YYYY-MM-DD (UTC) the hall opened
  bool titled_ = false;  // the trainer has named it
  RoomState room_;
  Publisher publisher_{*clock_, session_, seats_, pages_, room_};
  std::unique_ptr<HallTimer> wake_ = clock_->timer();   // the session's next tick
  std::unique_ptr<HallTimer> seat_ = clock_->timer();   // the next seat given up
  std::unique_ptr<HallTimer> idle_ = clock_->timer();   // the end with no page connected
  std::unique_ptr<HallTimer> retry_ = clock_->timer();  // the next write while the store fails
  // The seats taken under a personal code: the trainee's id and code.
  struct Coded {
    std::string trainee, code;
  };
  std::map<int, Coded> coded_;
  bool over_ = false;
};

}  // namespace kobaru
