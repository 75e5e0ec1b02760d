// SPDX-License-Identifier: MIT
// A lot's auction sheet: its valuation by the documented adjustments, and drawing one that is
// worth what the lot should be.
#include "sheet/auction_sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kobaru {

namespace {

struct GradeRow {
  Grade grade;
  const char* text;
  double factor;  // against grade 4; for R and RA, the repaired history's
  int weight;     // how often sheets carry it, of 100
  int damages;    // how many marks a car of this grade carries
};
constexpr std::array<GradeRow, 11> kGrades{{
    {Grade::S, "S", 1.20, 2, 0},
    {Grade::G6, "6", 1.14, 3, 0},
    {Grade::G5, "5", 1.08, 8, 1},
    {Grade::G45, "4.5", 1.04, 20, 2},
    {Grade::G4, "4", 1.00, 25, 3},
    {Grade::G35, "3.5", 0.93, 18, 4},
    {Grade::G3, "3", 0.85, 10, 5},
    {Grade::G2, "2", 0.70, 4, 6},
    {Grade::G1, "1", 0.55, 2, 8},
    {Grade::R, "R", 0.70, 5, 3},
    {Grade::RA, "RA", 0.80, 3, 2},
}};

const GradeRow& rowOf(Grade g) {
  return kGrades[static_cast<std::size_t>(g)];
}

struct DamageRow {
  const char* text;
  double cost;  // 万円 to put right
  int weight;   // how often a mark is this one
};
constexpr std::array<DamageRow, 14> kDamages{{
    {"A1", 0.3, 22},
    {"A2", 0.8, 16},
    {"A3", 1.5, 6},
    {"U1", 0.5, 14},
    {"U2", 1.2, 8},
    {"U3", 2.5, 3},
    {"W1", 0.8, 6},
    {"W2", 1.5, 4},
    {"W3", 3.0, 2},
    {"S", 1.0, 4},
    {"C", 2.0, 2},
    {"X", 3.5, 3},
    {"XX", 1.0, 4},
    {"Y", 2.0, 6},
}};

constexpr double kPerTenThousandKm = kMileageSharePerTenThousandKm;
constexpr int kLeastKm = 300;
constexpr int kMostKm = 250'000;
// A sheet's value lies within kAimSpread of the target it is drawn for, and within kFitted of
// the value it aims at.
constexpr double kAimSpread = 0.02;
constexpr double kFitted = 0.02;
// What a grade one step off the one drawn costs a candidate in the drawing's search, against
// a mileage 1/3 off the one drawn.
constexpr double kGradeStepCost = 0.6;
// Nothing is worth less than this, 万円.
constexpr double kLeastValue = 1.0;

double mileageFactor(int year, int km) {
  const double off = (km - referenceKm(year)) / 10'000;
  return std::clamp(1 - kPerTenThousandKm * off, kLeastMileageFactor, kMostMileageFactor);
}

double marksCost(const std::vector<Damage>& damages) {
  double cost = 0;
  for (const Damage& d : damages) cost += kDamages[static_cast<std::size_t>(d.code)].cost;
  return cost;
}

double round1(double v) {
  return std::round(v * 10) / 10;
}

// The value without its account, for the drawing's search.
double quickValue(double market, int year, Grade grade, int km, double damages) {
  const double v = market * rowOf(grade).factor * mileageFactor(year, km) - damages;
  return std::max(kLeastValue, round1(v));
}

template <typename Row, std::size_t N>
std::size_t weighted(const std::array<Row, N>& rows, double r) {
  int total = 0;
  for (const Row& row : rows) total += row.weight;
  double at = r * total;
  for (std::size_t i = 0; i < N; ++i) {
    at -= rows[i].weight;
    if (at < 0) return i;
  }
  return N - 1;
}

std::size_t pick(double r, std::size_t n) {
  return std::min(n - 1, static_cast<std::size_t>(r * static_cast<double>(n)));
}

constexpr std::array<CarPart, 13> kBodyParts{
    CarPart::FrontBumper,    CarPart::Bonnet,         CarPart::Roof,
    CarPart::RearGate,       CarPart::RearBumper,     CarPart::LeftFrontWing,
    CarPart::LeftFrontDoor,  CarPart::LeftRearDoor,   CarPart::LeftRearWing,
    CarPart::RightFrontWing, CarPart::RightFrontDoor, CarPart::RightRearDoor,
    CarPart::RightRearWing,
};

constexpr std::array<const char*, 6> kCommonEquipment{
    "ナビ", "バックカメラ", "ETC", "ドライブレコーダー", "アルミホイール", "スマートキー",
};
constexpr std::array<const char*, 6> kRemarks{
    "禁煙車", "ワンオーナー", "記録簿あり", "タバコ臭あり", "ペット同乗歴あり", "取扱説明書あり",
};

const char* bodyEquipment(Body b) {
  switch (b) {
    case Body::Minivan:
      return "両側パワースライドドア";
    case Body::Suv:
    case Body::Pickup:
    case Body::Crossover:
    case Body::KeiTruck:
      return "4WD";
    case Body::Sedan:
    case Body::Coupe:
      return "本革シート";
    case Body::Wagon:
    case Body::Van:
      return "ルーフレール";
    case Body::Hatchback:
    case Body::Kei:
    case Body::Compact:
      return "シートヒーター";
  }
  return "";
}

char letter(int i) {
  return static_cast<char>('A' + std::clamp(i, 0, 4));
}

std::string kmText(double km) {
  const long long k = std::llround(std::abs(km));
  std::string digits = std::to_string(k);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return digits + " km";
}

}  // namespace

double gradeFactor(Grade g) {
  return rowOf(g).factor;
}

double damageCost(DamageCode c) {
  return kDamages[static_cast<std::size_t>(c)].cost;
}

const char* gradeText(Grade g) {
  return rowOf(g).text;
}

bool repaired(Grade g) {
  return g == Grade::R || g == Grade::RA;
}

const char* damageText(DamageCode c) {
  return kDamages[static_cast<std::size_t>(c)].text;
}

const char* partName(CarPart p) {
  switch (p) {
    case CarPart::FrontBumper:
      return "フロントバンパー";
    case CarPart::Bonnet:
      return "ボンネット";
    case CarPart::Windscreen:
      return "フロントガラス";
    case CarPart::Roof:
      return "ルーフ";
    case CarPart::RearGate:
      return "リアゲート";
    case CarPart::RearBumper:
      return "リアバンパー";
    case CarPart::LeftFrontWing:
      return "左フロントフェンダー";
    case CarPart::LeftFrontDoor:
      return "左前ドア";
    case CarPart::LeftRearDoor:
      return "左後ドア";
    case CarPart::LeftRearWing:
      return "左リアフェンダー";
    case CarPart::RightFrontWing:
      return "右フロントフェンダー";
    case CarPart::RightFrontDoor:
      return "右前ドア";
    case CarPart::RightRearDoor:
      return "右後ドア";
    case CarPart::RightRearWing:
      return "右リアフェンダー";
  }
  return "";
}

const Adjustment* Valuation::weightiest() const {
  const Adjustment* best = nullptr;
  for (const Adjustment& a : adjustments)
    if (a.amount != 0 && (!best || std::abs(a.amount) > std::abs(best->amount))) best = &a;
  return best;
}

Valuation valuationOf(const AuctionSheet& sheet) {
  Valuation v;
  if (!sheet.model) return v;
  const int year = std::clamp(sheet.year, kOldestYear, kNewestYear);
  v.marketPrice = marketPrice(*sheet.model, year);
  const GradeRow& g = rowOf(sheet.grade);
  const double graded = v.marketPrice * g.factor;
  if (repaired(sheet.grade)) {
    v.adjustments.push_back({Adjustment::Kind::Repaired,
                             std::string("修復歴あり（評価点 ") + g.text + "）",
                             round1(graded - v.marketPrice)});
  } else {
    v.adjustments.push_back(
        {Adjustment::Kind::Grade, std::string("評価点 ") + g.text, round1(graded - v.marketPrice)});
  }
  const double off = sheet.km - referenceKm(year);
  const double mileaged = graded * mileageFactor(year, sheet.km);
  v.adjustments.push_back({Adjustment::Kind::Mileage,
                           std::string("走行距離 ") + (off < 0 ? "−" : "+") + kmText(off),
                           round1(mileaged - graded)});
  const double cost = marksCost(sheet.damages);
  v.adjustments.push_back({Adjustment::Kind::Damage,
                           "損傷 " + std::to_string(sheet.damages.size()) + " か所",
                           -round1(cost)});
  v.value = std::max(kLeastValue, round1(mileaged - cost));
  return v;
}

AuctionSheet drawSheet(const Rnd& rnd, int lot, double target, int year, int pictureNumber) {
  year = std::clamp(year, kOldestYear, kNewestYear);
  const LotPicture& picture = lotPicture(pictureNumber);
  AuctionSheet s;
  s.lot = lot;
  s.year = year;
  s.pictureNumber = pictureNumber;
  s.colour = picture.colour;

  // Every draw is made, in this order, whatever the search then keeps, so that one lot's sheet
  // takes the same number of draws as any other's.
  const std::size_t preferred = weighted(kGrades, rnd());
  const double kmShape = 0.5 + rnd();  // of the reference mileage
  constexpr int kMarks = 8;
  std::array<Damage, kMarks> marks;
  for (Damage& mark : marks) {
    const auto code = static_cast<DamageCode>(weighted(kDamages, rnd()));
    const double where = rnd();
    const CarPart part =
        code == DamageCode::Y ? CarPart::Windscreen : kBodyParts[pick(where, kBodyParts.size())];
    mark = {code, part};
  }
  const double shift = rnd();
  std::array<double, kCommonEquipment.size() + 1> equipment{};
  for (double& e : equipment) e = rnd();
  const double inspection = rnd();
  const double interior = rnd();
  const double remark = rnd();
  const double aimDraw = rnd();

  // The car is worth about the target, not to the tenth: a guide is a market's word, not a sum.
  const double aim = target * (1 + kAimSpread * (aimDraw - 0.5) * 2);
  // The model, grade and mileage that bring the value close to the aim, preferring the grade and
  // the mileage drawn: at the mileage drawn, or at the one that closes the gap.
  const double wantedKm = kmShape * referenceKm(year);
  // What the first n marks cost, for each n.
  std::array<double, kMarks + 1> markCosts{};
  for (int i = 0; i < kMarks; ++i)
    markCosts[static_cast<std::size_t>(i) + 1] =
        markCosts[static_cast<std::size_t>(i)] +
        kDamages[static_cast<std::size_t>(marks[static_cast<std::size_t>(i)].code)].cost;
  std::array<const CarModel*, 3> models{};
  std::array<double, 3> markets{};
  std::size_t modelCount = 0;
  for (const CarModel& model : carModels())
    if (model.body == picture.body && modelCount < models.size()) {
      markets[modelCount] = marketPrice(model, year);
      models[modelCount++] = &model;
    }
  // Grades nearest the one drawn first: once a grade's distance alone costs more than the best
  // found, no grade further off can do better.
  double bestScore = std::numeric_limits<double>::infinity();
  for (std::size_t step = 0; step < kGrades.size() && kGradeStepCost * step < bestScore; ++step) {
    for (const int side : {-1, 1}) {
      if (step == 0 && side > 0) continue;
      const auto gi =
          static_cast<std::ptrdiff_t>(preferred) + side * static_cast<std::ptrdiff_t>(step);
      if (gi < 0 || gi >= static_cast<std::ptrdiff_t>(kGrades.size())) continue;
      const GradeRow& g = kGrades[static_cast<std::size_t>(gi)];
      const double cost = markCosts[static_cast<std::size_t>(std::min(g.damages, kMarks))];
      for (std::size_t m = 0; m < modelCount; ++m) {
        const double factor = std::clamp((aim + cost) / (markets[m] * g.factor),
                                         kLeastMileageFactor, kMostMileageFactor);
        const double solvedKm = referenceKm(year) + (1 - factor) / kPerTenThousandKm * 10'000;
        for (const double km : {wantedKm, solvedKm}) {
          const int roundedKm =
              std::clamp(static_cast<int>(std::round(km / 100) * 100), kLeastKm, kMostKm);
          const double value = quickValue(markets[m], year, g.grade, roundedKm, cost);
          const double error = std::abs(value - aim) / std::max(aim, kLeastValue);
          const double score = (error > kFitted ? 100 + error * 100 : 0) +
                               kGradeStepCost * static_cast<double>(step) +
                               3 * std::abs(roundedKm - wantedKm) / wantedKm;
          if (score < bestScore) {
            bestScore = score;
            s.model = models[m];
            s.grade = g.grade;
            s.km = roundedKm;
          }
        }
      }
    }
  }
  s.damages.assign(marks.begin(), marks.begin() + std::min(rowOf(s.grade).damages, kMarks));

  const bool manualBody = picture.body == Body::Coupe || picture.body == Body::KeiTruck;
  s.shift = shift < (manualBody ? 0.4 : 0.05) ? "MT" : shift < 0.6 ? "AT" : "CVT";
  for (std::size_t i = 0; i < kCommonEquipment.size(); ++i)
    if (equipment[i] < 0.5) s.equipment.push_back(kCommonEquipment[i]);
  if (equipment.back() < 0.4) s.equipment.push_back(bodyEquipment(picture.body));
  s.inspectionMonths = inspection < 0.2 ? 0 : 1 + static_cast<int>(pick(inspection, 24));

  const std::size_t gradeIndex = static_cast<std::size_t>(s.grade);
  const double repairs = marksCost(s.damages);
  s.exterior = letter(repairs <= 0 ? 0 : repairs < 2 ? 1 : repairs < 5 ? 2 : repairs < 9 ? 3 : 4);
  const int interiorBase = gradeIndex <= 2 ? 0 : gradeIndex <= 5 ? 1 : gradeIndex <= 7 ? 2 : 3;
  s.interior = letter(interiorBase + (interior < 0.3 ? 1 : 0));
  if (s.grade == Grade::R) s.remarks.push_back("修復歴あり（骨格部位の交換）");
  if (s.grade == Grade::RA) s.remarks.push_back("修復歴あり（軽微な骨格修正）");
  s.remarks.push_back(kRemarks[pick(remark, kRemarks.size())]);
  return s;
}

}  // namespace kobaru
