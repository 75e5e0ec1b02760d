// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheet/drill.h"

namespace kobaru {

// How a simulated bidder bids: holding on from the start to its limit, jumping in late in the
// climb, only after the sell-out, or holding on but letting go early and slowly.
enum class RivalStyle { Steady, JumpsIn, Late, Cautious };
inline constexpr RivalStyle kRivalStyles[] = {RivalStyle::Steady, RivalStyle::JumpsIn,
                                              RivalStyle::Late, RivalStyle::Cautious};
// What each is called where people read it (着実 …) and where a course file names it (steady …).
const char* rivalStyleName(RivalStyle style);
const char* rivalStyleKey(RivalStyle style);
std::optional<RivalStyle> rivalStyleOfKey(std::string_view key);

// A simulated bidder of a course: its limit is drawn for each lot around the car's value times
// its reach.
struct RivalEntry {
  std::string name;
  RivalStyle style = RivalStyle::Steady;
  double reach = 1.0;
  friend bool operator==(const RivalEntry&, const RivalEntry&) = default;
};

// What one lot of a course sets; whatever it leaves out is drawn as in the full-automatic
// practice.
struct CourseLot {
  std::optional<double> start;       // thousands of yen, the clock's first price
  std::optional<double> guide;       // thousands of yen, the sell-out price the guide shows
  std::optional<double> floorLimit;  // thousands of yen, how far the floor goes past the sell-out
  std::vector<double> orders;        // 万円, the trainees' limits in 注文, by joining order
  friend bool operator==(const CourseLot&, const CourseLot&) = default;
};

// A course: lots run one after another at a speed and under a drill, with a pause after each.
struct Course {
  std::string id;  // its file's name, without .json
  std::string name;
  std::string summary;
  int level = 1;               // 1 (easy) to 5
  std::string speed = "0.05";  // seconds a step of the clock, as the speed entry takes it
  Drill drill = Drill::Free;
  int pauseSeconds = 0;  // after each lot, before the next goes on the board
  int lots = 10;
  std::vector<RivalEntry> rivals;
  std::vector<CourseLot> lotList;  // the given lots, in order; lots past them are drawn
  friend bool operator==(const Course&, const Course&) = default;
};

// The bounds a course is read within.
struct CourseBounds {
  static constexpr int kMostLots = 200;
  static constexpr int kMostPauseSeconds = 600;
  static constexpr int kMostRivals = 12;
  static constexpr double kLeastReach = 0.5;
  static constexpr double kMostReach = 1.5;
  static constexpr double kLeastSpeed = 0.01;  // seconds a step
  static constexpr double kMostSpeed = 1.0;
};

}  // namespace kobaru
