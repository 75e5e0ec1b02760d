// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>

#include "presentation/results_chart.h"
#include "results/results.h"

namespace kobaru {

// The 練習成績 window's contents: {revision, summary (columns of {label, value}), rows (newest
// lot first), differences (the chart's points: {lot, difference, percent}, oldest first)}.
nlohmann::json resultsJson(const Results& results);

// The window itself: {title, width, height, font, refreshMs, tableName, chartHeight,
// nothingSaved, hallNothingSaved, copyAll, chartTitle, headings}.
nlohmann::json resultsWindowJson();

// The chart as drawn at a size: {background, frame, font, texts ({kind, text, place, align,
// color}), zero ({x1, y1, x2, y2, color} or null), bars ({side, lot, place, color})}.
nlohmann::json resultsChartJson(const ResultsChart& chart);

// A size a page asks the chart at, in whole pixels: what is no number is none, and what is larger
// than any screen is cut down to one.
int chartPixels(double size);

}  // namespace kobaru
