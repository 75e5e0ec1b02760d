// SPDX-License-Identifier: MIT
#include "server/hall.h"

#include <algorithm>

#include "hall/hall_rules.h"
#include "hall/hall_title.h"
#include "practice/random.h"
#include "presentation/sheet_view.h"
#include "results/summary.h"
#include "server/personal_addresses.h"
#include "server/qr_code.h"
#include "server/utc_text.h"
#include "sheet/lot_sheets.h"
#include "wire/hall_messages.h"
#include "wire/results_json.h"
#include "wire/session_json.h"

namespace kobaru {

namespace {

// How a hall ended, as `ended` tells it.
constexpr const char* kEndings[] = {"trainer", "idle", "stopped"};

// How much a trainer's page may send at once: a course's text and the message around it.
constexpr std::size_t kTrainersMessageBytes = kCourseBytes + 1024;

}  // namespace

// The same seed feeds both random sources, the sheets through sheetSeedOf, so a seeded hall plays
// the same again. Without a seed both come from the system.
Hall::Hall(std::unique_ptr<HallClock> clock, HallSettings settings,
           std::function<void(Ending)> ended)
    : clock_(std::move(clock)),
      settings_(std::move(settings)),
      ended_(std::move(ended)),
      platform_(settings_.site),
      session_(platform_, settings_.seed ? seededRnd(*settings_.seed) : systemRnd(),
               settings_.seed ? seededRnd(sheetSeedOf(*settings_.seed)) : systemRnd(),
               Journal(settings_.journal, settings_.seed, settings_.site)),
      keeper_(settings_.store, settings_.id, settings_.line, settings_.classId) {
  date_ = utcText("%F");  // the day a hall is named by
  // Without a library the hall has no courses, no course is chosen, and the title is built without
  // a course name.
  if (settings_.courses) courses_ = settings_.courses->courses();
  // A hall opens with the easiest course chosen, which the trainer may change in the lobby.
  if (!courses_.empty()) {
    chosen_ = courses_.front().course.id;
    session_.chooseCourse(now(), courses_.front().course, courses_.front().text);
  }
  room_.title = defaultHallTitle(
      courses_.empty() ? std::nullopt : std::optional<std::string>(courses_.front().course.name),
      date_);
  keeper_.describe(room_.title, session_.session().course()
                                    ? std::optional<std::string>(session_.session().course()->name)
                                    : std::nullopt);
  // The first write happens at opening. If the store already fails, write() holds the session and
  // starts the retry timer before anyone joins.
  write();
  session_.operatorReply();
  session_.sharedChanges();
  armWake();
  // No page is connected yet, so the idle countdown starts at once and a hall nobody opens ends
  // after kIdleEnd.
  watchIdle();
}

Hall::~Hall() = default;

void Hall::connected(Peer& peer) {
  // over_ is set by end(), which may still be waiting for its results to be kept. A new page is
  // told "over" and closed.
  if (over_) {
    // Ended, and still writing its results.
    peer.send(std::make_shared<const std::string>(endedMessage("over", "")));
    peer.close(CloseCode::Ended);
    return;
  }
  // operator[] makes an Unknown page, which must send a welcome message before anything else
  // counts. A connected page stops the idle countdown.
  pages_[&peer];
  idle_->cancel();
}

void Hall::message(Peer& peer, std::string_view text) {
  // Messages after the end, or from pages already dropped (a removed trainee, a page that gave way
  // to another), are ignored.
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
  if (m.type == Type::Trainer || m.type == Type::Join || m.type == Type::Screen) {
    // A page welcomes once. A second Trainer, Join or Screen message counts as a refusal.
    if (welcomed) return refuse(peer, page, ProtocolError::NotAllowed);
    if (m.type == Type::Trainer) return welcomeTrainer(peer, page, m);
    if (m.type == Type::Screen) return welcomeScreen(peer, page, m);
    return welcomeTrainee(peer, page, m);
  }
  if (!welcomed) return refuse(peer, page, ProtocolError::NotYet);
  // The room's screen only shows.
  if (page.role == HallPage::Role::Screen) return refuse(peer, page, ProtocolError::NotAllowed);
  const bool trainer = page.role == HallPage::Role::Trainer;
  switch (m.type) {
    case Type::Input:
      // Each page has its own input rate. Going over it closes the page, and the seat is left now
      // rather than when the socket finally closes.
      if (!page.rate.take(now())) {
        peer.close(CloseCode::TooFast);
        disconnected(peer);  // at once: nothing more of it counts
        return;
      }
      return input(peer, page, m);
    case Type::Csv:
      if (trainer) return sendCsv(peer, page, m.hall);
      break;
    case Type::TakeCode:
      if (!trainer) return takeCode(peer, page);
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
    case Type::Course:
    case Type::Upload:
    case Type::Title:
    case Type::Lock:
    case Type::Remove:
    case Type::Rival:
    case Type::Start:
    case Type::Pause:
    case Type::Resume:
    case Type::Names:
      if (trainer) return trainerMessage(peer, page, m);
      break;
    case Type::Ping:
    case Type::Trainer:
    case Type::Join:
    case Type::Screen:
      return;  // answered above
  }
  // A known message from a role that may not send it breaks out of the switch and is refused here.
  refuse(peer, page, ProtocolError::NotAllowed);
}

// Course, upload, title, remove and rival publish by themselves. Lock, names, start, pause and
// resume fall through to the shared roomChanged and publish.
void Hall::trainerMessage(Peer& peer, HallPage& page, const ClientMessage& m) {
  using Type = ClientMessage::Type;
  const std::int64_t t = now();
  switch (m.type) {
    case Type::Course:
      return chooseCourse(peer, page, m.course);
    case Type::Upload:
      return upload(peer, page, m.text);
    case Type::Title:
      return retitle(peer, page, m.title);
    case Type::Remove:
      return remove(peer, page, m.bidder);
    case Type::Rival:
      return addRival(peer, page, m);
    case Type::Lock:
      room_.locked = m.flag;
      break;
    case Type::Names:
      room_.namesShown = m.flag;
      break;
    case Type::Start:
      // Seats whose grace has run out are departed first, so they are not counted in the lot that
      // starts.
      departGone();
      if (!session_.start(t, m.flag)) return refuse(peer, page, ProtocolError::NotNow);
      break;
    case Type::Pause:
      if (!session_.pause(t)) return refuse(peer, page, ProtocolError::NotNow);
      break;
    case Type::Resume:
      if (!session_.resume(t)) return refuse(peer, page, ProtocolError::NotNow);
      break;
    // Only the types that message() routes here reach this switch.
    default:
      return;
  }
  publisher_.roomChanged();
  publish();
}

// The course is looked up by id among library and uploaded courses. The session may still refuse
// it in its current phase, which gives NotNow.
void Hall::chooseCourse(Peer& peer, HallPage& page, const std::string& id) {
  const auto c = std::find_if(courses_.begin(), courses_.end(),
                              [&id](const OfferedCourse& o) { return o.course.id == id; });
  if (c == courses_.end()) return refuse(peer, page, ProtocolError::NoCourse);
  if (!session_.chooseCourse(now(), c->course, c->text))
    return refuse(peer, page, ProtocolError::NotNow);
  chosen_ = id;
  // The title follows the course only until the trainer gives one.
  if (!titled_) room_.title = defaultHallTitle(c->course.name, date_);
  describe();
  // Every trainer page gets the course list again, with the new choice marked.
  publisher_.sendAll(HallPage::Role::Trainer, coursesText());
  publisher_.roomChanged();
  publish();
}

void Hall::upload(Peer& peer, HallPage& page, const std::string& text) {
  // The size is checked before parsing. Hitting kMostUploads is also answered with TooLarge.
  if (text.size() > static_cast<std::size_t>(kCourseBytes))
    return refuse(peer, page, ProtocolError::TooLarge);
  if (uploads_ >= kMostUploads) return refuse(peer, page, ProtocolError::TooLarge);
  // Only accepted uploads raise uploads_, so a refused file does not use up a number: the third
  // accepted upload is read as "upload-3". Faults go back to the uploader alone.
  CourseReading read = readCourse(text, "upload-" + std::to_string(uploads_ + 1));
  if (!read.course) return publisher_.send(peer, uploadedMessage(std::nullopt, read.faults));
  ++uploads_;
  const std::string id = read.course->id;
  // An uploaded course is added to this hall's list only and is not chosen by itself.
  courses_.push_back({std::move(*read.course), text, true});
  publisher_.send(peer, uploadedMessage(id, {}));
  publisher_.sendAll(HallPage::Role::Trainer, coursesText());
}

void Hall::retitle(Peer& peer, HallPage& page, const std::string& title) {
  // Setting titled_ stops later course choices from replacing the trainer's title.
  if (!acceptableText(title, kTitleCharacters)) return refuse(peer, page, ProtocolError::BadTitle);
  room_.title = title;
  titled_ = true;
  describe();
  publisher_.roomChanged();
  publish();
}

// Passes the title and course name to the keeper and keeps the lots. It then refreshes the
// trainers' hall list, unless nothing is being stored.
void Hall::describe() {
  const auto& course = session_.session().course();
  keeper_.describe(room_.title, course ? std::optional<std::string>(course->name) : std::nullopt);
  keepEndedLots();
  // While held the list waits for the store to be back.
  if (!keeper_.storing() || session_.session().held()) return;
  if (const auto halls = keeper_.halls())
    publisher_.sendAll(HallPage::Role::Trainer, hallsMessage(*halls));
}

void Hall::remove(Peer& peer, HallPage& page, int bidder) {
  const HallSession& session = session_.session();
  // The roster is taken as a copy before session_.remove changes it.
  const std::vector<int> roster = session.roster();
  if (std::find(roster.begin(), roster.end(), bidder) == roster.end())
    return refuse(peer, page, ProtocolError::NoBidder);
  const std::int64_t t = now();
  if (!session.isRival(bidder)) {
    // Their page is told, and goes; their lots so far stay kept.
    if (Peer* theirs = seats_[bidder].peer) {
      pages_.erase(theirs);
      theirs->send(std::make_shared<const std::string>(endedMessage("removed", "")));
      theirs->close(CloseCode::Removed);
    }
    session_.remove(t, bidder);
    // Lots are kept while the seat still exists, so keptBidders() still includes this trainee.
    // Only after that is the seat removed.
    keepEndedLots();
    seats_.remove(bidder);
    room_.devices.erase(bidder);
    armSeats();
  } else {
    // A rival has no page and no seat, so only the session forgets it.
    session_.remove(t, bidder);
  }
  publisher_.roomChanged();
  publish();
}

void Hall::addRival(Peer& peer, HallPage& page, const ClientMessage& m) {
  const HallSession& session = session_.session();
  // Rivals are added only in the lobby. The name, whether it is taken, the style and the count are
  // checked in that order.
  if (session.phase() != HallSession::Phase::Lobby)
    return refuse(peer, page, ProtocolError::NotNow);
  if (!acceptableName(m.name)) return refuse(peer, page, ProtocolError::BadName);
  if (session.seated(m.name)) return refuse(peer, page, ProtocolError::NameTaken);
  const std::optional<RivalStyle> style = rivalStyleOfKey(m.style);
  if (!style) return refuse(peer, page, ProtocolError::NoStyle);
  if (session.rivals() >= HallSession::kMostRivals)
    return refuse(peer, page, ProtocolError::RivalsFull);
  session_.addRival(now(), {m.name, *style});
  publisher_.roomChanged();
  publish();
}

std::string Hall::coursesText() const {
  std::vector<CourseOffer> offers;
  // The offers point into courses_ and are used at once. Any later push_back may move the courses
  // they point to.
  for (const OfferedCourse& o : courses_) offers.push_back({&o.course, o.uploaded});
  return coursesMessage(offers, chosen_);
}

void Hall::sendRoom(Peer& peer, const HallPage& page) {
  const HallSession& session = session_.session();
  publisher_.send(peer, hallMessage(session, room_));
  // Trainee pages never get the room debrief. Every page gets the final results once the session
  // has finished.
  if (page.role != HallPage::Role::Trainee && session.roomLotShown())
    publisher_.send(peer, roomDebriefMessage(&session.roomLots().back(), room_));
  if (session.phase() == HallSession::Phase::Finished)
    publisher_.send(peer, finalMessage(session, room_));
}

void Hall::welcomeScreen(Peer& peer, HallPage& page, const ClientMessage& m) {
  // The viewing key opens the screen alone; the trainer's is not one.
  if (m.key.empty() || m.key != settings_.view) {
    publisher_.send(peer, errorReply(ProtocolError::BadViewKey));
    peer.close(CloseCode::BadKey);
    return;
  }
  page.role = HallPage::Role::Screen;
  const HallSession& session = session_.session();
  publisher_.send(peer, screenWelcome(session.form(), session_.watcherAll(), addresses()));
  publisher_.desk(peer, page);
  sendRoom(peer, page);
  publisher_.screen(peer);
}

void Hall::refuse(Peer& peer, HallPage& page, ProtocolError e) {
  publisher_.send(peer, errorReply(e));
  // Every refusal counts against the page, which is closed when it reaches kMostBadMessages.
  if (++page.bad >= kMostBadMessages) peer.close(CloseCode::TooManyErrors);
}

void Hall::welcomeTrainer(Peer& peer, HallPage& page, const ClientMessage& m) {
  // A wrong trainer key closes the page at once, without counting it as a refusal.
  if (m.key != settings_.key) {
    publisher_.send(peer, errorReply(ProtocolError::BadKey));
    peer.close(CloseCode::BadKey);
    return;
  }
  page.role = HallPage::Role::Trainer;
  // Only a page that has given the trainer's key may send messages as large as a course upload.
  peer.allowMessages(kTrainersMessageBytes);
  const HallSession& session = session_.session();
  publisher_.send(
      peer, trainerWelcome(session.form(), session_.operatorAll(), addresses(),
                           settings_.classId ? std::optional(settings_.className) : std::nullopt));
  publisher_.connections();
  publisher_.send(peer, traineesMessage(session, room_));
  publisher_.send(peer, trainerResults(session));
  publisher_.desk(peer, page);
  // While held, the trainer sees the storage error instead of a hall list that cannot be read.
  if (session.held()) {
    publisher_.send(peer, storageMessage(false, keeper_.error()));
  } else if (keeper_.storing()) {
    if (const auto halls = keeper_.halls()) publisher_.send(peer, hallsMessage(*halls));
  }
  publisher_.send(peer, coursesText());
  sendRoom(peer, page);
}

HallAddresses Hall::addresses() const {
  return {settings_.joinAddress, settings_.joinLocalOnly, qrRows(settings_.joinAddress),
          settings_.screenAddress, settings_.view};
}

void Hall::welcomeTrainee(Peer& peer, HallPage& page, const ClientMessage& m) {
  // Departing expired seats first frees their names and places before this trainee is checked. A
  // trainee joins by personal code, by seat token or by a new name.
  departGone();
  int bidder = 0;
  if (!m.code.empty() && settings_.classId && settings_.store) {
    const std::optional<int> seat = seatOfCode(peer, page, m.code);
    if (!seat) return;
    bidder = *seat;
  } else if (!m.seat.empty()) {
    const auto holder = seats_.holder(m.seat);
    if (!holder) return refuse(peer, page, ProtocolError::NoSeat);
    bidder = *holder;
    // Coming back by token keeps the same bidder and its results.
    session_.comeBack(now(), bidder);
  } else {
    if (!acceptableName(m.name)) return refuse(peer, page, ProtocolError::BadName);
    if (room_.locked) return refuse(peer, page, ProtocolError::Locked);
    if (session_.session().seated(m.name)) return refuse(peer, page, ProtocolError::NameTaken);
    // The place count uses seats, so rivals never fill places.
    if (static_cast<int>(seats_.size()) >= kMostTrainees)
      return refuse(peer, page, ProtocolError::HallFull);
    bidder = session_.join(now(), m.name);
    seats_.make(bidder);
  }
  // take() returns the page that held the seat before. It is erased before it closes, so its
  // disconnect does not leave the seat.
  if (Peer* before = seats_.take(bidder, peer)) {
    // Another page of the same seat gives way to this one.
    pages_.erase(before);
    before->close(CloseCode::SeatTaken);
  }
  armSeats();
  // An empty device keeps the one already known: a page that rejoins without a device keeps the
  // earlier one.
  if (!m.device.empty() || !room_.devices.contains(bidder)) room_.devices[bidder] = m.device;
  page.role = HallPage::Role::Trainee;
  page.bidder = bidder;
  const HallSession& session = session_.session();
  const auto coded = coded_.find(bidder);
  const std::optional<PersonalCode> code =
      coded == coded_.end() ? std::nullopt : std::optional(personalCode(coded->second.code));
  publisher_.send(peer, traineeWelcome(session.form(), session_.bidderAll(bidder),
                                       seats_[bidder].token, bidder, session.nameOf(bidder),
                                       settings_.classId.has_value(), code ? &*code : nullptr));
  const Results& results = *session.resultsOf(bidder);
  // The revision sent is stored as the page's starting point.
  page.resultsShown = results.revision();
  publisher_.send(peer, traineeResults(results));
  publisher_.desk(peer, page);
  sendRoom(peer, page);
  publisher_.lists();
}

// Codes already taken in this hall are tried first. This lets a trainee come back without asking
// the database.
std::optional<int> Hall::seatOfCode(Peer& peer, HallPage& page, const std::string& code) {
  // The same code comes back into its seat, as the seat's token would.
  for (const auto& [bidder, c] : coded_) {
    if (c.code != code || !seats_.all().contains(bidder)) continue;
    // The seat must still be held by that bidder under its own token.
    if (seats_.holder(seats_[bidder].token) != bidder) continue;
    session_.comeBack(now(), bidder);
    return bidder;
  }
  const auto refused = [&](ProtocolError e) {
    refuse(peer, page, e);
    return std::nullopt;
  };
  // The database is not asked while it is away.
  if (session_.session().held()) return refused(ProtocolError::StorageAway);
  std::optional<std::pair<ResultsStore::Class, ResultsStore::RosterEntry>> who;
  try {
    who = settings_.store->traineeByCode(code);
  } catch (const StoreError&) {
    return refused(ProtocolError::StorageAway);
  }
  // A code from another class is answered the same as an unknown one.
  if (!who || who->first.id != *settings_.classId) return refused(ProtocolError::UnknownCode);
  const std::string& name = who->second.name;
  if (room_.locked) return refused(ProtocolError::Locked);
  if (session_.session().seated(name)) return refused(ProtocolError::NameTaken);
  if (static_cast<int>(seats_.size()) >= kMostTrainees) return refused(ProtocolError::HallFull);
  const int bidder = session_.join(now(), name);
  seats_.make(bidder);
  // Remembering the code lets takeCode return the same code, and lets later visits skip the
  // database.
  coded_[bidder] = {who->second.id, code};
  // This claim ties the bidder's kept lots to the roster entry.
  keeper_.claim(bidder, who->second.id);
  return bidder;
}

void Hall::takeCode(Peer& peer, HallPage& page) {
  if (!settings_.classId || !settings_.store) return refuse(peer, page, ProtocolError::NoClass);
  const int bidder = page.bidder;
  // A trainee who already has a code gets the same one again, and no new roster entry is made.
  if (const auto c = coded_.find(bidder); c != coded_.end())
    return publisher_.send(peer, codeMessage(personalCode(c->second.code)));
  if (session_.session().held()) return refuse(peer, page, ProtocolError::StorageAway);
  ResultsStore::RosterEntry entry;
  try {
    // The roster entry is made under the name the trainee uses in this hall.
    entry = settings_.store->addTrainee(*settings_.classId, session_.session().nameOf(bidder));
  } catch (const StoreError&) {
    return refuse(peer, page, ProtocolError::StorageAway);
  }
  coded_[bidder] = {entry.id, entry.code};
  // Their lots kept so far are theirs.
  keeper_.claim(bidder, entry.id);
  publisher_.send(peer, codeMessage(personalCode(entry.code)));
  // Publishing keeps the lots again, now with the claim in place.
  publish();
}

PersonalCode Hall::personalCode(const std::string& code) const {
  // Without a class the join address is built with an empty class id. The QR rows encode the join
  // address.
  const std::string join =
      personalJoinAddress(settings_.origin, settings_.classId.value_or(""), code);
  return {code, join, personalProgressAddress(settings_.origin, code), qrRows(join)};
}

void Hall::input(Peer& peer, HallPage& page, const ClientMessage& m) {
  const Input in = inputFrom(m.input);
  const std::int64_t t = now();
  departGone();
  // An input the session refuses is dropped quietly and nothing is published.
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
  // Each of the three outcomes is handled: a taken appraisal publishes and the other two are
  // refused.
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

void Hall::sendCsv(Peer& peer, HallPage& page, const std::string& hall) {
  // An empty hall name means this hall. Another hall's lots come from the store, so they are
  // refused while it is away.
  const bool another = !hall.empty() && hall != settings_.id;
  if (another && session_.session().held()) return refuse(peer, page, ProtocolError::StorageAway);
  std::optional<HallTable> lots;
  try {
    lots = keeper_.lotsOf(session_.session(), hall, room_.title, date_);
  } catch (const StoreError&) {
    return refuse(peer, page, ProtocolError::StorageAway);
  }
  // A missing hall gets an error reply that does not count as a refusal.
  if (!lots) return publisher_.send(peer, errorReply(ProtocolError::NoHall));
  publisher_.send(peer, csvMessage(hall.empty() ? settings_.id : hall, *lots));
}

// Every seat whose grace has passed by now is departed from the session.
void Hall::departGone() {
  const std::int64_t t = now();
  for (const int bidder : seats_.giveUp(t)) session_.depart(t, bidder);
}

void Hall::disconnected(Peer& peer) {
  const auto p = pages_.find(&peer);
  if (p == pages_.end()) return;
  // The page is copied before it is erased, since its role and bidder are still needed.
  const HallPage page = p->second;
  pages_.erase(p);
  // After the end, end() has already departed every seat.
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
  // When the last page leaves, the idle countdown starts again.
  watchIdle();
}

void Hall::seatLeft(int bidder) {
  const std::int64_t t = now();
  // The seat records when it was left. armSeats then schedules the moment its grace runs out.
  seats_.left(bidder, t);
  session_.leave(t, bidder);
  armSeats();
  publish();
}

// Every change ends here: the lots are kept, the views pushed, and the wake timer set to the
// session's new next sleep.
void Hall::publish() {
  keepEndedLots();
  publisher_.views();
  armWake();
}

// Only seated trainees are listed. Rivals and removed trainees have no seat.
std::vector<int> Hall::keptBidders() const {
  std::vector<int> trainees;
  for (const auto& [bidder, seat] : seats_.all()) trainees.push_back(bidder);
  return trainees;
}

void Hall::keepEndedLots() {
  keeper_.take(session_.session(), keptBidders());
  // While held only the retries write: a database away is not asked at every event.
  if (!session_.session().held()) write();
}

void Hall::write() {
  const bool held = session_.session().held();
  // A successful write stops the retries. If the session was held, the hold is released and the
  // trainers get the storage notice and hall list again.
  if (keeper_.write()) {
    retry_->cancel();
    if (!held) return;
    session_.hold(now(), false);
    publisher_.sendAll(HallPage::Role::Trainer, storageMessage(true, ""));
    if (const auto halls = keeper_.halls())
      publisher_.sendAll(HallPage::Role::Trainer, hallsMessage(*halls));
    return;
  }
  // Every failed write schedules the next try, held or not. The first failure also holds the
  // session.
  retry_->after(kRetryWrite, [this] {
    write();
    publish();
  });
  if (held) return;
  // No lot starts whose results could not be kept; the lot under way plays to its end.
  session_.hold(now(), true);
  publisher_.sendAll(HallPage::Role::Trainer, storageMessage(false, keeper_.error()));
}

void Hall::armWake() {
  // The session says how long until it next needs a tick. With none, the wake timer is cancelled.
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
  // The next give-up time is on the hall clock, and one already passed fires at once: with next at
  // 1000 and now at 1200 the delay is 0.
  seat_->after(std::max<std::int64_t>(0, *next - now()), [this] {
    departGone();
    armSeats();
    publish();
  });
}

void Hall::watchIdle() {
  if (!pages_.empty() || over_) return;
  idle_->after(kIdleEnd, [this] {
    // The pages are checked again when the timer fires, in case one is connected.
    if (pages_.empty()) end(Ending::Idle);
  });
}

void Hall::behind(Peer& peer) {
  const auto p = pages_.find(&peer);
  // Only a welcomed page that is still connected, before the end, gets the whole view sent again.
  if (over_ || p == pages_.end() || p->second.role == HallPage::Role::Unknown) return;
  publisher_.whole(peer, p->second);
}

void Hall::end(Ending how) {
  // The over_ check makes a second end, idle and trainer together for example, do nothing.
  if (over_) return;
  over_ = true;
  wake_->cancel();
  seat_->cancel();
  idle_->cancel();
  retry_->cancel();
  publisher_.stop();
  // Every trainee leaves with the hall: a lot under way stays unfinished in their results, and
  // is kept so.
  const std::int64_t t = now();
  for (const auto& [bidder, seat] : seats_.all()) session_.depart(t, bidder);
  keeper_.take(session_.session(), keptBidders());
  // The array is indexed by Ending's underlying value, so its order has to follow Ending's.
  const char* reason = kEndings[static_cast<int>(how)];
  const auto text = std::make_shared<const std::string>(endedMessage(reason, ""));
  // The trainer is led on to the hall that takes this one's place, if one does.
  const std::string next = settings_.replaced ? settings_.replaced() : std::string();
  const auto trainers = std::make_shared<const std::string>(endedMessage(reason, next));
  for (auto& [peer, page] : pages_) {
    // Trainers get the message with the next hall's address. The others get the plain one.
    peer->send(page.role == HallPage::Role::Trainer ? trainers : text);
    peer->close(CloseCode::Ended);
  }
  // The pages are cleared after being told, so their later disconnects find nothing.
  pages_.clear();
  seats_.emptyAll();
  closeWhenKept(how);
}

void Hall::closeWhenKept(Ending how) {
  // A hall's results outlive its pages: while the store fails the hall tries again (a server
  // that is stopping waits for it a while).
  if (!keeper_.end()) {
    retry_->after(kRetryWrite, [this, how] { closeWhenKept(how); });
    return;
  }
  // The owner may destroy the hall here: nothing of it is touched after.
  clock_->post([ended = ended_, how] { ended(how); });
}

}  // namespace kobaru
