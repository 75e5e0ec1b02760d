// SPDX-License-Identifier: MIT
#include "course/course.h"

namespace kobaru {

namespace {
struct StyleNames {
  RivalStyle style;
  const char* name;
  const char* key;
};
// Each style has one row pairing its displayed name with its course-file key, and the three
// lookups below search these rows.
constexpr StyleNames kStyleNames[] = {
    {RivalStyle::Steady, "着実", "steady"},
    {RivalStyle::JumpsIn, "飛び込み", "jumpsIn"},
    {RivalStyle::Late, "売り切り後", "late"},
    {RivalStyle::Cautious, "慎重", "cautious"},
};
const StyleNames& namesOf(RivalStyle style) {
  for (const StyleNames& n : kStyleNames)
    if (n.style == style) return n;
  // A style not in the table gets Steady's names rather than a null pointer.
  return kStyleNames[0];
}
}  // namespace

const char* rivalStyleName(RivalStyle style) {
  return namesOf(style).name;
}

const char* rivalStyleKey(RivalStyle style) {
  return namesOf(style).key;
}

// The key must match exactly: "jumpsIn" gives JumpsIn, but "jumpsin" or an empty key gives
// nullopt.
std::optional<RivalStyle> rivalStyleOfKey(std::string_view key) {
  for (const StyleNames& n : kStyleNames)
    if (key == n.key) return n.style;
  return std::nullopt;
}

}  // namespace kobaru
