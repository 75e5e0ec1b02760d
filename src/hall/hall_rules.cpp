// SPDX-License-Identifier: MIT
#include "hall/hall_rules.h"

#include <algorithm>

namespace kobaru::hall_rules {

namespace {

template <typename List, typename Item>
bool among(const List& list, const Item& item) {
  // A linear search, enough for these short arrays.
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

bool traineesButton(std::string_view name) {
  return among(kTraineesButtons, name);
}

bool traineeMay(const Input& in) {
  return among(kTraineesInputs, in.kind);
}

bool trainerMay(const Input& in) {
  switch (in.kind) {
    case InputKind::ButtonDown:
    case InputKind::ButtonUp:
    case InputKind::KeyDown:
    case InputKind::KeyUp:
    case InputKind::EntryKey:
    case InputKind::EntryText:
    case InputKind::EntryClick:
    case InputKind::Focus:
    case InputKind::MessageClosed:
      // Of these kinds, none may be on the end button or on a trainee's button. Ticks, loads and
      // every other kind are dropped by the default case.
      return in.name != kEndButton && !traineesButton(in.name);
    default:
      return false;
  }
}

bool startsALot(const Input& in) {
  return among(kLotStarters, in.name);
}

// Enter pressed on Command23, as an input the session runs like any other key.
Input forcedStop() {
  Input stop;
  stop.kind = InputKind::KeyDown;
  stop.name = "Command23";
  stop.key = U'\r';
  return stop;
}

}  // namespace kobaru::hall_rules
