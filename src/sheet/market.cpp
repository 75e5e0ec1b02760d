// SPDX-License-Identifier: MIT
// The market table: what each model fetches by model year at the reference grade and mileage.
#include "sheet/market.h"

#include <array>
#include <cmath>

namespace kobaru {

namespace {

// Three models a body, a budget, a middle and a dear one, so that between them and the sheet's
// adjustments any car of any year can be worth what a lot's guide says. Names are our own.
constexpr std::array<CarModel, 36> kModels{{
    {"ミルテ", Body::Sedan, 74, 0.92, 1500},
    {"アスカーナ", Body::Sedan, 215, 0.942, 2000},
    {"ヴェルディオン", Body::Sedan, 640, 0.95, 3500},
    {"ピッコラン", Body::Hatchback, 67, 0.92, 1300},
    {"トルミナ", Body::Hatchback, 190, 0.944, 1500},
    {"リベラード", Body::Hatchback, 600, 0.952, 2000},
    {"ハーヴェ", Body::Wagon, 72, 0.92, 1500},
    {"カルネオ", Body::Wagon, 205, 0.942, 1800},
    {"ノルディカ", Body::Wagon, 620, 0.95, 2500},
    {"ファミーユ", Body::Minivan, 74, 0.92, 1500},
    {"ルーメラ", Body::Minivan, 220, 0.942, 2000},
    {"グランパレオ", Body::Minivan, 660, 0.95, 3500},
    {"コロン", Body::Kei, 64, 0.92, 660},
    {"ポプリナ", Body::Kei, 180, 0.944, 660},
    {"ミニョン", Body::Kei, 580, 0.953, 660},
    {"タルガス", Body::Suv, 74, 0.92, 1500},
    {"ブレイデン", Body::Suv, 225, 0.942, 2500},
    {"モンテクス", Body::Suv, 680, 0.95, 3500},
    {"ヴィエント", Body::Coupe, 72, 0.92, 1600},
    {"スカルダ", Body::Coupe, 210, 0.943, 2500},
    {"アルセリオ", Body::Coupe, 700, 0.95, 3800},
    {"トラクト", Body::Pickup, 74, 0.92, 2400},
    {"ランバス", Body::Pickup, 200, 0.942, 2800},
    {"ホークリッジ", Body::Pickup, 620, 0.95, 3500},
    {"ハコバ", Body::Van, 68, 0.92, 1500},
    {"トランシオ", Body::Van, 195, 0.943, 2000},
    {"カーゴラ", Body::Van, 590, 0.952, 2800},
    {"ハタケ", Body::KeiTruck, 62, 0.92, 660},
    {"ノラック", Body::KeiTruck, 175, 0.944, 660},
    {"ガッテン", Body::KeiTruck, 570, 0.953, 660},
    {"チッポ", Body::Compact, 66, 0.92, 1000},
    {"フィオナ", Body::Compact, 185, 0.944, 1300},
    {"クルーレ", Body::Compact, 590, 0.952, 1600},
    {"アーバナ", Body::Crossover, 72, 0.92, 1500},
    {"クロスティ", Body::Crossover, 210, 0.942, 1800},
    {"エルヴァン", Body::Crossover, 650, 0.95, 2500},
}};

}  // namespace

std::span<const CarModel> carModels() {
  return kModels;
}

std::vector<const CarModel*> modelsOf(Body body) {
  std::vector<const CarModel*> out;
  for (const CarModel& m : kModels)
    if (m.body == body) out.push_back(&m);
  return out;
}

double marketPrice(const CarModel& model, int year) {
  const int age = kNewestYear - year;
  return std::round(model.newPrice * std::pow(model.keptPerYear, age) * 10) / 10;
}

double referenceKm(int year) {
  return kReferenceKmPerYear * (kNewestYear - year + 1);
}

}  // namespace kobaru
