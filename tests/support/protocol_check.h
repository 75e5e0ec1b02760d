// SPDX-License-Identifier: MIT
#pragma once

// The hall protocol's definition (src/wire/hall_protocol.json) as the tests read it: every
// message a test's page receives is checked against it.

#include <algorithm>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace kobaru {

class ProtocolDefinition {
 public:
  static ProtocolDefinition& instance() {
    static ProtocolDefinition definition;
    return definition;
  }

  const nlohmann::json& json() const { return defn_; }

  // What is wrong with a message to a page ("" for nothing): its type is the definition's, and
  // for one of the entries of that type every required field is there, every field is listed,
  // and each is of its type and among its values.
  std::string toPageFault(const nlohmann::json& m) {
    if (!m.is_object() || !m.contains("type") || !m["type"].is_string())
      return "a message without a type: " + m.dump();
    std::string fault = "no message of type " + m["type"].dump() + " in the definition";
    for (const nlohmann::json& entry : defn_["toPage"]) {
      if (entry["type"] != m["type"]) continue;
      fault = objectFault(entry["fields"], m, true);
      if (fault.empty()) {
        const std::lock_guard lock(mutex_);
        seen_.insert(entry.value("name", entry["type"].get<std::string>()));
        return {};
      }
    }
    return fault + " in " + m.dump().substr(0, 400);
  }

  // What is wrong with a value of one of the definition's shapes ("" for nothing).
  std::string shapeFault(const std::string& shape, const nlohmann::json& value) const {
    return typeFault(shape, value);
  }

  // The entries of messages to a page that some message checked so far was.
  std::set<std::string> seen() const {
    const std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  ProtocolDefinition() {
    std::ifstream in(KOBARU_PROTOCOL_DEFINITION);
    defn_ = nlohmann::json::parse(in, nullptr, false);
    if (defn_.is_discarded()) throw std::runtime_error("cannot read " KOBARU_PROTOCOL_DEFINITION);
  }

  std::string objectFault(const nlohmann::json& fields, const nlohmann::json& m, bool typed) const {
    if (!m.is_object()) return "not an object";
    for (const auto& [name, value] : m.items()) {
      if (typed && name == "type") continue;
      const auto field =
          std::find_if(fields.begin(), fields.end(),
                       [&name](const nlohmann::json& f) { return f["name"] == name; });
      if (field == fields.end()) return "the field \"" + name + "\" is not the definition's";
      if (const std::string fault = valueFault(*field, value); !fault.empty())
        return "\"" + name + "\": " + fault;
    }
    for (const nlohmann::json& f : fields)
      if (f.value("required", false) && !m.contains(f["name"].get<std::string>()))
        return "the required field \"" + f["name"].get<std::string>() + "\" is missing";
    return {};
  }

  std::string valueFault(const nlohmann::json& field, const nlohmann::json& value) const {
    if (field.contains("values")) {
      nlohmann::json values = field["values"];
      if (values == "errors") {
        values = nlohmann::json::array();
        for (const nlohmann::json& e : defn_["errors"]) values.push_back(e["code"]);
      }
      if (std::find(values.begin(), values.end(), value) == values.end())
        return value.dump() + " is none of " + values.dump();
    }
    const std::string type = field["type"];
    std::string fault;
    for (std::size_t start = 0; start <= type.size();) {
      const std::size_t bar = std::min(type.find('|', start), type.size());
      fault = typeFault(type.substr(start, bar - start), value);
      if (fault.empty()) return {};
      start = bar + 1;
    }
    return fault;
  }

  std::string typeFault(const std::string& type, const nlohmann::json& value) const {
    if (type.size() > 2 && type.ends_with("[]")) {
      if (!value.is_array()) return "not an array";
      for (const nlohmann::json& item : value)
        if (std::string fault = typeFault(type.substr(0, type.size() - 2), item); !fault.empty())
          return "an item: " + fault;
      return {};
    }
    const bool fits = type == "string"    ? value.is_string()
                      : type == "number"  ? value.is_number()
                      : type == "integer" ? value.is_number_integer()
                      : type == "boolean" ? value.is_boolean()
                      : type == "null"    ? value.is_null()
                      : type == "object"  ? value.is_object()
                                          : defn_["shapes"].contains(type);
    if (!fits) return value.dump().substr(0, 80) + " is not of type " + type;
    if (defn_["shapes"].contains(type))
      return objectFault(defn_["shapes"][type]["fields"], value, false);
    return {};
  }

  nlohmann::json defn_;
  mutable std::mutex mutex_;
  std::set<std::string> seen_;
};

}  // namespace kobaru
