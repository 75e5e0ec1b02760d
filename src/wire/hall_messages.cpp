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
  json kinds = json::array();
  for (InputKind k : hall_rules::kTraineesInputs) kinds.push_back(nameOf(k));
  return kinds;
}

}  // namespace

std::string trainerWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& join, bool localOnly,
                           const std::vector<std::string>& qr) {
  return wireText({{"type", "welcome"},
                   {"role", "trainer"},
                   {"layout", practiceLayoutJson(form)},
                   {"elements", elementsJson(elements)},
                   {"held", ""},
                   {"focus", nullptr},
                   {"join", join},
                   {"localOnly", localOnly},
                   {"qr", qr},
                   {"disabled", hall_rules::kTraineesButtons},
                   {"endButton", hall_rules::kEndButton},
                   {"sheetTexts", sheetTextsJson()}});
}

std::string traineeWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& seat, int bidder, const std::string& name) {
  return wireText({{"type", "welcome"},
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
                   {"sheetLook", sheetLookJson()}});
}

std::string traineesMessage(const HallSession& session, const std::map<int, bool>& connected) {
  json list = json::array();
  const auto standings = session.standings();
  const auto holder = session.rightHolder();
  for (const auto& [bidder, on] : connected) {
    const int b = bidder;  // a plain name, for the lambda (clang will not capture a binding)
    const auto s = std::find_if(standings.begin(), standings.end(),
                                [b](const Standing& st) { return st.bidder == b; });
    const std::optional<LimitMark> mark = session.limitMarkOf(b);
    const bool limited = mark && mark->limit;
    list.push_back({{"bidder", b},
                    {"name", session.nameOf(b)},
                    {"connected", on},
                    {"right", holder == b},
                    {"bids", s == standings.end() ? 0 : s->bids},
                    {"won", s == standings.end() ? 0 : s->summary.won},
                    {"limit", limited ? json(*mark->limit) : json(nullptr)},
                    {"over", limited && mark->passed}});
  }
  return wireText({{"type", "trainees"}, {"trainees", std::move(list)}});
}

std::string trainerResults(const HallSession& session) {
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
  json lots = json::array();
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

std::string traineeResults(const Results& results) {
  return wireText({{"type", "results"},
                   {"results", resultsJson(results)},
                   {"tsv", resultsTsv(results.lots())}});
}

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
    list.push_back(
        {{"hall", h.id}, {"opened", h.opened}, {"lots", h.lots}, {"current", h.current}});
  return wireText({{"type", "halls"}, {"halls", std::move(list)}});
}

std::string storageFailed(const std::string& why) {
  return wireText({{"type", "storage"}, {"ok", false}, {"message", why}});
}

std::string csvMessage(const std::string& hall, const std::string& text) {
  return wireText({{"type", "csv"}, {"hall", hall}, {"text", text}});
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
  if (!next.empty()) ended["next"] = next;
  return wireText(ended);
}

std::string elementList(const std::vector<DisplayedElement>& elements) {
  const std::string all = wireText(elementsJson(elements));
  return all.substr(1, all.size() - 2);
}

std::string joined(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "," + b;
}

std::string viewMessage(const std::string& changes, const std::vector<Effect>& effects,
                        const std::optional<std::string>& focus, const std::string& held) {
  const json tail = {{"effects", effectsJson(effects)},
                     {"focus", focus ? json(*focus) : json(nullptr)},
                     {"held", held}};
  const std::string text = wireText(tail);
  return R"({"type":"view","changes":[)" + changes + "]," + text.substr(1);
}

}  // namespace kobaru
