// SPDX-License-Identifier: MIT
#include "server/protocol.h"

#include <algorithm>
#include <cmath>

namespace kobaru {

namespace {

using nlohmann::json;
using Type = ClientMessage::Type;

bool ofType(const json& value, FieldType type) {
  switch (type) {
    case FieldType::String:
      return value.is_string();
    case FieldType::Number:
      // A number must also be finite, so an infinite or NaN value fails a required Number field.
      return value.is_number() && std::isfinite(value.get<double>());
    case FieldType::Boolean:
      return value.is_boolean();
    case FieldType::Object:
      return value.is_object();
  }
  return false;
}

struct Range {
  char32_t first, last;
};

// Characters a name may not hold: the control characters, and those that show nothing yet change
// how the rest reads (bidi controls, zero-width joiners and spaces, the other format characters,
// the line and paragraph separators, fillers).
constexpr Range kUnseen[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
    {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool shownAsNothing(char32_t c) {
  // A linear scan of the ranges: a character is unseen if it lies within any range, both ends
  // included.
  return std::any_of(std::begin(kUnseen), std::end(kUnseen),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Blanks: a name of nothing else names nobody.
bool isBlank(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

// A field the message has, of its type; an optional one of another type counts as absent.
const json* field(const json& m, std::string_view name) {
  const auto f = m.find(name);
  return f == m.end() ? nullptr : &*f;
}

std::string stringField(const json& m, const char* name) {
  const json* f = field(m, name);
  // Missing or not a string gives "", so callers cannot tell an empty string from an absent one.
  return f && f->is_string() ? f->get<std::string>() : std::string();
}

bool boolField(const json& m, const char* name) {
  const json* f = field(m, name);
  return f && f->is_boolean() && f->get<bool>();
}

double numberField(const json& m, const char* name) {
  const json* f = field(m, name);
  // Missing, not a number or not finite all give 0.
  return f && ofType(*f, FieldType::Number) ? f->get<double>() : 0;
}

}  // namespace

std::variant<ClientMessage, ProtocolError> parseClientMessage(std::string_view text) {
  // Parses without exceptions: bad JSON comes back discarded and is refused here, as is any
  // top-level value that is not an object.
  const json m = json::parse(text, nullptr, false);
  if (m.is_discarded() || !m.is_object()) return ProtocolError::BadMessage;
  const std::string type = stringField(m, "type");
  // A missing or non-string "type" reads as "" and must match a rule's name like any other text.
  const auto rule = std::find_if(std::begin(kClientRules), std::end(kClientRules),
                                 [&type](const ClientRule& r) { return r.name == type; });
  if (rule == std::end(kClientRules)) return ProtocolError::BadMessage;
  for (const FieldRule& f : rule->fields) {
    const json* value = field(m, f.name);
    // Only required fields are checked. An optional field of the wrong type passes, and the
    // getters below then read it as empty, false or 0.
    if (f.required && !(value && ofType(*value, f.type))) return ProtocolError::BadMessage;
  }
  ClientMessage c;
  c.type = rule->type;
  switch (c.type) {
    case Type::Trainer:
      c.key = stringField(m, "key");
      break;
    case Type::Join: {
      c.name = stringField(m, "name");
      c.seat = stringField(m, "seat");
      c.code = stringField(m, "code");
      const std::string device = stringField(m, "device");
      // Any other device leaves `c.device` as ClientMessage sets it by default.
      if (device == "phone" || device == "tablet" || device == "laptop") c.device = device;
      break;
    }
    case Type::Screen:
      c.key = stringField(m, "key");
      break;
    case Type::Course:
      c.course = stringField(m, "id");
      break;
    case Type::Upload:
      c.text = stringField(m, "text");
      break;
    case Type::Title:
      c.title = stringField(m, "title");
      break;
    case Type::Lock:
      c.flag = boolField(m, "locked");
      break;
    case Type::Names:
      c.flag = boolField(m, "shown");
      break;
    case Type::Start:
      c.flag = boolField(m, "byHand");
      break;
    case Type::Remove: {
      // A number that is no whole bidder's names nobody.
      const double bidder = numberField(m, "bidder");
      // Only whole numbers from 1 to 1e9 survive: 3 gives 3, while 2.5, 0, -1 or a missing field
      // give 0.
      c.bidder = bidder >= 1 && bidder <= 1e9 && bidder == std::floor(bidder)
                     ? static_cast<int>(bidder)
                     : 0;
      break;
    }
    case Type::Rival:
      c.name = stringField(m, "name");
      c.style = stringField(m, "style");
      break;
    case Type::Input: {
      const json* input = field(m, "input");
      // A missing or non-object input becomes an empty object, so later steps always get an
      // object.
      c.input = input && input->is_object() ? *input : json::object();
      // Beyond a day either way it is no time of this hall's: taken as unsaid.
      const json* at = field(m, "at");
      if (at && at->is_number() && std::abs(at->get<double>()) < 1e11)
        c.at = std::llround(at->get<double>());
      break;
    }
    case Type::Ping:
      c.t = numberField(m, "t");
      break;
    case Type::Csv:
      c.hall = stringField(m, "hall");
      break;
    case Type::Chart:
      c.width = numberField(m, "width");
      c.height = numberField(m, "height");
      break;
    case Type::Drill:
      c.drill = stringField(m, "drill");
      break;
    case Type::Appraise:
      c.appraisal = stringField(m, "text");
      break;
    case Type::End:
    case Type::TakeCode:
    case Type::Pause:
    case Type::Resume:
      break;
  }
  return c;
}

bool acceptableName(const std::string& name) {
  // Names use the same check as any text, with kNameCharacters as the limit.
  return acceptableText(name, kNameCharacters);
}

bool acceptableText(const std::string& name, int most) {
  // The parser has checked the UTF-8.
  int characters = 0;
  bool visible = false;
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    // The sequence's length comes from its first byte: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, otherwise four.
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The lead byte keeps only its payload bits: 0x7F >> 2 is 0x1F for two bytes. For "é", C3 A9,
    // this gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    // The bound on i + k stops a sequence cut short at the string's end from reading past it.
    for (std::size_t k = 1; k < length && i + k < name.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
    i += length;
    ++characters;
    // One unseen character refuses the whole text, whatever its length.
    if (shownAsNothing(c)) return false;
    if (!isBlank(c)) visible = true;
  }
  // Empty text and text of blanks only have nothing visible and are refused, as is text longer
  // than `most` characters.
  return visible && characters <= most;
}

std::string errorReply(ProtocolError e) {
  // The error's enum value indexes kErrorTexts directly, so the table's order must follow the
  // enum's.
  const ErrorText& t = kErrorTexts[static_cast<int>(e)];
  return wireText({{"type", "error"}, {"code", t.code}, {"message", t.message}});
}

}  // namespace kobaru
