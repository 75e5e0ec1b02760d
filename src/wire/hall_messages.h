// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hall/hall_session.h"
#include "presentation/results_chart.h"
#include "wire/wire_text.h"

namespace kobaru {

// The hall's messages to its pages, as sent (docs/hall-protocol.md tells each).

// The welcome of the trainer's page: the whole screen, the trainees' address (`localOnly`: it
// opens on this computer alone) with its QR code's rows, and the rules the page keeps.
std::string trainerWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& join, bool localOnly,
                           const std::vector<std::string>& qr);
// A trainee's: their screen, their seat's token, their number and name.
std::string traineeWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& seat, int bidder, const std::string& name);
// The trainer's list of the trainees, by seat: whether each seat's page is connected.
std::string traineesMessage(const HallSession& session, const std::map<int, bool>& connected);
// The trainer's results: the standings, every lot of every trainee, and the lots' headings.
std::string trainerResults(const HallSession& session);
// A trainee's 練習成績.
std::string traineeResults(const Results& results);
// The lot on the board's sheet, every page's alike; with the market table of its body when the
// page has not the table of that body yet.
std::string sheetMessage(const HallSession& session, bool withMarket);
// The drill chosen and the lot's.
std::string drillMessage(const HallSession& session);
// A trainee's limit beside the price, and whether an appraisal is taken.
std::string limitMessage(const std::optional<LimitMark>& mark, bool appraising);
// A trainee's debrief card (none: take it down).
std::string debriefMessage(const std::optional<Debrief>& debrief);
// Whether an ended lot went to the trainee of the highest limit.
std::string efficiencyMessage(const Efficiency& e);
// The halls kept of the trainer's line, the newest first.
struct KeptHall {
  std::string id, opened;
  int lots = 0;
  bool current = false;
};
std::string hallsMessage(const std::vector<KeptHall>& halls);
// The results can no longer be kept, and why.
std::string storageFailed(const std::string& why);
std::string csvMessage(const std::string& hall, const std::string& text);
// A ping's answer, with the hall's clock.
std::string pongMessage(double t, std::int64_t now);
// A trainee's press made too long ago, and how long.
std::string staleMessage(std::int64_t delay);
std::string chartMessage(const ResultsChart& chart);
// The hall has ended, how (`reason`), and the trainer's address of the hall in its place ("" for
// none).
std::string endedMessage(std::string_view reason, const std::string& next);

// The elements' JSON without the brackets, to be joined with others into one view.
std::string elementList(const std::vector<DisplayedElement>& elements);
// Two such lists as one.
std::string joined(const std::string& a, const std::string& b);
// A view: `changes` as elementList writes them (the trainees' shared part is written once for
// all), then the effects, the focus and the button drawn held.
std::string viewMessage(const std::string& changes, const std::vector<Effect>& effects,
                        const std::optional<std::string>& focus, const std::string& held);

}  // namespace kobaru
