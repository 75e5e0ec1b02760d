// SPDX-License-Identifier: MIT
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace kobaru {

// A message of the server's as sent: JSON that is always valid UTF-8.
std::string wireText(const nlohmann::json& message);

}  // namespace kobaru
