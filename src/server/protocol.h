// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "wire/hall_protocol.h"
#include "wire/wire_text.h"

namespace kobaru {

// A page's message to the hall, checked against the protocol's definition: its type known and
// its required fields of their types.
struct ClientMessage {
  using Type = ClientType;
  Type type = Type::Ping;
  std::string key;       // Trainer, Screen
  std::string name;      // Join: a new seat under this name
  std::string seat;      // Join: back into this seat (wins over the name)
  std::string device;    // Join: "phone", "tablet" or "laptop" ("" for unsaid or another)
  std::string code;      // Join: a class's trainee's personal code ("" for none)
  std::string hall;      // Csv: a kept hall's ("" for this one)
  nlohmann::json input;  // Input: the raw input object
  // Input: when the page made it, on the hall's clock in ms, if the page says.
  std::optional<std::int64_t> at;
  double t = 0;                  // Ping
  double width = 0, height = 0;  // Chart: the size the page draws it at, in pixels
  std::string drill;             // Drill: the drill's name
  std::string appraisal;         // Appraise: as typed, 万円
  std::string course;            // Course: its id
  std::string text;              // Upload: the course's JSON
  std::string title;             // Title
  std::string style;             // Rival: its style's key (with `name`)
  int bidder = 0;                // Remove
  bool flag = false;             // Lock: locked; Names: shown; Start: by hand
};

// The message as the page sent it, or what is wrong with it.
std::variant<ClientMessage, ProtocolError> parseClientMessage(std::string_view text);

// A text people read as a name: 1 to `most` characters, none of them a control character or one
// that shows nothing (bidi controls, zero-width and other format characters), and not blanks
// alone.
bool acceptableText(const std::string& text, int most);
// A trainee's or rival's name: such a text of up to kNameCharacters.
bool acceptableName(const std::string& name);

// The error's reply: {"type": "error", "code", "message"}.
std::string errorReply(ProtocolError e);

}  // namespace kobaru
