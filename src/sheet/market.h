// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include "sheet/lot_pictures.h"

namespace kobaru {

// What cars fetch, as a buyer's price reference (相場表) lists them: each model by model year at
// the reference grade 4 and the reference mileage for its age. Prices in ten-thousands of yen
// (万円), like the board's guide.
struct CarModel {
  const char* name;  // of our own invention
  Body body;
  double newPrice;     // at the newest model year, 万円
  double keptPerYear;  // the share of its price a model keeps from one model year to the older
  int displacementCc;
};

// The board's model years run 1 (oldest) to 15 (newest).
inline constexpr int kOldestYear = 1;
inline constexpr int kNewestYear = 15;
// The grade the table's prices are for, and the mileage: this much for every year of age, and
// once for the newest.
inline constexpr double kReferenceKmPerYear = 10'000;

std::span<const CarModel> carModels();
// The models of one body, the cheapest first.
std::vector<const CarModel*> modelsOf(Body body);
// The table's price of the model in that year, 万円, rounded to one decimal as the table shows it.
double marketPrice(const CarModel& model, int year);
// The reference mileage of a car of that model year, km.
double referenceKm(int year);

}  // namespace kobaru
