// SPDX-License-Identifier: MIT
#include "hall/bidder_view.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "practice/form1.h"
#include "practice/numbers.h"
#include "presentation/desk_look.h"
#include "presentation/trainee_view.h"

namespace kobaru {

namespace {

// Copies of the screen's signs of whose the right and the win are, drawn again for one viewer.
struct SignsSeen {
  // Held by value, so drawing on these leaves the form's own elements as they were.
  Label Label10, kenri, kenri2;
  TextBox tenmei;
  Label jibun, tanin;
  Button Command10, Command14;

  // Both brace lists follow the fields' declared order and must list them alike.
  static SignsSeen of(const Form1& f) {
    return {f.Label10, f.kenri, f.kenri2, f.tenmei, f.jibun, f.tanin, f.Command10, f.Command14};
  }
  WhoseSigns signs() {
    return {Label10, kenri, kenri2, tenmei, jibun, tanin, Command10, Command14};
  }
};

}  // namespace

// A line that is not a trainee's, or that is the viewer's own, reads as it is. Another trainee's
// line reads as its kOthersLines match, which is nothing for a right confirmed. A kind with no
// match reads unchanged.
std::optional<RecordKind> kindSeenBy(const RecordLine& line, int viewer) {
  if (partyOf(line.kind) != Party::Trainee || line.bidder == viewer) return line.kind;
  for (const OthersLine& o : kOthersLines)
    if (o.own == line.kind) return o.others;
  return line.kind;
}

// recordsBegun goes in the high 32 bits and the line count in the low ones, so a new record begun
// and each added line both change the value.
std::uint64_t recordVersion(const Form1& form) {
  return (form.recordsBegun << 32) ^ form.recordLines.size();
}

const std::string& RecordReading::of(const Form1& form) const {
  // The text is rebuilt from the header when a new record has begun, or when the record holds
  // fewer lines than were already read. Otherwise only lines added since the last call are
  // appended.
  if (begun_ != form.recordsBegun || read_ > form.recordLines.size()) {
    begun_ = form.recordsBegun;
    read_ = 0;
    text_ = kRecordHeader;
  }
  for (; read_ < form.recordLines.size(); ++read_) {
    const RecordLine& line = form.recordLines[read_];
    // A line with no label is skipped but still counted as read, so it is not looked at again.
    if (const std::optional<std::string> label = label_(line))
      appendRecordText(text_, line.kind, *label, priceText(line.price));
  }
  return text_;
}

BidderLook::BidderLook(const Form1& form, int viewer, const Drill& drill)
    : form_(form), viewer_(viewer), drill_(drill), record_([viewer](const RecordLine& line) {
        const std::optional<RecordKind> kind = kindSeenBy(line, viewer);
        return kind ? std::optional<std::string>(labelOf(*kind)) : std::nullopt;
      }) {
  // The sign elements' names are gathered once here, so that alters can pick them out by name.
  SignsSeen seen = SignsSeen::of(form);
  for (const Element* e : seen.signs().all()) signNames_.push_back(e->name);
}

// The key changes whenever what apply draws would change. For ousatu it follows the record, and
// for the guide box the drill and whether a guide is set. For every other element it follows four
// bits: a trainee holds the right, this viewer holds it, the lot has ended, and the win sign is
// shown.
std::uint64_t BidderLook::inputsOf(const Element& e) const {
  const Form1& f = form_;
  if (e.name == "ousatu") return recordVersion(f);
  if (e.name == kGuideBox) return (drill_ == Drill::Appraisal ? 1 : 0) | (f.urikiri == 0 ? 2 : 0);
  return (f.traineeHoldsRight() ? 1u : 0u) | (f.rightHolder == viewer_ ? 2u : 0u) |
         (f.syuuryou == 1 ? 4u : 0u) | (f.jibun.visible ? 8u : 0u);
}

bool BidderLook::shows(const Element& e) const {
  return inTraineeArea(e);
}

bool BidderLook::alters(const Element& e) const {
  return e.name == "ousatu" || e.name == kGuideBox ||
         std::find(signNames_.begin(), signNames_.end(), e.name) != signNames_.end();
}

void BidderLook::apply(DisplayedElement& d) const {
  const Form1& f = form_;
  const std::string& name = d.element().name;
  if (name == "ousatu") {
    std::get<TextBox>(d.state).text = record_.of(f);
    return;
  }
  if (name == kGuideBox) {
    // A lot with no guide set (the trainer's, before they set one) shows none, not "0".
    if (drill_ == Drill::Appraisal || f.urikiri == 0) hideGuide(d);
    return;
  }
  // Another trainee's right, and their win, are another buyer's to this one: drawn as the screen
  // draws the floor's.
  if (!f.traineeHoldsRight() || f.rightHolder == viewer_) return;
  SignsSeen seen = SignsSeen::of(f);
  drawRight(seen.signs(), Whose::Others, f.kenriiro);
  if (f.syuuryou == 1 && f.jibun.visible) {  // the board shows the trainee's win
    drawTwins(seen.signs(), Twin::NextLot);
    drawWinner(seen.signs(), Whose::Others, "");
  }
  // Only the element being displayed takes its copy's state, cast to the displayed state's own
  // type.
  for (const Element* drawn : seen.signs().all())
    if (drawn->name == name)
      std::visit(
          [drawn](auto& state) {
            state = static_cast<const std::decay_t<decltype(state)>&>(*drawn);
          },
          d.state);
}

}  // namespace kobaru
