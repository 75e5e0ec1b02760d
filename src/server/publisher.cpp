// SPDX-License-Identifier: MIT
#include "server/publisher.h"

#include <algorithm>
#include <optional>

#include "wire/element_json.h"
#include "wire/hall_messages.h"

namespace kobaru {

namespace {

// A view whose effects a page may miss, if it falls behind (late sounds are noise), or one that
// must reach it (a message the hall waits for the trainer to close, the results to show).
Sending viewSending(const std::vector<Effect>& effects) {
  const bool missable = std::all_of(effects.begin(), effects.end(), [](const Effect& e) {
    return e.kind == EffectKind::Sound || e.kind == EffectKind::Beep;
  });
  return missable ? Sending::View : Sending::Kept;
}

bool sameMark(const std::optional<LimitMark>& a, const std::optional<LimitMark>& b) {
  if (!a || !b) return !a && !b;
  return a->drill == b->drill && a->limit == b->limit && a->passed == b->passed;
}

}  // namespace

Publisher::Publisher(HallClock& clock, JournalledSession& session, const Seats& seats,
                     HallPages& pages, RoomState& room)
    : clock_(clock), session_(session), seats_(seats), pages_(pages), room_(room) {}

void Publisher::views() {
  Reply op = session_.operatorReply();
  if (!op.changes.empty() || !op.effects.empty() || op.focus) {
    const auto text = std::make_shared<const std::string>(
        viewMessage(elementList(op.changes), op.effects, op.focus, op.held));
    for (auto& [peer, page] : pages_) {
      if (page.role != HallPage::Role::Trainer) continue;
      page.held = op.held;
      peer->send(text, viewSending(op.effects));
    }
  }
  const std::string shared = elementList(session_.sharedChanges());
  // Trainees who are shown the same are sent one text: most of a room reads the same record's
  // lines (each their own line as "YOU", the others' as another buyer's), so a room's views are
  // a few texts, however many read them. So many kinds are looked through, no more.
  constexpr std::size_t kKindsCompared = 16;
  struct Written {
    Reply reply;
    std::shared_ptr<const std::string> text;
  };
  std::vector<Written> written;
  bool screens = false;
  for (auto& [peer, page] : pages_) {
    screens = screens || page.role == HallPage::Role::Screen;
    if (page.role != HallPage::Role::Trainee) continue;
    Reply own = session_.bidderReply(page.bidder);
    if (shared.empty() && own.changes.empty() && own.effects.empty()) continue;
    page.held = own.held;
    const Sending kind = viewSending(own.effects);
    const auto same = std::find_if(written.begin(), written.end(), [&own](const Written& w) {
      return w.reply.held == own.held && w.reply.effects == own.effects &&
             writtenAlike(w.reply.changes, own.changes);
    });
    if (same != written.end()) {
      peer->send(same->text, kind);
      continue;
    }
    auto text = std::make_shared<const std::string>(
        viewMessage(joined(shared, elementList(own.changes)), own.effects, std::nullopt, own.held));
    if (written.size() < kKindsCompared) written.push_back({std::move(own), text});
    peer->send(std::move(text), kind);
  }
  // The rooms' screens see the board alike, once for all of them.
  if (screens) {
    const std::vector<DisplayedElement> own = session_.watcherChanges();
    if (!shared.empty() || !own.empty())
      sendAll(HallPage::Role::Screen,
              std::make_shared<const std::string>(
                  viewMessage(joined(shared, elementList(own)), {}, std::nullopt, "")),
              Sending::View);
  }
  desks();
  room(screens);
  lists();
}

void Publisher::room(bool screens) {
  const HallSession& session = session_.session();
  const bool due = std::exchange(roomDue_, false);
  if (due || session.phaseRevision() != phaseShown_) {
    phaseShown_ = session.phaseRevision();
    const auto text = std::make_shared<const std::string>(hallMessage(session, room_));
    for (auto& [peer, page] : pages_)
      if (page.role != HallPage::Role::Unknown) peer->send(text);
  }
  if (due) roomLotShown_ = ~session.roomLotRevision();  // the card again, with names or without
  if (session.roomLotRevision() != roomLotShown_) {
    roomLotShown_ = session.roomLotRevision();
    const auto text = std::make_shared<const std::string>(
        roomDebriefMessage(session.roomLotShown() ? &session.roomLots().back() : nullptr, room_));
    for (auto& [peer, page] : pages_)
      if (page.role == HallPage::Role::Trainer || page.role == HallPage::Role::Screen)
        peer->send(text);
  }
  if (session.phase() == HallSession::Phase::Finished && !std::exchange(finalSent_, true)) {
    const auto text = std::make_shared<const std::string>(finalMessage(session, room_));
    for (auto& [peer, page] : pages_)
      if (page.role != HallPage::Role::Unknown) peer->send(text);
  }
  if (!screens) return;
  std::string right = rightMessage(session, room_);
  if (right == rightShown_) return;
  rightShown_ = std::move(right);
  sendAll(HallPage::Role::Screen, rightShown_);
}

void Publisher::screen(Peer& peer) {
  connections();
  send(peer, peopleMessage(session_.session(), room_));
  send(peer, rightMessage(session_.session(), room_));
}

void Publisher::connections() {
  room_.connected.clear();
  for (const auto& [bidder, seat] : seats_.all()) room_.connected[bidder] = seat.peer != nullptr;
}

void Publisher::desks() {
  const HallSession& session = session_.session();
  const bool newSheet = session.sheetRevision() != sheetRevision_;
  if (newSheet) {
    // A page has the market table of the body of the sheet before: a new body's goes along.
    const std::optional<Body> body =
        session.sheet() ? std::optional<Body>(session.sheet()->model->body) : std::nullopt;
    sheetText_ = std::make_shared<const std::string>(sheetMessage(session, body != sheetBody_));
    sheetBody_ = body;
    sheetRevision_ = session.sheetRevision();
  }
  const std::pair<Drill, Drill> drill{session.drill(), session.lotDrill()};
  const auto& efficiencies = session.efficiencies();
  // Most events change no desk: the pages are looked at only when the hall's sheet, drill,
  // debriefs or efficiency lines have, or when a lot with limits runs (its marks follow the
  // price). A room in 自由 thus pays nothing for its desks between lots.
  const bool changed = newSheet || drill != drillShown_ ||
                       session.debriefsRevision() != debriefsShown_ ||
                       efficiencies.size() != efficienciesShown_;
  if (!changed && session.lotDrill() == Drill::Free) return;
  debriefsShown_ = session.debriefsRevision();
  efficienciesShown_ = efficiencies.size();
  drillShown_ = drill;
  std::shared_ptr<const std::string> drillText;
  for (auto& [peer, page] : pages_) {
    if (page.role == HallPage::Role::Unknown) continue;
    if (page.sheetShown != sheetRevision_) {
      page.sheetShown = sheetRevision_;
      peer->send(sheetText_);
    }
    if (page.drillShown != drill) {
      if (!drillText) drillText = std::make_shared<const std::string>(drillMessage(session));
      page.drillShown = drill;
      peer->send(drillText);
    }
    if (page.role == HallPage::Role::Trainee) {
      limitAndDebrief(*peer, page);
      continue;
    }
    if (page.role == HallPage::Role::Screen) continue;
    for (; page.efficienciesShown < efficiencies.size(); ++page.efficienciesShown)
      send(*peer, efficiencyMessage(efficiencies[page.efficienciesShown]));
  }
}

void Publisher::limitAndDebrief(Peer& peer, HallPage& page) {
  const HallSession& session = session_.session();
  const std::optional<LimitMark> mark = session.limitMarkOf(page.bidder);
  const bool appraising = session.appraising(page.bidder);
  if (!sameMark(mark, page.limitShown) || appraising != page.appraisingShown) {
    page.limitShown = mark;
    page.appraisingShown = appraising;
    send(peer, limitMessage(mark, appraising));
  }
  if (session.debriefRevision(page.bidder) != page.debriefShown) {
    page.debriefShown = session.debriefRevision(page.bidder);
    send(peer, debriefMessage(session.debriefOf(page.bidder)));
  }
}

void Publisher::desk(Peer& peer, HallPage& page) {
  const HallSession& session = session_.session();
  send(peer, sheetMessage(session, true));
  page.sheetShown = session.sheetRevision();
  send(peer, drillMessage(session));
  page.drillShown = {session.drill(), session.lotDrill()};
  if (page.role == HallPage::Role::Trainee) {
    const std::optional<LimitMark> mark = session.limitMarkOf(page.bidder);
    page.limitShown = mark;
    page.appraisingShown = session.appraising(page.bidder);
    send(peer, limitMessage(mark, page.appraisingShown));
    page.debriefShown = session.debriefRevision(page.bidder);
    if (const auto debrief = session.debriefOf(page.bidder)) send(peer, debriefMessage(debrief));
    return;
  }
  if (page.role == HallPage::Role::Screen) return;
  const auto& efficiencies = session.efficiencies();
  page.efficienciesShown = efficiencies.size();
  if (!efficiencies.empty()) send(peer, efficiencyMessage(efficiencies.back()));
}

void Publisher::lists() {
  // The trainer's lists cover the whole room, and a room bids many times a second: they go out
  // at most every kListsEvery, the newest then.
  if (!listsDue_) {
    listsDue_ = true;
    lists_->after(std::max<std::int64_t>(0, listsSentAt_ + kListsEvery - clock_.now()),
                  [this] { sendLists(); });
  }
  // A lot's end changes the whole room's results at once: they go out a few at a time, between
  // the events, so that the hall does not stand still while each trainee's is written.
  const bool waiting = !resultsDue_.empty();
  for (const auto& [peer, page] : pages_)
    if (page.role == HallPage::Role::Trainee &&
        session_.session().resultsOf(page.bidder)->revision() != page.resultsShown)
      resultsDue_.insert(page.bidder);
  if (!waiting && !resultsDue_.empty()) sendResultsLater();
}

void Publisher::sendResultsLater() {
  results_->after(0, [this] { sendDueResults(); });
}

void Publisher::sendDueResults() {
  for (int n = 0; n < kResultsARound && !resultsDue_.empty(); ++n) {
    const int bidder = *resultsDue_.begin();
    resultsDue_.erase(resultsDue_.begin());
    const auto seat = seats_.all().find(bidder);
    const auto page = seat == seats_.all().end() ? pages_.end() : pages_.find(seat->second.peer);
    if (page == pages_.end()) continue;
    const Results& results = *session_.session().resultsOf(bidder);
    if (results.revision() == page->second.resultsShown) continue;
    page->second.resultsShown = results.revision();
    send(*page->first, traineeResults(results), Sending::Results);
  }
  if (!resultsDue_.empty()) sendResultsLater();
}

void Publisher::sendLists() {
  listsDue_ = false;
  listsSentAt_ = clock_.now();
  const HallSession& session = session_.session();
  connections();
  std::string trainees = traineesMessage(session, room_);
  if (trainees != traineesShown_) {
    traineesShown_ = trainees;
    sendAll(HallPage::Role::Trainer, std::make_shared<const std::string>(std::move(trainees)),
            Sending::Trainees);
  }
  if (std::any_of(pages_.begin(), pages_.end(),
                  [](const auto& p) { return p.second.role == HallPage::Role::Screen; })) {
    std::string people = peopleMessage(session, room_);
    if (people != peopleShown_) {
      peopleShown_ = std::move(people);
      sendAll(HallPage::Role::Screen, peopleShown_, Sending::Trainees);
    }
  }
  // The trainer's results change with the lots that start and end (and those the hall
  // confirms), not with every bid of a running one.
  std::array<std::size_t, 3> lots = {seats_.size(), 0, session.confirmedByHall().size()};
  for (const auto& [bidder, seat] : seats_.all()) {
    const Lots& l = session.resultsOf(bidder)->lots();
    lots[1] += 2 * l.size() + (!l.empty() && l.back().outcome != Outcome::Running ? 1 : 0);
  }
  if (lots != resultsShown_) {
    resultsShown_ = lots;
    sendAll(HallPage::Role::Trainer, trainerResults(session), Sending::Results);
  }
}

void Publisher::whole(Peer& peer, const HallPage& page) {
  // Every element as it stands, as the welcome gives them.
  const std::vector<DisplayedElement> all =
      page.role == HallPage::Role::Trainer  ? session_.operatorAll()
      : page.role == HallPage::Role::Screen ? session_.watcherAll()
                                            : session_.bidderAll(page.bidder);
  send(peer, viewMessage(elementList(all), {}, std::nullopt, page.held), Sending::View);
}

void Publisher::send(Peer& peer, const std::string& text, Sending kind) {
  peer.send(std::make_shared<const std::string>(text), kind);
}

void Publisher::sendAll(HallPage::Role role, const std::string& text, Sending kind) {
  sendAll(role, std::make_shared<const std::string>(text), kind);
}

void Publisher::sendAll(HallPage::Role role, const std::shared_ptr<const std::string>& text,
                        Sending kind) {
  for (auto& [peer, page] : pages_)
    if (page.role == role) peer->send(text, kind);
}

void Publisher::stop() {
  lists_->cancel();
  results_->cancel();
}

}  // namespace kobaru
