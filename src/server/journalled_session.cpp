// SPDX-License-Identifier: MIT
#include "server/journalled_session.h"

#include "hall/hall_rules.h"

namespace kobaru {

JournalledSession::JournalledSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd,
                                     Journal journal)
    // The hall's clock starts at 0 with it.
    : journal_(std::move(journal)), session_(platform, std::move(rnd), std::move(sheetRnd), 0) {
  // The screen opens as the program's does, running its own lots; a hall waits for its trainer
  // in manual mode instead, as after a forced stop (強制停止).
  Input load;
  // The hall's start is written to the journal like any later input, so a replay rebuilds the same
  // first screen before it meets the journal's later entries.
  load.kind = InputKind::Load;
  run(0, load);
  // After the load, a forced stop at the same time 0 leaves the hall in manual mode until its
  // trainer acts.
  run(0, hall_rules::forcedStop());
}

void JournalledSession::run(std::int64_t t, const Input& in) {
  // The journal is written before the session runs the input, so each run input is also in the
  // journal, in the same order.
  journal_.operatorInput(t, in);
  session_.operatorInput(in, t);
}

bool JournalledSession::operatorInput(std::int64_t t, const Input& in) {
  // A refused input is neither journalled nor run, so a replay never meets it.
  if (!hall_rules::trainerMay(in)) return false;
  run(t, in);
  return true;
}

bool JournalledSession::bidderInput(std::int64_t t, int bidder, const Input& in,
                                    std::optional<std::int64_t> madeAt) {
  // Journalled before the session decides, together with `madeAt`, so a replay has what the
  // session judged staleness by.
  journal_.bidder(t, bidder, in, madeAt);
  return session_.bidderInput(bidder, in, t, madeAt);
}

int JournalledSession::join(std::int64_t t, const std::string& name) {
  journal_.join(t, name);
  return session_.join(name);
}

void JournalledSession::comeBack(std::int64_t t, int bidder) {
  journal_.back(t, bidder);
  session_.comeBack(bidder);
}

void JournalledSession::leave(std::int64_t t, int bidder) {
  journal_.leave(t, bidder);
  session_.leave(bidder, t);
}

void JournalledSession::depart(std::int64_t t, int bidder) {
  journal_.depart(t, bidder);
  session_.depart(bidder);
}

void JournalledSession::choose(std::int64_t t, Drill drill) {
  journal_.drill(t, drill);
  session_.choose(drill);
}

HallSession::Appraisal JournalledSession::appraise(std::int64_t t, int bidder, double value) {
  journal_.appraise(t, bidder, value);
  return session_.appraise(bidder, value);
}

bool JournalledSession::chooseCourse(std::int64_t t, const std::optional<Course>& course,
                                     const std::string& text) {
  // Checked before journalling: a course chosen out of the lobby leaves no entry. Without a
  // course, both the id and the text are journalled as absent.
  if (session_.phase() != HallSession::Phase::Lobby) return false;
  journal_.course(t, course ? std::optional<std::string>(course->id) : std::nullopt,
                  course ? std::optional<std::string>(text) : std::nullopt);
  return session_.chooseCourse(course, t);
}

std::optional<int> JournalledSession::addRival(std::int64_t t, const RivalEntry& rival) {
  journal_.rival(t, rival);
  return session_.addRival(rival, t);
}

bool JournalledSession::remove(std::int64_t t, int bidder) {
  journal_.remove(t, bidder);
  return session_.remove(bidder, t);
}

bool JournalledSession::start(std::int64_t t, bool byHand) {
  // As with a course, a start refused here is never journalled.
  if (session_.held() || session_.phase() != HallSession::Phase::Lobby) return false;
  journal_.start(t, byHand);
  return session_.start(byHand, t);
}

bool JournalledSession::pause(std::int64_t t) {
  journal_.phase(t, "pause");
  return session_.pause(t);
}

bool JournalledSession::resume(std::int64_t t) {
  journal_.phase(t, "resume");
  return session_.resume(t);
}

void JournalledSession::tick(std::int64_t t) {
  Input tick;
  tick.kind = InputKind::Tick;
  run(t, tick);
}

void JournalledSession::hold(std::int64_t t, bool held) {
  // Only a change is journalled: holding an already held hall writes nothing.
  if (session_.held() == held) return;
  journal_.hold(t, held);
  session_.hold(held, t);
}

}  // namespace kobaru
