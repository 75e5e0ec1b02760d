// SPDX-License-Identifier: MIT
#include "presentation/displayed_element.h"

#include <cmath>

#include "practice/form1.h"
#include "presentation/accessible_names.h"
#include "presentation/caption_rooms.h"

namespace kobaru {

namespace {

// A line of a caption is its font's size high: a point is 20 twips.
constexpr double kTwipsPerPoint = 20;

// The caption's line is the font's size in points times 20 twips, and a line counts once at least
// three quarters of it fits: (height + line/4) / line, floored. For a 9-point font the line is 180
// twips: a height of 315 gives (315 + 45) / 180 = 2 lines, a height of 310 gives 1.97, so 1. A
// font size of zero, below zero or not a number gives 0 instead of dividing by it.
int wholeLinesOf(const Label& l) {
  const double line = l.font.size * kTwipsPerPoint;
  if (!(line > 0)) return 0;
  return static_cast<int>(std::floor((l.height + line / 4) / line));
}

// The blanks of a caption are ASCII spaces and ideographic spaces (U+3000), in UTF-8.
std::size_t blankAt(const std::string& s, std::size_t i) {
  // Gives the blank's length in bytes at `i`, or 0 when no blank starts there; `i` must lie inside
  // `s`. Near the end the three-byte compare sees fewer bytes and cannot match.
  if (s[i] == ' ') return 1;
  if (s.compare(i, 3, "\xE3\x80\x80") == 0) return 3;
  return 0;
}

std::optional<CaptionAroundBox> aroundBoxOf(const Label& l, const Form1& form) {
  for (const CaptionRoom& room : kCaptionRooms) {
    if (room.label != l.name) continue;
    const Element* box = form.element(room.box);
    if (!box) return std::nullopt;
    const std::string& c = l.caption;
    std::size_t start = 0;
    while (start < c.size() && blankAt(c, start) == 0) ++start;
    std::size_t end = start;
    while (end < c.size()) {
      const std::size_t blank = blankAt(c, end);
      if (blank == 0) break;
      end += blank;
    }
    return CaptionAroundBox{c.substr(0, start), c.substr(end), box->left - l.left,
                            box->left + box->width - l.left};
  }
  return std::nullopt;
}

// The element is copied as its concrete type, so the variant holds the matching alternative; the
// caller's T must agree with `e.kind`.
template <typename T>
DisplayedElement copied(const Element& e) {
  DisplayedElement d;
  d.state = static_cast<const T&>(e);
  d.accessibleName = accessibleName(e);
  return d;
}

}  // namespace

// A multi-line box is the record whether or not it is locked; a single-line box is a Box when
// locked and an Entry when not. A Line kind, or any value the switch does not name, gives a Line.
Control controlOf(const Element& e) {
  switch (e.kind) {
    case Kind::Label:
      return Control::Label;
    case Kind::Button:
      return Control::Button;
    case Kind::TextBox: {
      const auto& box = static_cast<const TextBox&>(e);
      return box.multiLine ? Control::Record : box.locked ? Control::Box : Control::Entry;
    }
    case Kind::Picture:
      return Control::Picture;
    case Kind::Line:
      break;
  }
  return Control::Line;
}

// The reference points into `state`, so it holds only while this object lives and its state is not
// reassigned.
const Element& DisplayedElement::element() const {
  return std::visit([](const auto& e) -> const Element& { return e; }, state);
}

// Only labels get layout, and a caption read around a box takes the place of its line count,
// leaving wholeLines at 0.
DisplayedElement displayed(const Element& e, const Form1& form) {
  switch (e.kind) {
    case Kind::Label: {
      const auto& l = static_cast<const Label&>(e);
      DisplayedElement d = copied<Label>(e);
      d.aroundBox = aroundBoxOf(l, form);
      if (!d.aroundBox) d.wholeLines = wholeLinesOf(l);
      return d;
    }
    case Kind::Button:
      return copied<Button>(e);
    case Kind::TextBox:
      return copied<TextBox>(e);
    case Kind::Picture:
      return copied<Picture>(e);
    case Kind::Line:
      break;
  }
  return copied<Line>(e);
}

// `now` must be a text box whose text is strictly longer than `was`'s and begins with it; equal
// text gives nothing. Comparing whole states would always fail on the text, so `now`'s text is cut
// back, the rest compared, and the text restored. Both results leave `now` as it came. For
// example, "応札記録" (12 bytes) followed by "\r\nYOU  52.3" gives 12 when nothing else changed.
std::optional<std::size_t> appendedTo(const DisplayedElement& was, DisplayedElement& now) {
  const auto* before = std::get_if<TextBox>(&was.state);
  auto* after = std::get_if<TextBox>(&now.state);
  if (!before || !after || after->text.size() <= before->text.size() ||
      after->text.compare(0, before->text.size(), before->text) != 0)
    return std::nullopt;
  // The rest compared as it is, with the text cut back to what it was for the while.
  const std::size_t length = before->text.size();
  std::string added = after->text.substr(length);
  after->text.resize(length);
  const bool rest = was.state == now.state && was.accessibleName == now.accessibleName &&
                    was.wholeLines == now.wholeLines && was.aroundBox == now.aroundBox;
  after->text += added;
  return rest ? std::optional<std::size_t>(length) : std::nullopt;
}

// The first change's offset is saved before `change` is overwritten. When the second is no append,
// the merge is a whole replacement. When it is, the viewer still holds the first change's starting
// text only if the first was an append too: appends after 12 and then after 30 merge into one
// after 12. After a full first change, `from` is empty and so is the merged offset.
void followWith(DisplayedElement& change, const DisplayedElement& next) {
  const std::optional<std::size_t> from = change.appendedAfter;
  change = next;
  if (!next.appendedAfter) return;
  // Appended to what the first change made: told from what came before the first, if that
  // was an append too.
  change.appendedAfter = from;
}

}  // namespace kobaru
