// SPDX-License-Identifier: MIT
#include "desk_data.h"

#include "json_val.h"
#include "practice/random.h"
#include "presentation/sheet_view.h"
#include "seed.h"
#include "sheet/drill.h"
#include "wire/sheet_json.h"
#include "wire/sheet_look_json.h"

namespace kobaru {

using emscripten::val;

// The desk is made with new and handed to the caller, who keeps and frees it. With a valid seed,
// the stream starts from sheetSeedOf of that seed rather than the bare seed. Without one, the
// system's draws are used.
PracticeDesk* newDesk(double seed) {
  const auto s = seedOf(seed);
  return new PracticeDesk(s ? seededRnd(sheetSeedOf(*s)) : systemRnd());
}

val deskSheet(const PracticeDesk& desk) {
  const AuctionSheet* sheet = desk.sheet();
  return sheet ? toVal(sheetJson(*sheet)) : val::null();
}

val deskMarketTable(const PracticeDesk& desk) {
  const AuctionSheet* sheet = desk.sheet();
  // Gives null both before any sheet and when the sheet has no model, so the page sees null in
  // either case.
  if (!sheet || !sheet->model) return val::null();
  return toVal(marketTableJson(sheet->model->body, sheet));
}

val deskDebrief(const PracticeDesk& desk) {
  return desk.debrief() ? toVal(debriefJson(*desk.debrief())) : val::null();
}

std::string deskDrill(const PracticeDesk& desk) {
  return drillName(desk.drill());
}

bool deskChoose(PracticeDesk& desk, const std::string& name) {
  const auto drill = drillNamed(name);
  // An unknown name returns before choose, so the desk keeps its current drill.
  if (!drill) return false;
  desk.choose(*drill);
  return true;
}

bool deskAppraise(PracticeDesk& desk, const std::string& text) {
  const std::optional<double> value = typedAppraisal(text);
  // desk.appraise runs only when the text reads as a number. After that, its own result decides
  // what is returned.
  return value && desk.appraise(*value);
}

val sheetPresentation() {
  return toVal({{"texts", sheetTextsJson()}, {"look", sheetLookJson()}});
}

}  // namespace kobaru
