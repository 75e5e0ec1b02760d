// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "practice/random.h"
#include "sheet/market.h"

namespace kobaru {

// The overall grade of an auction sheet, best first; R and RA mark a repaired car.
enum class Grade { S, G6, G5, G45, G4, G35, G3, G2, G1, R, RA };
// "S", "6", "5", "4.5", ... "R", "RA".
const char* gradeText(Grade g);
bool repaired(Grade g);

// A mark on the damage map: A1–A3 scratches, U1–U3 dents, W1–W3 repair waves, S rust, C
// corrosion, X to replace, XX replaced, Y cracks.
enum class DamageCode { A1, A2, A3, U1, U2, U3, W1, W2, W3, S, C, X, XX, Y };
const char* damageText(DamageCode c);
// The parts of the body the map marks; each has its place on the outline seen from above.
enum class CarPart {
  FrontBumper,
  Bonnet,
  Windscreen,
  Roof,
  RearGate,
  RearBumper,
  LeftFrontWing,
  LeftFrontDoor,
  LeftRearDoor,
  LeftRearWing,
  RightFrontWing,
  RightFrontDoor,
  RightRearDoor,
  RightRearWing,
};
const char* partName(CarPart p);

struct Damage {
  DamageCode code;
  CarPart part;
  friend bool operator==(const Damage&, const Damage&) = default;
};

// One lot's auction sheet (出品票).
struct AuctionSheet {
  int lot = 0;
  const CarModel* model = nullptr;
  int year = kNewestYear;  // the model year the board shows (nensiki)
  int pictureNumber = 0;
  int km = 0;
  // Texts from the program's own lists, so a sheet is drawn without copying any.
  const char* colour = "";
  const char* shift = "AT";  // "AT", "CVT", "MT"
  std::vector<const char*> equipment;
  int inspectionMonths = 0;  // 車検 left; 0: none
  Grade grade = Grade::G4;
  char exterior = 'B';  // A (best) to E
  char interior = 'B';
  std::vector<Damage> damages;
  std::vector<const char*> remarks;
};

// One of the documented adjustments from the table's price to the car's value.
struct Adjustment {
  enum class Kind { Grade, Mileage, Damage, Repaired };
  Kind kind;
  std::string label;  // as the sheet's reader sees it: "評価点 3.5", "走行距離 +23,000 km", ...
  double amount;      // 万円 it adds (negative: takes)
};

// What the car is worth: the table's price, each adjustment, and the value (万円, one decimal).
struct Valuation {
  double marketPrice = 0;
  std::vector<Adjustment> adjustments;
  double value = 0;
  // The adjustment that moved the price most, if any did.
  const Adjustment* weightiest() const;
};

Valuation valuationOf(const AuctionSheet& sheet);

// The adjustments' own numbers, for the reader of the market table: a grade's factor (for R and
// RA, the repaired history's), a damage mark's cost in 万円, and how mileage counts: this share
// of the price for every 10,000 km off the year's reference, within these bounds.
double gradeFactor(Grade g);
double damageCost(DamageCode c);
inline constexpr double kMileageSharePerTenThousandKm = 0.04;
inline constexpr double kLeastMileageFactor = 0.70;
inline constexpr double kMostMileageFactor = 1.12;
inline constexpr std::array<Grade, 11> kGradesBestFirst{
    Grade::S,  Grade::G6, Grade::G5, Grade::G45, Grade::G4, Grade::G35,
    Grade::G3, Grade::G2, Grade::G1, Grade::R,   Grade::RA};
inline constexpr int kDamageCodes = static_cast<int>(DamageCode::Y) + 1;

// A sheet for a lot whose value should be `target` 万円: a car of the picture's body and colour,
// of the board's model year, drawn from `rnd` so that its valuation lies within a few percent of
// the target (as close as the table allows for targets beyond every model's reach).
AuctionSheet drawSheet(const Rnd& rnd, int lot, double target, int year, int pictureNumber);

}  // namespace kobaru
