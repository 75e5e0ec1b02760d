// SPDX-License-Identifier: MIT
#include "wire/element_json.h"

#include <algorithm>
#include <string_view>

#include "presentation/typography.h"

namespace kobaru {

namespace {

using nlohmann::json;

// Pairs an enum value with the name the pages know it by; each table below is an array of these
// that nameOf scans from its first entry.
template <typename Enum>
struct Named {
  Enum value;
  const char* name;
};

// The names the pages know the controls, kinds, faces and alignments by.
constexpr Named<Control> kControls[] = {{Control::Label, "label"}, {Control::Button, "button"},
                                        {Control::Entry, "entry"}, {Control::Record, "record"},
                                        {Control::Box, "box"},     {Control::Picture, "picture"},
                                        {Control::Line, "line"}};
// An element's kind picks which add function writes its own properties in elementJson; its control
// name comes separately, through controlOf.
constexpr Named<Kind> kKinds[] = {{Kind::Label, "label"},
                                  {Kind::Button, "button"},
                                  {Kind::TextBox, "textbox"},
                                  {Kind::Picture, "picture"},
                                  {Kind::Line, "line"}};
constexpr Named<Face> kFaces[] = {{Face::Default, "default"},
                                  {Face::Gothic, "gothic"},
                                  {Face::PGothic, "pgothic"},
                                  {Face::PMincho, "pmincho"}};
// Align::Centre is written "center", the name the pages use.
constexpr Named<Align> kAlignments[] = {
    {Align::Left, "left"}, {Align::Centre, "center"}, {Align::Right, "right"}};

// Returns the name of the first entry holding `value`. A value missing from the table gets the
// name of the table's first entry, so it writes a valid name such as "label" or "left" and does
// not fail.
template <typename Enum, std::size_t N>
const char* nameOf(const Named<Enum> (&table)[N], Enum value) {
  for (const auto& entry : table)
    if (entry.value == value) return entry.name;
  return table[0].name;
}

void addLabel(json& s, const Label& l) {
  s["caption"] = l.caption;
  s["foreColor"] = l.foreColor;
  s["backColor"] = l.backColor;
  s["transparent"] = l.transparent;
  s["border"] = l.border;
  // A label gets an outline colour only when it has a border, while addTextBox always writes one.
  if (l.border) s["outlineColor"] = kBoxOutline;
  s["font"] = fontJson(l.font);
  s["alignment"] = alignmentName(l.alignment);
}

void addButton(json& s, const Button& b) {
  s["caption"] = b.caption;
  s["backColor"] = b.backColor;
  s["font"] = fontJson(b.font);
}

void addTextBox(json& s, const TextBox& t) {
  s["text"] = t.text;
  s["foreColor"] = t.foreColor;
  s["backColor"] = t.backColor;
  s["locked"] = t.locked;
  s["outlineColor"] = kBoxOutline;
  s["font"] = fontJson(t.font);
  s["alignment"] = alignmentName(t.alignment);
  s["multiLine"] = t.multiLine;
  s["tabStop"] = t.tabStop;
}

void addLine(json& s, const Line& l) {
  s["x1"] = l.x1;
  s["y1"] = l.y1;
  s["x2"] = l.x2;
  s["y2"] = l.y2;
  s["borderColor"] = l.borderColor;
  s["borderWidth"] = l.borderWidth;
}

}  // namespace

// Takes the family list and the generic fallback from familiesOf, and the pixel size from
// fontPixels.
json fontJson(const Font& f) {
  const Families families = familiesOf(f.face);
  return {{"face", nameOf(kFaces, f.face)},
          {"size", f.size},
          {"bold", f.bold},
          {"pixels", fontPixels(f)},
          {"families", families.named},
          {"generic", families.generic}};
}

const char* alignmentName(Align a) {
  return nameOf(kAlignments, a);
}

json elementJson(const DisplayedElement& d) {
  const Element& e = d.element();
  // When appendedAfter is set, the change only adds text at the end of a text box. Only the name
  // and the text from that offset onward are sent: for text "abcde" with appendedAfter 3, append
  // is "de". `state` must then hold a TextBox, or std::get throws.
  if (d.appendedAfter) {
    const std::string& text = std::get<TextBox>(d.state).text;
    return {{"name", e.name}, {"append", text.substr(*d.appendedAfter)}};
  }
  json s = {{"name", e.name},
            {"kind", nameOf(kKinds, e.kind)},
            {"control", nameOf(kControls, controlOf(e))},
            {"left", e.left},
            {"top", e.top},
            {"width", e.width},
            {"height", e.height},
            {"visible", e.visible},
            {"accessibleName", d.accessibleName},
            {"wholeLines", d.wholeLines}};
  // The four margins are written only when the element has aroundBox.
  if (d.aroundBox) {
    s["aroundBox"] = {{"before", d.aroundBox->before},
                      {"after", d.aroundBox->after},
                      {"left", d.aroundBox->left},
                      {"right", d.aroundBox->right}};
  }
  // Each cast trusts e.kind to match the element's real type.
  switch (e.kind) {
    case Kind::Label:
      addLabel(s, static_cast<const Label&>(e));
      break;
    case Kind::Button:
      addButton(s, static_cast<const Button&>(e));
      break;
    case Kind::TextBox:
      addTextBox(s, static_cast<const TextBox&>(e));
      break;
    case Kind::Picture:
      s["picture"] = static_cast<const Picture&>(e).picture;
      break;
    case Kind::Line:
      addLine(s, static_cast<const Line&>(e));
      break;
  }
  return s;
}

// The four-iterator std::equal returns false when the lengths differ. Two appends compare by name
// and added text alone, so appending "de" to "abc" and to "xyzab" counts as alike. If only one of
// a pair is an append, it falls back to ==.
bool writtenAlike(const std::vector<DisplayedElement>& a, const std::vector<DisplayedElement>& b) {
  const auto alike = [](const DisplayedElement& x, const DisplayedElement& y) {
    if (!x.appendedAfter || !y.appendedAfter) return x == y;
    const std::string_view added = std::get<TextBox>(x.state).text;
    return x.element().name == y.element().name &&
           added.substr(*x.appendedAfter) ==
               std::string_view(std::get<TextBox>(y.state).text).substr(*y.appendedAfter);
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), alike);
}

// Keeps the order of `elements`.
json elementsJson(const std::vector<DisplayedElement>& elements) {
  json all = json::array();
  for (const DisplayedElement& d : elements) all.push_back(elementJson(d));
  return all;
}

}  // namespace kobaru
