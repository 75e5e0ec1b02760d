// SPDX-License-Identifier: MIT
#include "wire/progress_json.h"

#include <nlohmann/json.hpp>

#include "presentation/results_text.h"
#include "sheet/drill.h"

namespace kobaru {

namespace {

using nlohmann::json;

// An empty optional becomes JSON null rather than a missing key, so each object keeps the same
// keys whether or not a value is present.
template <typename T>
json orNull(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

// Serves both a hall's figures and the total, so both have the same shape; appraisalError and the
// median stop reaction are null when the summary holds no value for them.
json figuresJson(const Summary& s) {
  return {{"seen", s.seen},
          {"bidOn", s.bidOn},
          {"won", s.won},
          {"totalMargin", s.totalMargin},
          {"overLimit", s.overLimit},
          {"overLimitBy", s.overLimitBy},
          {"chancesMissed", s.chancesMissed},
          {"appraised", s.appraised},
          {"appraisalError", orNull(s.appraisalError)},
          {"stopReactionMs", orNull(s.stop.medianMs)}};
}

// A hall's progress; its lots left out where only its figures are wanted.
json hallJson(const HallProgress& h, bool withLots) {
  // The key is always sent: without withLots the array stays empty rather than being dropped, so
  // readers never meet a missing lots.
  json lots = json::array();
  if (withLots)
    for (const ProgressLot& l : h.lots)
      lots.push_back({{"lot", l.lot},
                      {"outcome", outcomeText(l.outcome)},
                      {"drill", drillName(l.drill)},
                      {"margin", orNull(l.margin)},
                      {"overBy", orNull(l.overBy)},
                      {"missed", l.missed},
                      {"appraisalError", orNull(l.appraisalError)},
                      {"stopReactionMs", orNull(l.stopReactionMs)}});
  // Each hall is named both by its id and its title, with the figures beside the lots they sum up.
  return {{"hall", h.hall},
          {"title", h.title},
          {"opened", h.opened},
          {"figures", figuresJson(h.figures)},
          {"lots", std::move(lots)}};
}

// Keeps the order of p.halls and passes the same withLots to every hall.
json hallsJson(const Progress& p, bool withLots) {
  json halls = json::array();
  for (const HallProgress& h : p.halls) halls.push_back(hallJson(h, withLots));
  return halls;
}

// Names and titles are the people's own text: anything not UTF-8 is replaced, not refused.
std::string dumped(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// The trainee's own page carries every hall with its lots; openHall and join come out as null when
// unset.
std::string traineeProgressJson(const TraineePage& page) {
  return dumped({{"trainee", page.trainee},
                 {"name", page.name},
                 {"className", page.className},
                 {"openHall", orNull(page.openHall)},
                 {"join", orNull(page.join)},
                 {"halls", hallsJson(page.progress, true)},
                 {"total", figuresJson(page.progress.total)}});
}

// Each member's halls go with figures only (withLots false), so the class page gets per-hall
// numbers without every lot of every trainee.
std::string classViewJson(const ClassPage& page) {
  json trainees = json::array();
  for (const ClassPage::Member& m : page.trainees)
    trainees.push_back({{"id", m.id},
                        {"name", m.name},
                        {"code", m.code},
                        {"join", m.join},
                        {"qr", m.qr},
                        {"progress", m.progress},
                        {"added", m.added},
                        {"halls", hallsJson(m.figures, false)},
                        {"total", figuresJson(m.figures.total)}});
  // course is the only optional field of a class hall and becomes null when unset; trainees and
  // lots are counts passed as they are.
  json halls = json::array();
  for (const ClassPage::Hall& h : page.halls)
    halls.push_back({{"hall", h.hall},
                     {"title", h.title},
                     {"opened", h.opened},
                     {"course", orNull(h.course)},
                     {"trainees", h.trainees},
                     {"lots", h.lots},
                     {"open", h.open}});
  // The page's own id, name and creation text wrap the two arrays built above.
  return dumped({{"id", page.id},
                 {"name", page.name},
                 {"created", page.created},
                 {"trainees", std::move(trainees)},
                 {"halls", std::move(halls)}});
}

}  // namespace kobaru
