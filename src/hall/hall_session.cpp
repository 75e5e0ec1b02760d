// SPDX-License-Identifier: MIT
#include "hall/hall_session.h"

#include <algorithm>
#include <utility>

#include "hall/hall_rules.h"
#include "practice/form1.h"
#include "practice/numbers.h"
#include "practice/record_labels.h"

namespace kobaru {

namespace {

// Folds a later reply into the pending one. Changes are matched by element name, so each element
// keeps one entry in its first position and a later change is followed onto it. Focus is
// overwritten only when the newer reply sets one. Held and sleep always take the newer reply's
// values, because they describe the present state rather than a change.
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

// What the screen writes on its boards for the trainee's right and win: the operator reads the
// trainee's name there instead.
constexpr std::string_view kTraineeOnBoard = "練習者";

// Only kind and name are set; every other field of the Input keeps its default.
Input buttonInput(InputKind kind, const char* name) {
  Input in;
  in.kind = kind;
  in.name = name;
  return in;
}

// A stream of its own for what a hall adds, drawn from the sheets' (so that a seeded hall's is
// seeded too, and the sheets' next draws depend on no more than one draw).
Rnd streamFrom(const Rnd& rnd) {
  // The draw is scaled by 2 to the 53rd and cut to an integer, so each stream made here costs the
  // sheets' stream exactly one draw.
  return seededRnd(static_cast<std::uint64_t>(rnd() * 0x1.0p53));
}

}  // namespace

// Each record line is labelled with the bidder's name as the hall knows it, so the operator's
// record names people where the trainee's would not.
HallSession::OperatorLook::OperatorLook(const HallSession& hall)
    : hall_(hall), record_([&hall](const RecordLine& line) {
        return std::optional<std::string>(namedLabel(line.kind, hall.nameOf(line.bidder)));
      }) {}

// Only these three elements are rewritten for the operator: the record box and the two board
// elements that may carry the trainee placeholder.
bool HallSession::OperatorLook::alters(const Element& e) const {
  return e.name == "ousatu" || e.name == "tenmei" || e.name == "jibun";
}

void HallSession::OperatorLook::apply(DisplayedElement& d) const {
  if (d.element().name == "ousatu") {
    std::get<TextBox>(d.state).text = record_.of(hall_.form());
    return;
  }
  // The board names the buyer who holds the right or won, as the record does.
  if (!hall_.built_) return;
  const std::optional<int> holder = hall_.rightHolder();
  if (!holder) return;
  // Only text that is exactly the placeholder is replaced, so any other board text passes through
  // unchanged.
  if (auto* box = std::get_if<TextBox>(&d.state); box && box->text == kTraineeOnBoard)
    box->text = hall_.nameOf(*holder);
  if (auto* label = std::get_if<Label>(&d.state); label && label->caption == kTraineeOnBoard)
    label->caption = hall_.nameOf(*holder);
}

void HallSession::Observers::notice(const Form1& form, Moment moment) {
  hall_.noticed(form, moment);
}

void HallSession::noticed(const Form1& form, LotObserver::Moment moment) {
  // lot_ sorts the screen's moment into a board step first. The limits and debrief state must
  // follow the board before the results see the same moment below.
  switch (lot_.notice(form, moment)) {
    case BoardLot::Step::OnBoard: {
      // The lot the screen shows in the lobby is the opening's. It is not counted as put, so
      // lotsPut_ counts only lots after the start.
      if (phase_ != Phase::Lobby) {
        ++lotsPut_;
        ++phaseRevision_;
      }
      drawLimits();
      const Valuation* v = valuation();
      // With no valuation the rival is given the form's urikiri divided by ten; for example, 5000
      // gives 500.
      const double value = v ? v->value : form.urikiri / 10;
      for (const int id : rivalIds_) bidders_[id].rival->newLot(value);
      break;
    }
    case BoardLot::Step::Started:
      if (roomLotShown_) {
        roomLotShown_ = false;
        ++roomLotRevision_;
      }
      // A starting lot ends every debrief shown since the last lot ended.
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
  // The room's own results object decides whether a lot is under way. Comparing before and after
  // this one notice catches the moment a lot ends.
  const bool wasUnderWay = room_.underWay();
  room_.notice(form, moment);
  // Departed trainees are skipped, so a lot under way stays unfinished in their results.
  for (auto& [id, b] : bidders_)
    if (!b.departed) b.results->notice(form, moment);
  if (wasUnderWay != room_.underWay()) ++phaseRevision_;
  // lotEnded reads every bidder's newest result, so it must run only after all of them have
  // noticed this moment.
  if (wasUnderWay && !room_.underWay()) lotEnded();
}

void HallSession::lotEnded() {
  const LotResult& ended = room_.lots().back();
  std::vector<TraineeLot> lot;
  for (auto& [id, b] : bidders_) {
    // Rivals, departed trainees and trainees with no results get no debrief. A trainee whose
    // newest lot is another one, or is still running, was not in the ended lot.
    if (b.departed || b.rival || b.results->lots().empty()) continue;
    const LotResult& r = b.results->lots().back();
    if (r.lot != ended.lot || r.outcome == Outcome::Running) continue;  // they were not in it
    b.debrief = kobaru::debriefOf(r, lot_.sheets().valuationOf(r.lot));
    ++b.debriefRevision;
    lot.push_back({id, b.name, &r});
  }
  // The efficiency line needs at least one trainee who took part; otherwise the room card is kept
  // without highestWon.
  std::optional<Efficiency> e = lot.empty() ? std::nullopt : efficiencyOf(lot);
  RoomLot room = roomLotOf(ended);
  if (e) room.highestWon = e->highestWon;
  roomLots_.push_back(std::move(room));
  roomLotShown_ = true;
  ++roomLotRevision_;
  if (e) efficiencies_.push_back(std::move(*e));
  // The hall acts on the lot's end once the handler that ended it has returned.
  if (course_ && phase_ != Phase::Lobby && lotsPut_ >= course_->lots)
    finishing_ = true;
  else if (byHand_ && course_)
    typingDue_ = true;
}

// Starts from the floor's view of the lot: sold to the floor at the room's final price divided by
// ten, or unsold. It then lets the first bidder in id order who won this lot override the buyer,
// winner and price.
RoomLot HallSession::roomLotOf(const LotResult& ended) const {
  RoomLot room;
  room.lot = ended.lot;
  const bool sold = ended.outcome == Outcome::WonByOther || ended.outcome == Outcome::CutOffToOther;
  if (sold && ended.finalPrice) room.price = *ended.finalPrice / 10;
  room.buyer = sold ? RoomLot::Buyer::Floor : RoomLot::Buyer::Nobody;
  // In 査定 the guide shown is the sheet's valuation and is flagged as a value. Otherwise the lot's
  // own guide is used, and only when it is nonzero.
  if (lot_.lotDrill() == Drill::Appraisal) {
    if (const Valuation* v = lot_.sheets().valuationOf(ended.lot)) room.guide = v->value;
    room.guideIsValue = true;
  } else if (ended.guide != 0) {
    room.guide = ended.guide;
  }
  for (const auto& [id, b] : bidders_) {
    if (b.results->lots().empty()) continue;
    const LotResult& r = b.results->lots().back();
    if (r.lot != ended.lot || !wonByTrainee(r)) continue;
    room.buyer = b.rival ? RoomLot::Buyer::Rival : RoomLot::Buyer::Trainee;
    room.winner = b.name;
    if (r.finalPrice) room.price = *r.finalPrice / 10;
    // The margin is computed only for a trainee with a limit. For example, a limit of 520 and a
    // price of 480 give a margin of 40.
    if (!b.rival && r.terms.limit && room.price) room.margin = *r.terms.limit - *room.price;
    break;
  }
  return room;
}

bool HallSession::chooseCourse(std::optional<Course> course, std::int64_t wallNow) {
  if (phase_ != Phase::Lobby) return false;
  // The ids are copied first, because remove erases each rival from rivalIds_ while it is being
  // walked. The old rivals go even when no course is chosen.
  for (const int id : std::vector<int>(rivalIds_)) remove(id, wallNow);
  course_ = std::move(course);
  if (!course_) return true;
  // addRival refuses past kMostRivals, so a course listing more rivals than that seats only the
  // first ones.
  for (const RivalEntry& r : course_->rivals) addRival(r, wallNow);
  choose(course_->drill);
  return true;
}

std::optional<int> HallSession::addRival(RivalEntry entry, std::int64_t) {
  if (phase_ != Phase::Lobby || rivals() >= kMostRivals) return std::nullopt;
  // The rival is seated as an ordinary bidder first, then given its decisions and its own stream
  // taken from the sheets' stream.
  const int id = join(entry.name);
  bidders_[id].rival = std::make_unique<Rival>(std::move(entry), streamFrom(lot_.sheets().rnd()));
  rivalIds_.push_back(id);
  return id;
}

bool HallSession::isRival(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b != bidders_.end() && b->second.rival;
}

const Rival* HallSession::rivalOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? nullptr : b->second.rival.get();
}

int HallSession::rivals() const {
  return static_cast<int>(rivalIds_.size());
}

bool HallSession::remove(int bidder, std::int64_t wallNow) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end() || b->second.removed) return false;
  // Leaving first lets go of any hold while the bidder still counts as present. Departing then
  // closes the lot under way in their results.
  leave(bidder, wallNow);
  depart(bidder);
  b->second.removed = true;
  // The bidder stays in the map, so its id is never handed out again. For a trainee this erase
  // changes nothing.
  std::erase(rivalIds_, bidder);
  return true;
}

bool HallSession::removed(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b != bidders_.end() && b->second.removed;
}

std::vector<int> HallSession::roster() const {
  std::vector<int> ids;
  // bidders_ is keyed by ids handed out in increasing order, so walking the map gives the order of
  // joining.
  for (const auto& [id, b] : bidders_)
    if (!b.removed) ids.push_back(id);
  return ids;
}

void HallSession::setPhase(Phase phase) {
  // The revision moves only on a real change, so viewers polling it see no false updates.
  if (phase_ == phase) return;
  phase_ = phase;
  ++phaseRevision_;
}

void HallSession::pressButton(const char* name, std::int64_t wallNow) {
  // A full press, down then up, through the operator's path; each reply's effects and changes are
  // taken in turn.
  take(session_.input(buttonInput(InputKind::ButtonDown, name), wallNow));
  take(session_.input(buttonInput(InputKind::ButtonUp, name), wallNow));
}

bool HallSession::start(bool byHand, std::int64_t wallNow) {
  if (phase_ != Phase::Lobby || held_) return false;
  byHand_ = byHand;
  setPhase(Phase::Running);
  // The course run is made only when there is a course; with none, Lots falls back to the form's
  // own draws.
  if (course_)
    run_ = std::make_unique<CourseRun>(*course_, streamFrom(lot_.sheets().rnd()),
                                       CourseRun::Rivals::AsBidders);
  if (byHand) {
    typeNextLot(wallNow);
  } else {
    // As the trainer would: the screen's own full-automatic practice, its lots the course's.
    pressButton("Command26", wallNow);
  }
  // Rivals may act at once, and any pending finish or typing is carried out.
  afterEvent(wallNow);
  return true;
}

bool HallSession::pause(std::int64_t wallNow) {
  if (phase_ != Phase::Running) return false;
  setPhase(Phase::Paused);
  afterEvent(wallNow);
  return true;
}

bool HallSession::resume(std::int64_t wallNow) {
  if (phase_ != Phase::Paused) return false;
  setPhase(Phase::Running);
  afterEvent(wallNow);
  return true;
}

void HallSession::hold(bool held, std::int64_t wallNow) {
  if (held_ == held) return;
  held_ = held;
  // Releasing the hold runs the after-event steps at once, so the rivals and the confirmation
  // watch see the new state.
  afterEvent(wallNow);
}

std::optional<int> HallSession::lotsToRun() const {
  return course_ ? std::optional<int>(course_->lots) : std::nullopt;
}

bool HallSession::waiting() const {
  return !room_.underWay();
}

void HallSession::typeNextLot(std::int64_t wallNow) {
  // lotsPut_ doubles as the index of the next lot. For example, after two lots put, lotList[2] is
  // typed. A course whose list is shorter than its lot count types only the speed.
  if (!course_ || lotsPut_ >= course_->lots) return;
  const std::size_t next = static_cast<std::size_t>(lotsPut_);
  const CourseLot* lot = next < course_->lotList.size() ? &course_->lotList[next] : nullptr;
  // Written into the entries as the trainer would type them, and shown to them so (a page's own
  // typing is not sent back to it; this is nobody's).
  take(session_.run(
      [this, lot](Form1& f) {
        const auto write = [](TextBox& box, const std::string& text) {
          // A locked entry keeps what it shows.
          if (!box.locked) box.text = text;
        };
        write(f.Text7, course_->speed);
        if (lot && lot->start) write(f.Text6, numberText(*lot->start));
        if (lot && lot->guide) write(f.Text8, numberText(*lot->guide));
      },
      wallNow));
}

LotConditions HallSession::Lots::nextLot(const Form1& form) {
  // Only a course run by the program supplies lot conditions. By hand, or with no course, an empty
  // LotConditions leaves the form's own values standing.
  return hall_.run_ && !hall_.byHand_ ? hall_.run_->nextLot(form) : LotConditions{};
}

bool HallSession::Lots::mayGoOn(int secondsWaited) {
  if (hall_.held_ || hall_.phase_ == Phase::Paused || hall_.phase_ == Phase::Finished) return false;
  // With no course, nothing but the hold, pause or finish stops the next lot.
  return !hall_.run_ || hall_.run_->mayGoOn(secondsWaited);
}

void HallSession::afterEvent(std::int64_t wallNow) {
  // Rivals act before the pending flags are read, since a rival's act can end the course's last
  // lot. std::exchange clears each flag so it fires once.
  rivalsAct(wallNow);
  if (std::exchange(finishing_, false)) {
    setPhase(Phase::Finished);
    // The program's own lots stop with the course; the board keeps the last lot's end.
    if (session_.form().fullAutomatic()) take(session_.input(hall_rules::forcedStop(), wallNow));
  }
  if (std::exchange(typingDue_, false)) typeNextLot(wallNow);
  // The watch runs last, after anything above may have made or ended a win that awaits 確認.
  watchConfirmation(wallNow);
}

void HallSession::rivalsAct(std::int64_t wallNow) {
  // A rival's act is an event to the others, who begin their reactions to it: the rivals are
  // asked again until none acts (each acts at most once a round, after its reaction time).
  for (std::size_t round = 0; round <= rivalIds_.size(); ++round) {
    bool acted = false;
    for (const int id : rivalIds_) {
      // The form is read afresh for each rival, because the previous rival's act may have changed
      // it.
      const Form1& f = session_.form();
      if (session_.holding()) return;
      const bool right = f.traineeHoldsRight() && f.rightHolder == id;
      if (right && f.awaitingConfirmation()) {
        // A rival confirms its win at once: the room waits for nobody simulated.
        feed(id, buttonInput(InputKind::ButtonDown, "Command14"), wallNow, std::nullopt);
        feed(id, buttonInput(InputKind::ButtonUp, "Command14"), wallNow, std::nullopt);
        acted = true;
        continue;
      }
      const Rival::Act act = bidders_[id].rival->act(f, f.osityuu.count(id) > 0, right, wallNow);
      if (act == Rival::Act::None) continue;
      acted = true;
      // A Press sends only the button down and a Release only the button up. Any other act sends
      // both, making a click.
      if (act != Rival::Act::Release)
        feed(id, buttonInput(InputKind::ButtonDown, "Command12"), wallNow, std::nullopt);
      if (act != Rival::Act::Press)
        feed(id, buttonInput(InputKind::ButtonUp, "Command12"), wallNow, std::nullopt);
    }
    if (!acted) return;
  }
}

void HallSession::choose(Drill drill) {
  // Limits are drawn again only when the board lot actually takes the new drill.
  if (lot_.choose(drill)) drawLimits();
}

void HallSession::drawLimits() {
  // In the order of joining, so that a seeded hall draws every trainee's limit again alike.
  int trainee = 0;
  // Every bidder still in the room draws, rivals included, so the stream advances by the same
  // amount. Only trainees count toward the course's order index.
  for (auto& [id, b] : bidders_) {
    if (b.departed) continue;
    lot_.newLot(*b.limits);
    if (b.rival) continue;
    if (const auto order = courseOrder(trainee++)) b.limits->order(*order);
  }
}

std::optional<double> HallSession::courseOrder(int trainee) const {
  if (!course_ || lotsPut_ == 0) return std::nullopt;
  // The lot on the board is the one last put, hence lotsPut_ minus one.
  const std::size_t lot = static_cast<std::size_t>(lotsPut_ - 1);
  if (lot >= course_->lotList.size() || course_->lotList[lot].orders.empty()) return std::nullopt;
  const std::vector<double>& orders = course_->lotList[lot].orders;
  // Orders repeat when there are more trainees than orders. For example, orders {500, 600} give
  // trainees 0, 1 and 2 the values 500, 600 and 500.
  return orders[static_cast<std::size_t>(trainee) % orders.size()];
}

HallSession::Appraisal HallSession::appraise(int bidder, double value) {
  const auto b = bidders_.find(bidder);
  // An unknown or departed bidder, or one whose limits are not taking an appraisal, is turned away
  // before the value is looked at.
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
  // The board in the lobby shows the opening's lot, which nobody bids on.
  if (b == bidders_.end() || phase_ == Phase::Lobby) return std::nullopt;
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
  // Every altered element reports the record's version as its input, so the operator's view of
  // them moves with the record.
  return recordVersion(hall_.form());
}

HallSession::HallSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd, std::int64_t wallNow)
    : lot_(std::move(sheetRnd)), session_(platform, std::move(rnd), wallNow, &operatorLook_) {
  session_.form().observer = &observers_;
  session_.form().lotSource = &lots_;
  built_ = true;
}

const Results* HallSession::resultsOf(int bidder) const {
  const auto b = bidders_.find(bidder);
  return b == bidders_.end() ? nullptr : b->second.results.get();
}

std::vector<Standing> HallSession::standings() const {
  std::vector<TraineeLots> trainees;
  for (const auto& [id, b] : bidders_)
    if (!b.rival) trainees.push_back({id, b.name, &b.results->lots()});
  return kobaru::standings(trainees);
}

int HallSession::join(const std::string& name) {
  // Ids start at 1 and only ever grow; 0 stands for no actor on the form, and -1 for the room's
  // own results.
  const int id = nextBidder_++;
  Bidder& b = bidders_[id];
  b.name = name;
  b.results = std::make_unique<Results>(id, this);
  b.limits = std::make_unique<BuyerLimits>(lot_.sheets().rnd());
  // The limits for the lot already on the board are drawn at once, so a newcomer has terms before
  // the next lot.
  lot_.newLot(*b.limits);
  // The count includes the newcomer itself, so the index is the count minus one. A rival is
  // counted here too, since its rival is set only after join returns, but its order goes unread.
  const auto trainees = std::count_if(bidders_.begin(), bidders_.end(), [](const auto& other) {
    return !other.second.departed && !other.second.rival;
  });
  // Its order is the next trainee's of the course (a rival's limits go unread).
  if (const auto order = courseOrder(static_cast<int>(trainees) - 1)) b.limits->order(*order);
  b.look = std::make_unique<BidderLook>(session_.form(), id, lot_.lotDrill());
  b.viewer = std::make_unique<Viewer>(session_.form(), b.look.get(), Viewer::Scope::Altered);
  // A newcomer who arrives during a running lot is entered into it from now on.
  if (!room_.lots().empty() && room_.lots().back().outcome == Outcome::Running)
    b.results->joinedDuring(session_.form());
  return id;
}

void HallSession::comeBack(int bidder) {
  const auto b = bidders_.find(bidder);
  // A departed trainee cannot come back.
  if (b != bidders_.end() && !b->second.departed) b->second.present = true;
}

void HallSession::depart(int bidder) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end() || b->second.departed) return;
  b->second.present = false;
  b->second.departed = true;
  // The results are told the practice ended, so a lot under way closes unfinished for them.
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
    if (!b.rival)
      for (const LotResult& lot : b.results->lots()) all.push_back({id, b.name, &lot});
  // The sort is stable, so lots that started together keep the map's order, which is the order of
  // joining.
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
  // The form may name a holder the hall does not know; only known bidders are reported.
  if (!f.traineeHoldsRight() || bidders_.count(f.rightHolder) == 0) return std::nullopt;
  return f.rightHolder;
}

bool HallSession::othersPresent(int bidder) const {
  return std::any_of(bidders_.begin(), bidders_.end(),
                     [bidder](const auto& b) { return b.first != bidder && b.second.present; });
}

void HallSession::leave(int bidder, std::int64_t wallNow) {
  if (!present(bidder)) return;
  // A trainee who was holding lets go as if released, while still present, so the others' hold
  // resolves normally.
  if (session_.form().osityuu.count(bidder) > 0) letGo(bidder, wallNow);
  // Their page's hand went with it: a button it held is up when they come back.
  bidders_[bidder].gestures = Gestures();
  bidders_[bidder].pressRefused = false;
  bidders_[bidder].present = false;
  // An absent winner is confirmed for at once, so the watch is checked as soon as the trainee
  // leaves.
  watchConfirmation(wallNow);
}

void HallSession::take(const Reply& r) {
  Form1& f = session_.form();
  for (const Effect& e : r.effects) {
    // Beeps reach only the right holder, and only while present. The operator never receives them.
    if (e.kind == EffectKind::Beep) {
      // The reminder that a won lot waits for its winner's 確認.
      if (present(f.rightHolder)) bidders_[f.rightHolder].effects.push_back(e);
      continue;
    }
    operator_.effects.push_back(e);
    if (e.kind != EffectKind::Sound) continue;
    // Sounds go to the operator and to every present trainee; other effects go to the operator
    // only.
    for (auto& [id, b] : bidders_)
      if (b.present) b.effects.push_back(e);
  }
  merge(operator_, r);
}

void HallSession::act(int bidder, void (Form1::*handler)(), std::int64_t wallNow) {
  take(session_.run(
      [this, bidder, handler](Form1& f) {
        const double before = f.kakaku;
        // The form sees who acts during the handler only; actor returns to 0 afterwards.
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
    // 確認 counts only as a click by the bidder who holds the right; any other gesture on it is
    // dropped.
    if (g.kind == Gesture::Kind::Click && f.traineeHoldsRight() && f.rightHolder == bidder)
      act(bidder, &Form1::Command14_Click, wallNow);
    return;
  }
  switch (g.kind) {
    case Gesture::Kind::Press:
      // While the button is already held, a press only adds this bidder to the holders and does
      // not start the climb again.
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
  // Returning true means the input is not counted as a refusal.
  if (isRival(bidder)) return true;  // a rival's hand is its own
  const bool counted = feed(bidder, in, wallNow, madeAt);
  afterEvent(wallNow);
  return counted;
}

bool HallSession::feed(int bidder, const Input& in, std::int64_t wallNow,
                       std::optional<std::int64_t> madeAt) {
  // Ignored input counts as accepted: from absent bidders, on a button that is not a trainee's, or
  // while a message holds the session.
  if (!present(bidder) || !hall_rules::traineesButton(in.name) || session_.holding()) return true;
  Bidder& b = bidders_[bidder];
  // For example, wallNow 5000 and madeAt 3900 differ by 1100 ms, more than kFreshFor, so the input
  // is stale.
  const bool stale = madeAt && wallNow - *madeAt > kFreshFor;
  bool counted = true;
  bool releaseOfRefused = false;
  for (const Gesture& g : b.gestures.feed(in)) {
    // The release of a refused press, and the click it makes, count neither.
    if (g.kind == Gesture::Kind::Release) releaseOfRefused = std::exchange(b.pressRefused, false);
    if (releaseOfRefused) continue;
    // Stale releases still go through, so a button never stays held.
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
  // Trainees' buttons are never worked from the operator's page.
  if (hall_rules::traineesButton(in.name)) return;
  if (hall_rules::startsALot(in)) {
    // A lot started on the operator's buttons in the lobby starts the hall by hand; none starts
    // while it is paused or held, or after its course.
    if (held_ || phase_ == Phase::Paused || phase_ == Phase::Finished) return;
    if (phase_ == Phase::Lobby) {
      byHand_ = true;
      setPhase(Phase::Running);
    }
  }
  // The input is passed on even when it starts no lot, so any other button works as on the
  // single-user screen.
  take(session_.input(in, wallNow));
  afterEvent(wallNow);
}

void HallSession::watchConfirmation(std::int64_t wallNow) {
  Form1& f = session_.form();
  const bool awaiting = f.awaitingConfirmation() && bidders_.count(f.rightHolder) > 0;
  if (!awaiting) {
    confirmBy_.reset();
    return;
  }
  // The deadline is fixed once, on the scheduler's virtual clock, when the wait begins. For
  // example, a win awaiting 確認 at 40000 is confirmed at 50000.
  if (!confirmBy_) confirmBy_ = f.scheduler.now() + kConfirmWait;
  if (present(f.rightHolder) && f.scheduler.now() < *confirmBy_) return;
  // Reached when the winner is away or the deadline has passed; the hall then confirms in the
  // winner's name.
  confirmBy_.reset();
  confirmedByHall_.insert(f.syuppinbangou);
  const int winner = f.rightHolder;
  bidders_[winner].results->confirmedByHall(static_cast<int>(f.syuppinbangou));
  act(winner, &Form1::Command14_Click, wallNow);
}

std::optional<std::int64_t> HallSession::sleep() const {
  std::optional<std::int64_t> wait = operator_.sleep;
  const auto until = [this, &wait](std::int64_t at) {
    // Deadlines already passed count as zero. For example, an operator sleep of 300 and a confirm
    // deadline 120 ms away give 120.
    const std::int64_t ms = std::max<std::int64_t>(0, at - session_.now());
    wait = wait ? std::min(*wait, ms) : ms;
  };
  if (confirmBy_) until(*confirmBy_);
  for (const int id : rivalIds_)
    if (const auto wake = bidders_.at(id).rival->wake()) until(*wake);
  return wait;
}

Reply HallSession::operatorReply() {
  Reply r = std::exchange(operator_, {});
  // Held and sleep are states rather than changes, so they carry over into the next pending reply.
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
  // Pending effects are drained. Held reports the bidder's own button state, not the operator's.
  r.held = b->second.gestures.held();
  return r;
}

std::vector<DisplayedElement> HallSession::sharedChanges() {
  return shared_.changes();
}

std::vector<DisplayedElement> HallSession::watcherAll() {
  // Resetting the diff baseline first means later watcherChanges report only what changes after
  // this full view.
  watcher_.all();  // the screens' changes start from here
  return Viewer(session_.form(), &watcherLook_).all();
}

std::vector<DisplayedElement> HallSession::bidderAll(int bidder) {
  const auto b = bidders_.find(bidder);
  if (b == bidders_.end()) return {};
  // The full view comes from a fresh Viewer over all elements, not only the altered ones.
  b->second.viewer->all();  // their own changes start from here
  return Viewer(session_.form(), b->second.look.get()).all();
}

}  // namespace kobaru
