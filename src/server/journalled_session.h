// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/hall_session.h"
#include "server/journal.h"

namespace kobaru {

// A hall's session with its journal: each call that changes the session is written to the
// journal and run, so a replay meets every one of them in order. What is only read, and the
// viewers' replies, go straight to the session.
class JournalledSession {
 public:
  // `sheetRnd`: the sheets' and the limits' own stream.
  JournalledSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd, Journal journal);

  // False for an input the trainer may not send.
  bool operatorInput(std::int64_t t, const Input& in);
  // False for an input refused as stale (made longer ago than the session takes).
  bool bidderInput(std::int64_t t, int bidder, const Input& in, std::optional<std::int64_t> madeAt);
  int join(std::int64_t t, const std::string& name);
  void comeBack(std::int64_t t, int bidder);
  void leave(std::int64_t t, int bidder);
  void depart(std::int64_t t, int bidder);
  void choose(std::int64_t t, Drill drill);
  HallSession::Appraisal appraise(std::int64_t t, int bidder, double value);
  // The course chosen, journalled as its file's text (`text`) so that a replay reads it again.
  bool chooseCourse(std::int64_t t, const std::optional<Course>& course, const std::string& text);
  std::optional<int> addRival(std::int64_t t, const RivalEntry& rival);
  bool remove(std::int64_t t, int bidder);
  // False out of the lobby, or while held.
  bool start(std::int64_t t, bool byHand);
  bool pause(std::int64_t t);
  bool resume(std::int64_t t);
  // The wake-up the session asked for.
  void tick(std::int64_t t);
  // Whether lots may start (see HallSession::hold): the results' store is an input to the hall.
  void hold(std::int64_t t, bool held);

  const HallSession& session() const { return session_; }
  Reply operatorReply() { return session_.operatorReply(); }
  std::vector<DisplayedElement> sharedChanges() { return session_.sharedChanges(); }
  Reply bidderReply(int bidder) { return session_.bidderReply(bidder); }
  std::vector<DisplayedElement> operatorAll() { return session_.operatorAll(); }
  std::vector<DisplayedElement> bidderAll(int bidder) { return session_.bidderAll(bidder); }
  std::vector<DisplayedElement> watcherChanges() { return session_.watcherChanges(); }
  std::vector<DisplayedElement> watcherAll() { return session_.watcherAll(); }

 private:
  void run(std::int64_t t, const Input& in);
  Journal journal_;
  HallSession session_;
};

}  // namespace kobaru
