// SPDX-License-Identifier: MIT
#include "wire/wire_text.h"

namespace kobaru {

// The same compact, replacing dump as the progress pages use, so every message is encoded alike.
std::string wireText(const nlohmann::json& message) {
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace kobaru
