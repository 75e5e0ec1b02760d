// SPDX-License-Identifier: MIT
// The drills' names and what each asks of the trainee.
#include "sheet/drill.h"

namespace kobaru {

const char* drillName(Drill d) {
  switch (d) {
    case Drill::Free:
      return "自由";
    case Drill::Order:
      return "注文";
    case Drill::Appraisal:
      return "査定";
  }
  return "";
}

std::optional<Drill> drillNamed(std::string_view name) {
  for (Drill d : kDrills)
    if (name == drillName(d)) return d;
  return std::nullopt;
}

const char* drillHint(Drill d) {
  switch (d) {
    case Drill::Free:
      return "落札の目安を上限として練習します";
    case Drill::Order:
      return "お客様の注文（上限）が出品ごとに届きます。上限までで買ってください";
    case Drill::Appraisal:
      return "目安は隠れます。スタート前に出品票と相場表から査定額を入れてください";
  }
  return "";
}

}  // namespace kobaru
