// SPDX-License-Identifier: MIT
#pragma once

// What a page shows, as the tests' pages keep it from the hall's messages.

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace kobaru {

// Takes a welcome's elements or a view's changes into what the page shows; other messages
// change nothing.
inline void takeShown(std::map<std::string, nlohmann::json>& shown, const nlohmann::json& m) {
  const std::string type = m.value("type", "");
  const char* list = type == "welcome" ? "elements" : type == "view" ? "changes" : nullptr;
  if (!list) return;
  for (const auto& e : m[list]) {
    nlohmann::json& element = shown[e["name"].get<std::string>()];
    // A change that only adds text: the element as it was, with its text longer.
    if (e.contains("append"))
      element["text"] = element.value("text", "") + e["append"].get<std::string>();
    else
      element = e;
  }
}

}  // namespace kobaru
