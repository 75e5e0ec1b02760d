// SPDX-License-Identifier: MIT
#include "results_data.h"

#include <vector>

#include "json_val.h"
#include "presentation/results_chart.h"
#include "results/summary.h"
#include "wire/results_json.h"

namespace kobaru {

using emscripten::val;

val resultsLayout() {
  return toVal(resultsWindowJson());
}

val resultsView(const Results& results) {
  return toVal(resultsJson(results));
}

val resultsChart(const val& differences, double width, double height) {
  // The points as a results view gives them; what is not one is no point.
  std::vector<WonDifference> points;
  // A value that is not an array gives zero points, and the chart is built from an empty list.
  const int count = differences.isArray() ? differences["length"].as<int>() : 0;
  constexpr const char* kFields[] = {"lot", "difference", "percent"};
  for (int i = 0; i < count; ++i) {
    const nlohmann::json p = fieldsOf(differences[i], kFields);
    // A point is kept only when all three fields are numbers. If one is missing or not a number,
    // that point alone is dropped and the rest are still read. For example, {lot: 3, difference:
    // "x", percent: 2} is skipped.
    if (p.value("lot", nlohmann::json()).is_number() &&
        p.value("difference", nlohmann::json()).is_number() &&
        p.value("percent", nlohmann::json()).is_number())
      points.push_back(
          {p["lot"].get<int>(), p["difference"].get<double>(), p["percent"].get<double>()});
  }
  // Width and height pass through chartPixels before the chart is laid out.
  return toVal(
      resultsChartJson(kobaru::resultsChart(points, chartPixels(width), chartPixels(height))));
}

}  // namespace kobaru
