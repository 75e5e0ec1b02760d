// SPDX-License-Identifier: MIT
#include "hall/hall_session.h"

#include <algorithm>
#include <utility>

#include "hall/hall_rules.h"
#include "practice/form1.h"
#include "practice/record_labels.h"

namespace kobaru {

namespace {

void merge(Reply& into, const Reply& r) {
  for (const DisplayedElement& d : r.changes) {
    auto same = std::find_if(into.changes.begin(), into.changes.end(),
                             [&d](const auto& c) { return c.element().name == d.element().name; });
    if (same != into.changes.end()) {
      followWith(*same, d);
    } else {
      into.changes.push_back(d);
    }
  }
  if (r.focus) into.focus = r.focus;
  into.held = r.held;
  into.sleep = r.sleep;
}

}  // namespace

HallSession::OperatorLook::OperatorLook(const HallSession& hall)
    : hall_(hall), record_([&hall](const RecordLine& line) {
        return std::optional<std::string>(namedLabel(line.kind, hall.nameOf(line.bidder)));
      }) {}

void HallSession::OperatorLook::apply(DisplayedElement& d) const {
  std::get<TextBox>(d.state).text = record_.of(hall_.form());
}

void HallSession::Observers::notice(const Form1& form, Moment moment) {
  hall_.noticed(form, moment);
}

void HallSession::noticed(const Form1& form, LotObserver::Moment moment) {
  switch (lot_.notice(form, moment)) {
    case BoardLot::Step::OnBoard:
      // In the order of joining, so that a seeded hall draws every trainee's limit again alike.
      for (auto& [id, b] : bidders_)
        if (!b.departed) lot_.newLot(*b.limits);
      break;
    case BoardLot::Step::Started:
      for (auto& [id, b] : bidders_) {
        b.limits->started();
        if (b.debrief) {
          b.debrief.reset();
          ++b.debriefRevision;
          ++debriefsRevision_;
          ++debriefsRevision_;
        }
      }
      break;
    case BoardLot::Step::None:
      break;
  }
  const bool wasUnderWay = room_.underWay();
  room_.notice(form, moment);
  for (auto& [id, b] : bidders_)
    if (!b.departed) b.results->notice(form, moment);
  if (wasUnderWay && !room_.underWay()) lotEnded();
}

void HallSession::lotEnded() {
  const LotResult& ended = room_.lots().back();
  std::vector<TraineeLot> lot;
  for (auto& [id, b] : bidders_) {
    if (b.departed || b.results->lots().empty()) continue;
    const LotResult& r = b.results->lots().back();
    if (r.lot != ended.lot || r.outcome == Outcome::Running) continue;  // they were not in it
    b.debrief = kobaru::debriefOf(r, lot_.sheets().valuationOf(r.lot));
    ++b.debriefRevision;
    lot.push_back({id, b.name, &r});
  }
  if (lot.empty()) return;
  if (auto e = efficiencyOf(lot)) efficiencies_.push_back(std::move(*e));
}

void HallSession::choose(Drill drill) {
  if (!lot_.choose(drill)) return;
  for (auto& [id, b] : bidders_)
    if (!b.departed) lot_.newLot(*b.limits);
}

HallSession::Appraisal HallSession::appraise(int bidder, double value) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end() || b->second.departed || !b->second.limits->appraising())
    return Appraisal::NotNow;
  return b->second.limits->appraise(value) ? Appraisal::Taken : Appraisal::NotAPrice;
}

bool HallSession::appraising(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b != bidders_.end() && b->second.limits->appraising();
}

LotTerms HallSession::termsOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? LotTerms{} : b->second.limits->terms();
}

std::optional<LimitMark> HallSession::limitMarkOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end()) return std::nullopt;
  return lot_.limitMarkOf(*b->second.limits, session_.form(), b->second.results->lots());
}

std::optional<Debrief> HallSession::debriefOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? std::nullopt : b->second.debrief;
}

std::uint64_t HallSession::debriefRevision(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? 0 : b->second.debriefRevision;
}

std::uint64_t HallSession::OperatorLook::inputsOf(const Element&) const {
  return recordVersion(hall_.form());
}

HallSession::HallSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd, std::int64_t wallNow)
    : lot_(std::move(sheetRnd)), session_(platform, std::move(rnd), wallNow, &operatorLook_) {
  session_.form().observer = &observers_;
}

const Results* HallSession::resultsOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? nullptr : b->second.results.get();
}

std::vector<Standing> HallSession::standings() const {
  std::vector<TraineeLots> trainees;
  for (const auto& [id, b] : bidders_) trainees.push_back({id, b.name, &b.results->lots()});
  return kobaru::standings(trainees);
}

int HallSession::join(const std::string& name) {
  const int id = nextBidder_++;
  Bidder& b = bidders_[id];
  b.name = name;
  b.results = std::make_unique<Results>(id, this);
  b.limits = std::make_unique<BuyerLimits>(lot_.sheets().rnd());
  lot_.newLot(*b.limits);
  b.look = std::make_unique<BidderLook>(session_.form(), id, lot_.lotDrill());
  b.viewer = std::make_unique<Viewer>(session_.form(), b.look.get(), Viewer::Scope::Altered);
  if (!room_.lots().empty() && room_.lots().back().outcome == Outcome::Running)
    b.results->joinedDuring(session_.form());
  return id;
}

void HallSession::comeBack(int bidder) {
  const auto b = bidders_.find(bidder);
  if (b != bidders_.end() && !b->second.departed) b->second.present = true;
}

void HallSession::depart(int bidder) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end() || b->second.departed) return;
  b->second.present = false;
  b->second.departed = true;
  b->second.results->notice(session_.form(), LotObserver::Moment::PracticeEnded);
}

bool HallSession::seated(const std::string& name) const {
  return std::any_of(bidders_.begin(), bidders_.end(), [&name](const auto& b) {
    return !b.second.departed && b.second.name == name;
  });
}

std::vector<TraineeLot> HallSession::lots() const {
  std::vector<TraineeLot> all;
  for (const auto& [id, b] : bidders_)
    for (const LotResult& lot : b.results->lots()) all.push_back({id, b.name, &lot});
  std::stable_sort(all.begin(), all.end(), [](const TraineeLot& a, const TraineeLot& b) {
    return a.lot->startedAt < b.lot->startedAt;
  });
  return all;
}

bool HallSession::present(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b != bidders_.end() && b->second.present;
}

std::string HallSession::nameOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? std::string() : b->second.name;
}

std::optional<int> HallSession::rightHolder() const {
  const Form1& f = session_.form();
  if (!f.traineeHoldsRight() || bidders_.count(f.rightHolder) == 0) return std::nullopt;
  return f.rightHolder;
}

bool HallSession::othersPresent(int bidder) const {
  return std::any_of(bidders_.begin(), bidders_.end(),
                     [bidder](const auto& b) { return b.first != bidder && b.second.present; });
}

void HallSession::leave(int bidder, std::int64_t wallNow) {
  if (!present(bidder)) return;
  if (session_.form().osityuu.count(bidder) > 0) letGo(bidder, wallNow);
  // Their page's hand went with it: a button it held is up when they come back.
  bidders_[bidder].gestures = Gestures();
  bidders_[bidder].pressRefused = false;
  bidders_[bidder].present = false;
  watchConfirmation(wallNow);
}

void HallSession::take(const Reply& r) {
  Form1& f = session_.form();
  for (const Effect& e : r.effects) {
    if (e.kind == EffectKind::Beep) {
      // The reminder that a won lot waits for its winner's 確認.
      if (present(f.rightHolder)) bidders_[f.rightHolder].effects.push_back(e);
      continue;
    }
    operator_.effects.push_back(e);
    if (e.kind != EffectKind::Sound) continue;
    for (auto& [id, b] : bidders_)
      if (b.present) b.effects.push_back(e);
  }
  merge(operator_, r);
}

void HallSession::act(int bidder, void (Form1::*handler)(), std::int64_t wallNow) {
  take(session_.run(
      [this, bidder, handler](Form1& f) {
        const double before = f.kakaku;
        f.actor = bidder;
        (f.*handler)();
        f.actor = 0;
        // A trainee's raise is another buyer's raise to everybody else.
        if (f.urikirityuu == 1 && f.kakaku > before && othersPresent(bidder)) f.othersRaised();
      },
      wallNow));
}

void HallSession::gesture(int bidder, const Gesture& g, std::int64_t wallNow) {
  Form1& f = session_.form();
  if (g.name == "Command14") {
    if (g.kind == Gesture::Kind::Click && f.traineeHoldsRight() && f.rightHolder == bidder)
      act(bidder, &Form1::Command14_Click, wallNow);
    return;
  }
  switch (g.kind) {
    case Gesture::Kind::Press:
      if (f.bidButtonHeld()) {
        f.osityuu.insert(bidder);  // joins the hold that climbs the clock
        return;
      }
      act(bidder, &Form1::Command12_MouseDown, wallNow);
      return;
    case Gesture::Kind::Release:
      letGo(bidder, wallNow);
      return;
    case Gesture::Kind::Click:
      act(bidder, &Form1::Command12_Click, wallNow);
      return;
    default:
      return;
  }
}

// Who lets go while others hold drops out at the price, and a release by one who was not
// holding leaves their hold alone; the last to let go has the right.
void HallSession::letGo(int bidder, std::int64_t wallNow) {
  std::set<int>& holders = session_.form().osityuu;
  if (std::any_of(holders.begin(), holders.end(), [bidder](int h) { return h != bidder; })) {
    holders.erase(bidder);
    return;
  }
  act(bidder, &Form1::Command12_MouseUp, wallNow);
}

bool HallSession::bidderInput(int bidder, const Input& in, std::int64_t wallNow,
                              std::optional<std::int64_t> madeAt) {
  if (!present(bidder) || !hall_rules::traineesButton(in.name) || session_.holding()) return true;
  Bidder& b = bidders_[bidder];
  const bool stale = madeAt && wallNow - *madeAt > kFreshFor;
  bool counted = true;
  bool releaseOfRefused = false;
  for (const Gesture& g : b.gestures.feed(in)) {
    // The release of a refused press, and the click it makes, count neither.
    if (g.kind == Gesture::Kind::Release) releaseOfRefused = std::exchange(b.pressRefused, false);
    if (releaseOfRefused) continue;
    if (stale && g.kind != Gesture::Kind::Release) {
      counted = false;
      if (g.kind == Gesture::Kind::Press) b.pressRefused = true;
      continue;
    }
    gesture(bidder, g, wallNow);
  }
  watchConfirmation(wallNow);
  return counted;
}

void HallSession::operatorInput(const Input& in, std::int64_t wallNow) {
  if (hall_rules::traineesButton(in.name)) return;
  take(session_.input(in, wallNow));
  watchConfirmation(wallNow);
}

void HallSession::watchConfirmation(std::int64_t wallNow) {
  Form1& f = session_.form();
  const bool awaiting = f.awaitingConfirmation() && bidders_.count(f.rightHolder) > 0;
  if (!awaiting) {
    confirmBy_.reset();
    return;
  }
  if (!confirmBy_) confirmBy_ = f.scheduler.now() + kConfirmWait;
  if (present(f.rightHolder) && f.scheduler.now() < *confirmBy_) return;
  confirmBy_.reset();
  confirmedByHall_.insert(f.syuppinbangou);
  const int winner = f.rightHolder;
  bidders_[winner].results->confirmedByHall(static_cast<int>(f.syuppinbangou));
  act(winner, &Form1::Command14_Click, wallNow);
}

std::optional<std::int64_t> HallSession::sleep() const {
  std::optional<std::int64_t> wait = operator_.sleep;
  if (confirmBy_) {
    const std::int64_t until = std::max<std::int64_t>(0, *confirmBy_ - session_.now());
    wait = wait ? std::min(*wait, until) : until;
  }
  return wait;
}

Reply HallSession::operatorReply() {
  Reply r = std::exchange(operator_, {});
  operator_.held = r.held;
  operator_.sleep = r.sleep;
  return r;
}

Reply HallSession::bidderReply(int bidder) {
  Reply r;
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end()) return r;
  r.changes = b->second.viewer->changes();
  r.effects = std::exchange(b->second.effects, {});
  r.held = b->second.gestures.held();
  return r;
}

std::vector<DisplayedElement> HallSession::sharedChanges() {
  return shared_.changes();
}

std::vector<DisplayedElement> HallSession::bidderAll(int bidder) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end()) return {};
  b->second.viewer->all();  // their own changes start from here
  return Viewer(session_.form(), b->second.look.get()).all();
}

}  // namespace kobaru
