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
  std::string key;       // Trainer
  std::string name;      // Join: a new seat under this name
  std::string seat;      // Join: back into this seat (wins over the name)
  std::string hall;      // Csv: a kept hall's ("" for this one)
  nlohmann::json input;  // Input: the raw input object
  // Input: when the page made it, on the hall's clock in ms, if the page says.
  std::optional<std::int64_t> at;
  double t = 0;                  // Ping
  double width = 0, height = 0;  // Chart: the size the page draws it at, in pixels
  std::string drill;             // Drill: the drill's name
  std::string appraisal;         // Appraise: as typed, 万円
};

// The message as the page sent it, or what is wrong with it.
std::variant<ClientMessage, ProtocolError> parseClientMessage(std::string_view text);

// A trainee's name: 1 to kNameCharacters characters, none of them a control character or one that
// shows nothing (bidi controls, zero-width and other format characters), and not blanks alone.
bool acceptableName(const std::string& name);

// The error's reply: {"type": "error", "code", "message"}.
std::string errorReply(ProtocolError e);

}  // namespace kobaru
