// SPDX-License-Identifier: MIT
#include "server/protocol.h"

#include <algorithm>
#include <cmath>

namespace kobaru {

namespace {

using nlohmann::json;
using Type = ClientMessage::Type;

struct NamedType {
  std::string_view name;
  Type type;
};

constexpr NamedType kTypes[] = {
    {"trainer", Type::Trainer}, {"join", Type::Join}, {"input", Type::Input}, {"ping", Type::Ping},
    {"csv", Type::Csv},         {"end", Type::End},   {"chart", Type::Chart}};

struct ErrorText {
  ProtocolError error;
  const char* code;
  const char* message;
};

constexpr ErrorText kErrors[] = {
    {ProtocolError::BadMessage, "badMessage", "The message is not one the hall knows."},
    {ProtocolError::BadKey, "badKey", "This is not the trainer's key of this hall."},
    {ProtocolError::BadName, "badName",
     "A name has 1 to 20 characters, not blanks alone, and no control or invisible characters."},
    {ProtocolError::NameTaken, "nameTaken", "A trainee in this hall has that name already."},
    {ProtocolError::NoSeat, "noSeat", "That seat is not kept any more: join by name."},
    {ProtocolError::NotYet, "notYet", "Say who you are first: trainer or join."},
    {ProtocolError::NotAllowed, "notAllowed", "That is not yours to do here."},
    {ProtocolError::HallFull, "hallFull", "The hall has as many trainees as it takes."},
    {ProtocolError::NoHall, "noHall", "No hall of that id is kept."},
};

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
  return std::any_of(std::begin(kUnseen), std::end(kUnseen),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// Blanks: a name of nothing else names nobody.
bool isBlank(char32_t c) {
  return c == U' ' || c == 0x00A0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

std::string stringField(const json& m, const char* name) {
  const auto f = m.find(name);
  return f != m.end() && f->is_string() ? f->get<std::string>() : std::string();
}

}  // namespace

std::variant<ClientMessage, ProtocolError> parseClientMessage(std::string_view text) {
  const json m = json::parse(text, nullptr, false);
  if (m.is_discarded() || !m.is_object()) return ProtocolError::BadMessage;
  const std::string type = stringField(m, "type");
  ClientMessage c;
  const auto known = std::find_if(std::begin(kTypes), std::end(kTypes),
                                  [&type](const NamedType& t) { return t.name == type; });
  if (known == std::end(kTypes)) return ProtocolError::BadMessage;
  c.type = known->type;
  switch (c.type) {
    case Type::Trainer:
      c.key = stringField(m, "key");
      break;
    case Type::Join:
      c.name = stringField(m, "name");
      c.seat = stringField(m, "seat");
      break;
    case Type::Input: {
      const auto input = m.find("input");
      if (input == m.end() || !input->is_object()) return ProtocolError::BadMessage;
      c.input = *input;
      // Beyond a day either way it is no time of this hall's: taken as unsaid.
      const auto at = m.find("at");
      if (at != m.end() && at->is_number() && std::abs(at->get<double>()) < 1e11)
        c.at = std::llround(at->get<double>());
      break;
    }
    case Type::Ping: {
      const auto t = m.find("t");
      if (t == m.end() || !t->is_number() || !std::isfinite(t->get<double>()))
        return ProtocolError::BadMessage;
      c.t = t->get<double>();
      break;
    }
    case Type::Csv:
      c.hall = stringField(m, "hall");
      break;
    case Type::Chart: {
      const auto width = m.find("width");
      const auto height = m.find("height");
      if (width == m.end() || !width->is_number() || height == m.end() || !height->is_number())
        return ProtocolError::BadMessage;
      c.width = width->get<double>();
      c.height = height->get<double>();
      break;
    }
    case Type::End:
      break;
  }
  return c;
}

bool acceptableName(const std::string& name) {
  // The parser has checked the UTF-8.
  int characters = 0;
  bool visible = false;
  for (std::size_t i = 0; i < name.size();) {
    const auto byte = static_cast<unsigned char>(name[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < name.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
    i += length;
    ++characters;
    if (shownAsNothing(c)) return false;
    if (!isBlank(c)) visible = true;
  }
  return visible && characters <= 20;
}

std::string errorReply(ProtocolError e) {
  const ErrorText& t = kErrors[static_cast<int>(e)];
  return wireText({{"type", "error"}, {"code", t.code}, {"message", t.message}});
}

std::string wireText(const json& message) {
  return message.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace kobaru
