// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kobaru {

// How a trainee practises: 自由 (the guide price stands for the limit), 注文 (an order gives each
// trainee a private limit) or 査定 (the guide is hidden and the trainee's own appraisal is the
// limit).
enum class Drill { Free, Order, Appraisal };
inline constexpr std::array<Drill, 3> kDrills{Drill::Free, Drill::Order, Drill::Appraisal};

// "自由", "注文", "査定".
const char* drillName(Drill d);
// The drill of that name, or nothing.
std::optional<Drill> drillNamed(std::string_view name);
// A line for the chooser: what the drill asks of the trainee.
const char* drillHint(Drill d);

}  // namespace kobaru
