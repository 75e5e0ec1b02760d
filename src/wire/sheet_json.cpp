// SPDX-License-Identifier: MIT
// The sheet, the market table, the limit and the debrief as the pages read them.
#include "wire/sheet_json.h"

#include <cstdio>

namespace kobaru {

using nlohmann::json;

namespace {

// Used for the sheet's lines and for the adjustment rules alike, so both arrive as [{label,
// value}].
json linesJson(const std::vector<SheetLine>& lines) {
  json out = json::array();
  for (const SheetLine& l : lines) out.push_back({{"label", l.label}, {"value", l.value}});
  return out;
}

// Masking to the low 24 bits keeps the text at seven characters, '#' and six lowercase hex digits,
// which with the terminator fills the 8-byte buffer; e.g. 0x1a2b3c gives "#1a2b3c".
std::string colourText(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", rgb & 0xffffffu);
  return text;
}

// A value outside the six kinds falls out of the switch and is written as an empty string.
const char* kindName(Debrief::Kind k) {
  switch (k) {
    case Debrief::Kind::WonWithin:
      return "wonWithin";
    case Debrief::Kind::WonOver:
      return "wonOver";
    case Debrief::Kind::Missed:
      return "missed";
    case Debrief::Kind::RightToStop:
      return "rightToStop";
    case Debrief::Kind::NoSale:
      return "noSale";
    case Debrief::Kind::Watched:
      return "watched";
  }
  return "";
}

json optionalInt(const std::optional<int>& v) {
  return v ? json(*v) : json(nullptr);
}

}  // namespace

// Body and paint come from the lot picture chosen by the sheet's pictureNumber, not from the
// sheet; each mark is a map position with its damage code.
json sheetJson(const AuctionSheet& sheet) {
  const LotPicture& picture = lotPicture(sheet.pictureNumber);
  json marks = json::array();
  for (const MapMark& m : damageMarks(sheet))
    marks.push_back({{"x", m.at.x}, {"y", m.at.y}, {"code", m.code}});
  return {{"lot", sheet.lot},
          {"title", sheetTitle(sheet)},
          {"body", bodyName(picture.body)},
          {"paint", colourText(picture.paint)},
          {"lines", linesJson(sheetLines(sheet))},
          {"marks", std::move(marks)}};
}

// row and column become null when marketTable marks no cell, as for a lot whose model is not of
// the table's body.
json marketTableJson(Body body, const AuctionSheet* lot) {
  const MarketTable t = marketTable(body, lot);
  return {{"note", t.note},
          {"headings", t.headings},
          {"rows", t.rows},
          {"row", optionalInt(t.row)},
          {"column", optionalInt(t.column)}};
}

// Each line keeps its warning flag so a page can set warning lines apart.
json debriefJson(const Debrief& d) {
  json lines = json::array();
  for (const Debrief::Line& l : d.lines)
    lines.push_back({{"text", l.text}, {"warning", l.warning}});
  return {
      {"lot", d.lot}, {"kind", kindName(d.kind)}, {"title", d.title}, {"lines", std::move(lines)}};
}

json limitMarkJson(const LimitMark& mark) {
  return {{"drill", drillName(mark.drill)}, {"text", limitText(mark)}, {"passed", mark.passed}};
}

// drills lists every entry of kDrills in its order with name and hint; outline holds the
// carOutline points shared by every sheet.
json sheetTextsJson() {
  json drills = json::array();
  for (Drill d : kDrills) drills.push_back({{"name", drillName(d)}, {"hint", drillHint(d)}});
  json outline = json::array();
  for (const MapPoint& p : carOutline()) outline.push_back({{"x", p.x}, {"y", p.y}});
  return {{"title", kSheetWindowTitle},
          {"marketTitle", kMarketTableTitle},
          {"drillLabel", kDrillLabel},
          {"drills", std::move(drills)},
          {"appraisalPrompt", kAppraisalPrompt},
          {"appraisalButton", kAppraisalButton},
          {"limitPassed", kLimitPassedText},
          {"noSheet", kNoSheetYet},
          {"rules", linesJson(adjustmentRules())},
          {"outline", std::move(outline)}};
}

}  // namespace kobaru
