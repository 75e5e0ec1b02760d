// SPDX-License-Identifier: MIT
// The hall's rules: who may press what, which inputs count, what starts a lot and how the hall
// stops the program's own lots. The server and the hall's session read them here, and the pages
// are sent what they need of them with their welcome.
#pragma once

#include <array>
#include <string_view>

#include "session/input.h"

namespace kobaru::hall_rules {

// The trainees' own buttons, the bid button and 確認: the trainer sees them but does not press
// them (the operator does not bid).
inline constexpr std::array<std::string_view, 2> kTraineesButtons = {"Command12", "Command14"};
// The kinds of a trainee's input the hall takes: their hand on those buttons, no more.
inline constexpr std::array<InputKind, 4> kTraineesInputs = {
    InputKind::ButtonDown, InputKind::ButtonUp, InputKind::KeyDown, InputKind::KeyUp};
// 練習終了: the trainer's page asks, then ends the hall with a message of its own.
inline constexpr std::string_view kEndButton = "Command25";
// What starts a lot, which a hall that cannot keep its results refuses.
inline constexpr std::array<std::string_view, 5> kLotStarters = {
    "Command1", "Command7", "Command10", "Command11", "Command26"};

bool traineesButton(std::string_view name);
// A trainee's input the hall runs; any other is dropped.
bool traineeMay(const Input& in);
// The trainer's: the screen's buttons, keys and entries but the trainees' buttons and the end
// button; the hall's clock is the server's, so no page ticks, loads or pauses it.
bool trainerMay(const Input& in);
bool startsALot(const Input& in);
// 強制停止 by Enter: the program's own lots stop and the screen waits in manual mode.
Input forcedStop();

}  // namespace kobaru::hall_rules
