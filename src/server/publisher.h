// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "server/hall_clock.h"
#include "server/hall_page.h"
#include "server/journalled_session.h"
#include "server/seats.h"
#include "wire/hall_messages.h"

namespace kobaru {

// What a hall's pages are sent after each event: each page what changed for it, the trainer's
// lists at most every kListsEvery, and the trainees' results a few at a time between events.
class Publisher {
 public:
  static constexpr std::int64_t kListsEvery = 250;  // ms
  static constexpr int kResultsARound = 8;

  Publisher(HallClock& clock, JournalledSession& session, const Seats& seats, HallPages& pages,
            RoomState& room);
  // The room's title, lock or names shown changed: every page is sent the hall's state again.
  void roomChanged() { roomDue_ = true; }
  // The room's state is told which seats' pages are connected.
  void connections();
  // What a room's screen just welcomed is sent of who is in the room and who holds the right.
  void screen(Peer& peer);
  // Each page's changes since the last event; then the lists and the results due.
  void views();
  // The trainer's lists when next due, and the results of the trainees whose results changed.
  void lists();
  // The lot's sheet and drill, a trainee's limit and debrief, the trainer's newest efficiency
  // line: what a page just welcomed is sent of them.
  void desk(Peer& peer, HallPage& page);
  // The whole screen as it stands, for a page that fell behind; its changes start from here.
  void whole(Peer& peer, const HallPage& page);
  void send(Peer& peer, const std::string& text, Sending kind = Sending::Kept);
  void sendAll(HallPage::Role role, const std::string& text, Sending kind = Sending::Kept);
  // Nothing more is sent.
  void stop();

 private:
  void sendLists();
  // What changed of the hall's phase, the room's debrief card, the final standings and the
  // right's holder.
  void room(bool screens);
  // What changed of the sheet, the drill, the limits, the debriefs and the efficiency lines.
  void desks();
  void limitAndDebrief(Peer& peer, HallPage& page);
  void sendResultsLater();
  void sendDueResults();
  void sendAll(HallPage::Role role, const std::shared_ptr<const std::string>& text, Sending kind);

  HallClock& clock_;
  JournalledSession& session_;
  const Seats& seats_;
  HallPages& pages_;
  std::unique_ptr<HallTimer> lists_ = clock_.timer();
  std::unique_ptr<HallTimer> results_ = clock_.timer();
  bool listsDue_ = false;
  std::int64_t listsSentAt_ = -kListsEvery;
  std::string traineesShown_;
  std::array<std::size_t, 3> resultsShown_{};  // trainees, lots started and ended, confirmed
  std::set<int> resultsDue_;  // trainees whose page is yet to be sent their results
  // The sheet's message of the newest sheet, every page's alike, and the body of the sheet before.
  std::uint64_t sheetRevision_ = 0;
  // What the pages' desks were last brought up to date with, hall-wide.
  std::uint64_t debriefsShown_ = 0;
  std::size_t efficienciesShown_ = 0;
  std::pair<Drill, Drill> drillShown_{Drill::Free, Drill::Free};
  std::shared_ptr<const std::string> sheetText_;
  std::optional<Body> sheetBody_;
  RoomState& room_;
  bool roomDue_ = false;
  std::uint64_t phaseShown_ = 0, roomLotShown_ = 0;
  bool finalSent_ = false;
  std::string rightShown_, peopleShown_;  // what the screens were last sent
};

}  // namespace kobaru
