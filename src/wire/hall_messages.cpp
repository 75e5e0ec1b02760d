// SPDX-License-Identifier: MIT
#include "wire/hall_messages.h"

#include <algorithm>

#include "hall/hall_rules.h"
#include "presentation/results_text.h"
#include "wire/element_json.h"
#include "wire/layout_json.h"
#include "wire/results_json.h"
#include "wire/session_json.h"
#include "wire/sheet_json.h"
#include "wire/sheet_look_json.h"

namespace kobaru {

using nlohmann::json;

namespace {

// The kinds of input the hall takes from a trainee: the page sends no other.
json traineesInputs() {
  // Names every input kind in kTraineesInputs, in that order.
  json kinds = json::array();
  for (InputKind k : hall_rules::kTraineesInputs) kinds.push_back(nameOf(k));
  return kinds;
}

// What the trainer's and the room screen's welcomes share: the board and the join address.
json boardWelcome(const char* role, const Form1& form,
                  const std::vector<DisplayedElement>& elements, const HallAddresses& a) {
  // A welcome starts with no button held and no focus. The role-specific fields are added to the
  // result by the caller.
  return {{"type", "welcome"},
          {"role", role},
          {"layout", practiceLayoutJson(form)},
          {"elements", elementsJson(elements)},
          {"held", ""},
          {"focus", nullptr},
          {"join", a.join},
          {"localOnly", a.localOnly},
          {"qr", a.qr},
          {"sheetTexts", sheetTextsJson()}};
}

}  // namespace

std::string trainerWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const HallAddresses& a, const std::optional<std::string>& className) {
  // One entry per style in kRivalStyles, each with its key and its display name, in the order of
  // that array.
  json styles = json::array();
  for (const RivalStyle s : kRivalStyles)
    styles.push_back({{"style", rivalStyleKey(s)}, {"name", rivalStyleName(s)}});
  json welcome = boardWelcome("trainer", form, elements, a);
  welcome["disabled"] = hall_rules::kTraineesButtons;
  welcome["endButton"] = hall_rules::kEndButton;
  welcome["screen"] = a.screen;
  welcome["view"] = a.view;
  welcome["rivalStyles"] = std::move(styles);
  // null when the hall is for no class.
  welcome["className"] = className ? json(*className) : json(nullptr);
  return wireText(welcome);
}

std::string screenWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                          const HallAddresses& a) {
  return wireText(boardWelcome("screen", form, elements, a));
}

namespace {

// Both tables are indexed by the enum's integer value, so their order has to follow the order of
// Phase and of the buyer enum.
constexpr const char* kPhases[] = {"lobby", "running", "paused", "finished"};
constexpr const char* kBuyers[] = {"trainee", "rival", "floor", "nobody"};

// An empty optional becomes JSON null and is never left out, so the page always finds the key.
json optionalJson(const std::optional<double>& v) {
  return v ? json(*v) : json(nullptr);
}

json roomLotJson(const RoomLot& l, bool namesShown) {
  // The winner is named only when the room shows names and the lot has a winner; otherwise it is
  // null, and an empty name is never sent.
  const bool named = namesShown && !l.winner.empty();
  return {{"lot", l.lot},
          {"price", optionalJson(l.price)},
          {"guide", optionalJson(l.guide)},
          {"guideIsValue", l.guideIsValue},
          {"buyer", kBuyers[static_cast<int>(l.buyer)]},
          {"winner", named ? json(l.winner) : json(nullptr)},
          {"margin", optionalJson(l.margin)},
          {"highestWon", l.highestWon ? json(*l.highestWon) : json(nullptr)}};
}

// Keeps the order of session.standings(). The total margin is sent as text from differenceText,
// not as a number.
json standingsJson(const HallSession& session) {
  json standings = json::array();
  for (const Standing& s : session.standings()) {
    standings.push_back({{"place", s.place},
                         {"bidder", s.bidder},
                         {"name", s.name},
                         {"bids", s.bids},
                         {"won", s.summary.won},
                         {"totalMargin", differenceText(s.summary.totalMargin)},
                         {"overLimit", s.summary.overLimit}});
  }
  return standings;
}

}  // namespace

// "lot" is the count of lots put so far. "lots" is null when lotsToRun has no value.
std::string hallMessage(const HallSession& session, const RoomState& room) {
  const auto& course = session.course();
  const auto lots = session.lotsToRun();
  return wireText({{"type", "hall"},
                   {"phase", kPhases[static_cast<int>(session.phase())]},
                   {"title", room.title},
                   {"course", course ? json(course->name) : json(nullptr)},
                   {"byHand", session.byHand()},
                   {"lot", session.lotsPut()},
                   {"lots", lots ? json(*lots) : json(nullptr)},
                   {"waiting", session.waiting()},
                   {"locked", room.locked},
                   {"namesShown", room.namesShown}});
}

std::string coursesMessage(const std::vector<CourseOffer>& courses,
                           const std::optional<std::string>& chosen) {
  json list = json::array();
  for (const CourseOffer& o : courses) {
    // Every offer's course pointer is dereferenced, so it must not be null.
    const Course& c = *o.course;
    json rivals = json::array();
    for (const RivalEntry& r : c.rivals)
      rivals.push_back({{"name", r.name}, {"style", rivalStyleName(r.style)}, {"reach", r.reach}});
    list.push_back({{"id", c.id},
                    {"name", c.name},
                    {"summary", c.summary},
                    {"level", c.level},
                    {"speed", c.speed},
                    {"drill", drillName(c.drill)},
                    {"pauseSeconds", c.pauseSeconds},
                    {"lots", c.lots},
                    {"rivals", std::move(rivals)},
                    {"uploaded", o.uploaded}});
  }
  return wireText({{"type", "courses"},
                   {"courses", std::move(list)},
                   {"chosen", chosen ? json(*chosen) : json(nullptr)}});
}

std::string uploadedMessage(const std::optional<std::string>& course,
                            const std::vector<CourseFault>& faults) {
  json list = json::array();
  for (const CourseFault& f : faults) list.push_back({{"place", f.place}, {"what", f.what}});
  return wireText({{"type", "uploaded"},
                   {"course", course ? json(*course) : json(nullptr)},
                   {"faults", std::move(list)}});
}

std::string peopleMessage(const HallSession& session, const RoomState& room) {
  json people = json::array();
  // Lists people in roster order. Rivals always count as connected. A trainee counts as connected
  // only when its seat is in room.connected and marked true.
  for (const int b : session.roster()) {
    const bool rival = session.isRival(b);
    const auto seat = room.connected.find(b);
    people.push_back({{"name", session.nameOf(b)},
                      {"rival", rival},
                      {"connected", rival || (seat != room.connected.end() && seat->second)}});
  }
  return wireText({{"type", "people"}, {"people", std::move(people)}});
}

std::string rightMessage(const HallSession& session, const RoomState& room) {
  const Form1& f = session.form();
  const std::optional<int> holder = session.rightHolder();
  // A holder that is a rival reads "rival", any other holder "trainee". With no holder, it reads
  // "floor" when the form's taninkenri is nonzero and its serityuu is 1, and "nobody" otherwise.
  // The name is sent only when there is a holder and names are shown.
  const char* who = holder ? (session.isRival(*holder) ? "rival" : "trainee")
                    : f.taninkenri != 0 && f.serityuu == 1 ? "floor"
                                                           : "nobody";
  return wireText(
      {{"type", "right"},
       {"holder", who},
       {"name", holder && room.namesShown ? json(session.nameOf(*holder)) : json(nullptr)}});
}

std::string roomDebriefMessage(const RoomLot* lot, const RoomState& room) {
  return wireText(
      {{"type", "roomDebrief"}, {"lot", lot ? roomLotJson(*lot, room.namesShown) : json(nullptr)}});
}

std::string finalMessage(const HallSession& session, const RoomState& room) {
  json lots = json::array();
  const auto& all = session.roomLots();
  // Walks roomLots backward, so the last one in the session comes first.
  for (auto l = all.rbegin(); l != all.rend(); ++l)
    lots.push_back(roomLotJson(*l, room.namesShown));
  return wireText(
      {{"type", "final"}, {"standings", standingsJson(session)}, {"lots", std::move(lots)}});
}

std::string traineeWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& seat, int bidder, const std::string& name,
                           bool classHall, const PersonalCode* code) {
  json welcome = {{"type", "welcome"},
                  {"role", "trainee"},
                  {"layout", practiceLayoutJson(form)},
                  {"elements", elementsJson(elements)},
                  {"held", ""},
                  {"focus", nullptr},
                  {"seat", seat},
                  {"resultsWindow", resultsWindowJson()},
                  {"inputs", traineesInputs()},
                  {"bidder", bidder},
                  {"name", name},
                  {"sheetTexts", sheetTextsJson()},
                  {"sheetLook", sheetLookJson()},
                  {"classHall", classHall}};
  // The personal-code fields are added only when a code is passed; otherwise the keys are absent,
  // not null.
  if (code) {
    welcome["code"] = code->code;
    welcome["join"] = code->join;
    welcome["codeQr"] = code->qr;
    welcome["progress"] = code->progress;
  }
  return wireText(welcome);
}

std::string codeMessage(const PersonalCode& code) {
  return wireText({{"type", "code"},
                   {"code", code.code},
                   {"join", code.join},
                   {"qr", code.qr},
                   {"progress", code.progress}});
}

std::string traineesMessage(const HallSession& session, const RoomState& room) {
  json list = json::array();
  // Computes the standings once per message and searches them for each bidder. A bidder not in
  // them shows 0 bids and 0 won.
  const auto standings = session.standings();
  const auto holder = session.rightHolder();
  for (const int b : session.roster()) {
    const Rival* rival = session.rivalOf(b);
    const auto s = std::find_if(standings.begin(), standings.end(),
                                [b](const Standing& st) { return st.bidder == b; });
    const auto seat = room.connected.find(b);
    const auto device = room.devices.find(b);
    std::optional<double> limit;
    bool over = false;
    // Outside the lobby, a rival's limit comes from the rival itself, and it is over when the
    // form's kakaku exceeds ten times that limit: limit 30 with kakaku 310 is over. Everyone else,
    // and a rival still in the lobby, takes the limit and `over` from their limit mark, and only
    // when that mark has a limit.
    if (rival && session.phase() != HallSession::Phase::Lobby) {
      limit = rival->limit();
      over = limit && session.form().kakaku > *limit * 10;
    } else if (const std::optional<LimitMark> mark = session.limitMarkOf(b); mark && mark->limit) {
      limit = mark->limit;
      over = mark->passed;
    }
    list.push_back(
        {{"bidder", b},
         {"name", session.nameOf(b)},
         {"rival", rival != nullptr},
         {"device", device != room.devices.end() && !device->second.empty() ? json(device->second)
                                                                            : json(nullptr)},
         {"style", rival ? json(rivalStyleName(rival->entry().style)) : json(nullptr)},
         {"connected", rival || (seat != room.connected.end() && seat->second)},
         {"right", holder == b},
         {"bids", s == standings.end() ? 0 : s->bids},
         {"won", s == standings.end() ? 0 : s->summary.won},
         {"limit", optionalJson(limit)},
         {"over", over}});
  }
  return wireText({{"type", "trainees"}, {"trainees", std::move(list)}});
}

std::string trainerResults(const HallSession& session) {
  json standings = standingsJson(session);
  json lots = json::array();
  // Each trainee lot row carries the bidder, the name and the lot's cells from lotCells; the
  // tables' headings go beside them.
  for (const TraineeLot& l : session.lots())
    lots.push_back({{"bidder", l.bidder}, {"name", l.name}, {"cells", lotCells(*l.lot)}});
  const auto heads = [](const TableHeads& t) {
    return json{{"name", t.name}, {"headings", t.headings}};
  };
  return wireText(
      {{"type", "results"},
       {"standings", std::move(standings)},
       {"lots", std::move(lots)},
       {"tables", {{"standings", heads(standingsHeads())}, {"lots", heads(lotsHeads())}}}});
}

// Sends the results both as JSON and as tab-separated text of their lots.
std::string traineeResults(const Results& results) {
  return wireText({{"type", "results"},
                   {"results", resultsJson(results)},
                   {"tsv", resultsTsv(results.lots())}});
}

// "marked" is always sent, as nulls when there is no sheet. The market table is built whenever
// there is a sheet, since the marked row and column come from it, but it is sent only when
// withMarket asks for it.
std::string sheetMessage(const HallSession& session, bool withMarket) {
  const AuctionSheet* sheet = session.sheet();
  json message = {{"type", "sheet"}, {"sheet", sheet ? sheetJson(*sheet) : json(nullptr)}};
  json marked = {{"row", nullptr}, {"column", nullptr}};
  if (sheet) {
    json market = marketTableJson(sheet->model->body, sheet);
    marked = {{"row", market["row"]}, {"column", market["column"]}};
    if (withMarket) message["market"] = std::move(market);
  }
  message["marked"] = std::move(marked);
  return wireText(message);
}

std::string drillMessage(const HallSession& session) {
  return wireText({{"type", "drill"},
                   {"drill", drillName(session.drill())},
                   {"lot", drillName(session.lotDrill())}});
}

std::string limitMessage(const std::optional<LimitMark>& mark, bool appraising) {
  return wireText({{"type", "limit"},
                   {"mark", mark ? limitMarkJson(*mark) : json(nullptr)},
                   {"appraising", appraising}});
}

std::string debriefMessage(const std::optional<Debrief>& debrief) {
  return wireText(
      {{"type", "debrief"}, {"debrief", debrief ? debriefJson(*debrief) : json(nullptr)}});
}

std::string efficiencyMessage(const Efficiency& e) {
  // Generic lambda so that each optional field, whatever its type, becomes its value or null.
  const auto optional = [](const auto& v) { return v ? json(*v) : json(nullptr); };
  return wireText({{"type", "efficiency"},
                   {"efficiency",
                    {{"lot", e.lot},
                     {"highestWon", e.highestWon},
                     {"highest", e.highest},
                     {"highestLimit", e.highestLimit},
                     {"secondLimit", optional(e.secondLimit)},
                     {"winner", optional(e.winner)},
                     {"price", optional(e.price)},
                     {"text", efficiencyText(e)}}}});
}

std::string hallsMessage(const std::vector<KeptHall>& halls) {
  json list = json::array();
  for (const KeptHall& h : halls)
    list.push_back({{"hall", h.id},
                    {"title", h.title},
                    {"opened", h.opened},
                    {"course", h.course ? json(*h.course) : json(nullptr)},
                    {"trainees", h.trainees},
                    {"lots", h.lots},
                    {"current", h.current}});
  return wireText({{"type", "halls"}, {"halls", std::move(list)}});
}

std::string storageMessage(bool available, const std::string& why) {
  // "why" is blanked when storage is available, so a stale reason never reaches the page.
  return wireText({{"type", "storage"}, {"available", available}, {"why", available ? "" : why}});
}

std::string csvMessage(const std::string& hall, const HallTable& table) {
  return wireText(
      {{"type", "csv"}, {"hall", hall}, {"file", hallCsvFile(table)}, {"text", hallCsv(table)}});
}

std::string pongMessage(double t, std::int64_t now) {
  return wireText({{"type", "pong"}, {"t", t}, {"now", now}});
}

std::string staleMessage(std::int64_t delay) {
  return wireText({{"type", "stale"}, {"delay", delay}});
}

std::string chartMessage(const ResultsChart& chart) {
  return wireText({{"type", "chart"}, {"chart", resultsChartJson(chart)}});
}

std::string endedMessage(std::string_view reason, const std::string& next) {
  json ended = {{"type", "ended"}, {"reason", reason}};
  // With an empty `next`, the key is left out rather than sent as "".
  if (!next.empty()) ended["next"] = next;
  return wireText(ended);
}

// Drops the first and last characters of the serialised array, its brackets. An empty list gives
// "" from "[]".
std::string elementList(const std::vector<DisplayedElement>& elements) {
  const std::string all = wireText(elementsJson(elements));
  return all.substr(1, all.size() - 2);
}

// Joins with a comma only when both sides have something, so no list gets a stray comma: "" and
// "x" give "x".
std::string joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "," + b;
}

// `changes` is pasted in raw, so it must be a comma-separated list of JSON values, as elementList
// and joined make.
std::string viewMessage(const std::string& changes, const std::vector<Effect>& effects,
                        const std::optional<std::string>& focus, const std::string& held) {
  const json tail = {{"effects", effectsJson(effects)},
                     {"focus", focus ? json(*focus) : json(nullptr)},
                     {"held", held}};
  const std::string text = wireText(tail);
  // Drops the tail object's opening brace so that its members follow "],". With no changes this
  // gives {"type":"view","changes":[],"effects":…}.
  return R"({"type":"view","changes":[)" + changes + "]," + text.substr(1);
}

}  // namespace kobaru
