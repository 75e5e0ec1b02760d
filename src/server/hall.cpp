// SPDX-License-Identifier: MIT
#include "server/hall.h"

#include <algorithm>

#include "hall/hall_rules.h"
#include "practice/random.h"
#include "presentation/sheet_view.h"
#include "results/summary.h"
#include "server/qr_code.h"
#include "sheet/lot_sheets.h"
#include "wire/hall_messages.h"
#include "wire/results_json.h"
#include "wire/session_json.h"

namespace kobaru {

namespace {

// How a hall ended, as `ended` tells it.
constexpr const char* kEndings[] = {"trainer", "idle", "stopped"};

}  // namespace

Hall::Hall(std::unique_ptr<HallClock> clock, HallSettings settings,
           std::function<void(Ending)> ended)
    : clock_(std::move(clock)),
      settings_(std::move(settings)),
      ended_(std::move(ended)),
      platform_(settings_.site),
      session_(platform_, settings_.seed ? seededRnd(*settings_.seed) : systemRnd(),
               settings_.seed ? seededRnd(sheetSeedOf(*settings_.seed)) : systemRnd(),
               Journal(settings_.journal, settings_.seed, settings_.site)),
      keeper_(settings_.store, settings_.id, settings_.line) {
  if (!keeper_.writing()) session_.halt(now());
  session_.operatorReply();
  session_.sharedChanges();
  armWake();
  watchIdle();
}

Hall::~Hall() = default;

void Hall::connected(Peer& peer) {
  pages_[&peer];
  idle_->cancel();
}

void Hall::message(Peer& peer, std::string_view text) {
  if (over_) return;
  auto p = pages_.find(&peer);
  if (p == pages_.end()) return;
  HallPage& page = p->second;
  const auto parsed = parseClientMessage(text);
  if (const auto* e = std::get_if<ProtocolError>(&parsed)) return refuse(peer, page, *e);
  const ClientMessage& m = std::get<ClientMessage>(parsed);
  using Type = ClientMessage::Type;
  // With the hall's clock, by which the page dates its inputs.
  if (m.type == Type::Ping) return publisher_.send(peer, pongMessage(m.t, now()));
  const bool welcomed = page.role != HallPage::Role::Unknown;
  if (m.type == Type::Trainer || m.type == Type::Join) {
    if (welcomed) return refuse(peer, page, ProtocolError::NotAllowed);
    if (m.type == Type::Trainer) return welcomeTrainer(peer, page, m);
    return welcomeTrainee(peer, page, m);
  }
  if (!welcomed) return refuse(peer, page, ProtocolError::NotYet);
  const bool trainer = page.role == HallPage::Role::Trainer;
  switch (m.type) {
    case Type::Input:
      if (!page.rate.take(now())) {
        peer.close(CloseCode::TooFast);
        disconnected(peer);  // at once: nothing more of it counts
        return;
      }
      return input(peer, page, m);
    case Type::Csv:
      if (trainer) return sendCsv(peer, m.hall);
      break;
    case Type::End:
      if (trainer) return end(Ending::Trainer);
      break;
    case Type::Chart:
      if (!trainer) return sendChart(peer, page, m);
      break;
    case Type::Drill:
      if (trainer) return chooseDrill(peer, page, m);
      break;
    case Type::Appraise:
      if (!trainer) return appraise(peer, page, m);
      break;
    case Type::Ping:
    case Type::Trainer:
    case Type::Join:
      return;  // answered above
  }
  refuse(peer, page, ProtocolError::NotAllowed);
}

void Hall::refuse(Peer& peer, HallPage& page, ProtocolError e) {
  publisher_.send(peer, errorReply(e));
  if (++page.bad >= kMostBadMessages) peer.close(CloseCode::TooManyErrors);
}

void Hall::welcomeTrainer(Peer& peer, HallPage& page, const ClientMessage& m) {
  if (m.key != settings_.key) {
    publisher_.send(peer, errorReply(ProtocolError::BadKey));
    peer.close(CloseCode::BadKey);
    return;
  }
  page.role = HallPage::Role::Trainer;
  const HallSession& session = session_.session();
  publisher_.send(peer,
                  trainerWelcome(session.form(), session_.operatorAll(), settings_.joinAddress,
                                 settings_.joinLocalOnly, qrRows(settings_.joinAddress)));
  std::map<int, bool> connected;
  for (const auto& [bidder, seat] : seats_.all()) connected[bidder] = seat.peer != nullptr;
  publisher_.send(peer, traineesMessage(session, connected));
  publisher_.send(peer, trainerResults(session));
  publisher_.desk(peer, page);
  if (keeper_.storing()) publisher_.send(peer, hallsMessage(keeper_.halls()));
  if (session_.lots() == JournalledSession::Lots::Halted)
    publisher_.send(peer, storageFailed(keeper_.error()));
}

void Hall::welcomeTrainee(Peer& peer, HallPage& page, const ClientMessage& m) {
  departGone();
  int bidder = 0;
  if (!m.seat.empty()) {
    const auto holder = seats_.holder(m.seat);
    if (!holder) return refuse(peer, page, ProtocolError::NoSeat);
    bidder = *holder;
    session_.comeBack(now(), bidder);
  } else {
    if (!acceptableName(m.name)) return refuse(peer, page, ProtocolError::BadName);
    if (session_.session().seated(m.name)) return refuse(peer, page, ProtocolError::NameTaken);
    if (static_cast<int>(seats_.size()) >= kMostTrainees)
      return refuse(peer, page, ProtocolError::HallFull);
    bidder = session_.join(now(), m.name);
    seats_.make(bidder);
  }
  if (Peer* before = seats_.take(bidder, peer)) {
    // Another page of the same seat gives way to this one.
    pages_.erase(before);
    before->close(CloseCode::SeatTaken);
  }
  armSeats();
  page.role = HallPage::Role::Trainee;
  page.bidder = bidder;
  const HallSession& session = session_.session();
  publisher_.send(peer, traineeWelcome(session.form(), session_.bidderAll(bidder),
                                       seats_[bidder].token, bidder, session.nameOf(bidder)));
  const Results& results = *session.resultsOf(bidder);
  page.resultsShown = results.revision();
  publisher_.send(peer, traineeResults(results));
  publisher_.desk(peer, page);
  publisher_.lists();
}

void Hall::input(Peer& peer, HallPage& page, const ClientMessage& m) {
  const Input in = inputFrom(m.input);
  const std::int64_t t = now();
  departGone();
  if (page.role == HallPage::Role::Trainer) {
    if (!session_.operatorInput(t, in)) return;
  } else {
    if (!hall_rules::traineeMay(in)) return;
    if (!session_.bidderInput(t, page.bidder, in, m.at))
      publisher_.send(peer, staleMessage(t - *m.at));
  }
  publish();
}

void Hall::chooseDrill(Peer& peer, HallPage& page, const ClientMessage& m) {
  const std::optional<Drill> drill = drillNamed(m.drill);
  if (!drill) return refuse(peer, page, ProtocolError::NoDrill);
  session_.choose(now(), *drill);
  publish();
}

void Hall::appraise(Peer& peer, HallPage& page, const ClientMessage& m) {
  // Read as the desktop and the single-user page read what their trainee typed.
  const std::optional<double> value = typedAppraisal(m.appraisal);
  if (!value) return refuse(peer, page, ProtocolError::NotAPrice);
  switch (session_.appraise(now(), page.bidder, *value)) {
    case HallSession::Appraisal::Taken:
      return publish();
    case HallSession::Appraisal::NotNow:
      return refuse(peer, page, ProtocolError::NotAppraising);
    case HallSession::Appraisal::NotAPrice:
      return refuse(peer, page, ProtocolError::NotAPrice);
  }
}

void Hall::sendChart(Peer& peer, const HallPage& page, const ClientMessage& m) {
  // The chart is drawn to the size the trainee's page has for it, which only the page knows.
  const ResultsChart chart =
      resultsChart(wonDifferences(session_.session().resultsOf(page.bidder)->lots()),
                   chartPixels(m.width), chartPixels(m.height));
  publisher_.send(peer, chartMessage(chart));
}

void Hall::sendCsv(Peer& peer, const std::string& hall) {
  const auto lots = keeper_.lotsOf(session_.session(), hall);
  if (!lots) return publisher_.send(peer, errorReply(ProtocolError::NoHall));
  publisher_.send(peer, csvMessage(hall.empty() ? settings_.id : hall, hallCsv(*lots)));
}

void Hall::departGone() {
  const std::int64_t t = now();
  for (const int bidder : seats_.giveUp(t)) session_.depart(t, bidder);
}

void Hall::disconnected(Peer& peer) {
  const auto p = pages_.find(&peer);
  if (p == pages_.end()) return;
  const HallPage page = p->second;
  pages_.erase(p);
  if (!over_ && page.role == HallPage::Role::Trainee) seatLeft(page.bidder);
  if (!over_ && page.role == HallPage::Role::Trainer && session_.session().holding()) {
    // A message the trainer will never close would hold the hall: it closes with them, unless
    // another of the trainer's pages still shows it.
    const bool another = std::any_of(pages_.begin(), pages_.end(), [](const auto& q) {
      return q.second.role == HallPage::Role::Trainer;
    });
    if (!another) {
      Input closed;
      closed.kind = InputKind::MessageClosed;
      session_.operatorInput(now(), closed);
      publish();
    }
  }
  watchIdle();
}

void Hall::seatLeft(int bidder) {
  const std::int64_t t = now();
  seats_.left(bidder, t);
  session_.leave(t, bidder);
  armSeats();
  publish();
}

void Hall::publish() {
  keepEndedLots();
  publisher_.views();
  armWake();
}

void Hall::keepEndedLots() {
  if (session_.lots() == JournalledSession::Lots::Halted) return;
  std::vector<int> trainees;
  for (const auto& [bidder, seat] : seats_.all()) trainees.push_back(bidder);
  if (keeper_.keep(session_.session(), trainees)) return;
  // No lot starts whose results could not be kept.
  session_.halt(now());
  publisher_.sendAll(HallPage::Role::Trainer, storageFailed(keeper_.error()));
}

void Hall::armWake() {
  const auto sleep = session_.session().sleep();
  if (!sleep) return wake_->cancel();
  wake_->after(*sleep, [this] {
    const std::int64_t t = now();
    departGone();
    session_.tick(t);
    publish();
  });
}

void Hall::armSeats() {
  const auto next = seats_.nextGivenUp();
  if (!next) return seat_->cancel();
  seat_->after(std::max<std::int64_t>(0, *next - now()), [this] {
    departGone();
    armSeats();
    publish();
  });
}

void Hall::watchIdle() {
  if (!pages_.empty() || over_) return;
  idle_->after(kIdleEnd, [this] {
    if (pages_.empty()) end(Ending::Idle);
  });
}

void Hall::behind(Peer& peer) {
  const auto p = pages_.find(&peer);
  if (over_ || p == pages_.end() || p->second.role == HallPage::Role::Unknown) return;
  publisher_.whole(peer, p->second);
}

void Hall::end(Ending how) {
  if (over_) return;
  over_ = true;
  wake_->cancel();
  seat_->cancel();
  idle_->cancel();
  publisher_.stop();
  // Every trainee leaves with the hall: a lot under way stays unfinished in their results, and
  // is kept so.
  const std::int64_t t = now();
  for (const auto& [bidder, seat] : seats_.all()) session_.depart(t, bidder);
  keepEndedLots();
  const char* reason = kEndings[static_cast<int>(how)];
  const auto text = std::make_shared<const std::string>(endedMessage(reason, ""));
  // The trainer is led on to the hall that takes this one's place, if one does.
  const std::string next = settings_.replaced ? settings_.replaced() : std::string();
  const auto trainers = std::make_shared<const std::string>(endedMessage(reason, next));
  for (auto& [peer, page] : pages_) {
    peer->send(page.role == HallPage::Role::Trainer ? trainers : text);
    peer->close(CloseCode::Ended);
  }
  pages_.clear();
  seats_.emptyAll();
  // The owner may destroy the hall here: nothing of it is touched after.
  clock_->post([ended = ended_, how] { ended(how); });
}

}  // namespace kobaru
