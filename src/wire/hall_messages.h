// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course.h"
#include "hall/hall_session.h"
#include "presentation/results_chart.h"
#include "wire/course_json.h"
#include "wire/wire_text.h"

namespace kobaru {

// The hall's messages to its pages, as sent (docs/hall-protocol.md tells each).

// Where the hall's pages are: the trainees' address (`localOnly`: it opens on this computer
// alone) with its QR code's rows, and the room's screen's address with its viewing key.
struct HallAddresses {
  std::string join;
  bool localOnly = false;
  std::vector<std::string> qr;
  std::string screen, view;
};
// The welcome of the trainer's page: the whole screen, the addresses, the rules the page keeps,
// and the class the hall is for (none: no class).
std::string trainerWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const HallAddresses& addresses,
                           const std::optional<std::string>& className);
// The room's screen's: the board as a trainee who does not bid sees it, and the join address.
std::string screenWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                          const HallAddresses& addresses);
// What the hall knows of the room beyond its session: each trainee's page, connected or not,
// and the device it said it runs on; whether the room is locked; whether the screen names people.
struct RoomState {
  std::string title;
  bool locked = false;
  bool namesShown = true;
  std::map<int, bool> connected;       // by seat
  std::map<int, std::string> devices;  // by seat, as the page said ("" for unsaid)
};
// The hall's phase, title and lots, every page's alike.
std::string hallMessage(const HallSession& session, const RoomState& room);
// The courses the trainer may choose, and the chosen one.
struct CourseOffer {
  const Course* course;
  bool uploaded = false;
};
std::string coursesMessage(const std::vector<CourseOffer>& courses,
                           const std::optional<std::string>& chosen);
// The answer to an upload: the new course's id, or every fault.
std::string uploadedMessage(const std::optional<std::string>& course,
                            const std::vector<CourseFault>& faults);
// The room's screen's list of who is in the room.
std::string peopleMessage(const HallSession& session, const RoomState& room);
// Who holds the right now, as the room's screen shows it.
std::string rightMessage(const HallSession& session, const RoomState& room);
// The room's debrief card of the lot just ended (none: take it down).
std::string roomDebriefMessage(const RoomLot* lot, const RoomState& room);
// The standings and every lot, once the course has ended.
std::string finalMessage(const HallSession& session, const RoomState& room);
// A class's trainee's personal code and addresses.
struct PersonalCode {
  std::string code, join, progress;
  std::vector<std::string> qr;  // the join address as a QR code's rows
};
// A trainee's: their screen, their seat's token, their number and name, whether the hall is a
// class's, and the seat's personal code if it has one.
std::string traineeWelcome(const Form1& form, const std::vector<DisplayedElement>& elements,
                           const std::string& seat, int bidder, const std::string& name,
                           bool classHall, const PersonalCode* code);
// The code a trainee took.
std::string codeMessage(const PersonalCode& code);
// The trainer's list of the trainees and rivals, in the order of joining.
std::string traineesMessage(const HallSession& session, const RoomState& room);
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
  std::string title;
  std::optional<std::string> course;
  int trainees = 0;
};
std::string hallsMessage(const std::vector<KeptHall>& halls);
// Whether the results can be written now, and why not.
std::string storageMessage(bool available, const std::string& why);
std::string csvMessage(const std::string& hall, const HallTable& table);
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
