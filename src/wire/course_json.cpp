// SPDX-License-Identifier: MIT
// Reading a course file, every fault named by its place.
#include "wire/course_json.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "practice/form1.h"

namespace kobaru {

namespace {

using nlohmann::json;

// These limits count characters() (UTF-8 code points), not bytes.
constexpr std::size_t kLongestName = 40;
constexpr std::size_t kLongestRivalName = 20;
constexpr std::size_t kLongestSummary = 400;
// The fault text for orders spells out this same 100, so the two change together.
constexpr std::size_t kMostOrders = 100;

// Where a text stops being JSON: the byte the parser stopped at, none for good JSON. Found
// without exceptions, which the browser's build does not catch.
class SyntaxCheck : public nlohmann::json_sax<json> {
 public:
  // Set only by parse_error; stays empty when the whole text was read as JSON.
  std::optional<std::size_t> stoppedAt;

  // Every value event returns true so the parse goes on: only the syntax is checked and nothing is
  // built.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Returning false stops the parse at the first error, so only that one place is kept.
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    stoppedAt = position;
    return false;
  }
};

// Characters, not bytes: a name of 40 kanji is as long as one of 40 letters.
std::size_t characters(const std::string& s) {
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "漢字" is 6
  // bytes, of which 2 are lead bytes, giving 2.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Collects faults instead of stopping at the first one, so a single reading reports every problem
// in the file. Each check returns nothing on a fault, and the caller then leaves that Course field
// unset.
class Reader {
 public:
  std::vector<CourseFault> faults;

  void fault(std::string place, std::string what) {
    faults.push_back({std::move(place), std::move(what)});
  }

  // The object's fields other than these are faults: a misspelt field would be left unread.
  void onlyFields(const json& object, const std::string& place,
                  std::initializer_list<const char*> known) {
    // Each key is compared against the known names in turn; an unknown key is reported at
    // place.key.
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) fault(join(place, key), "知らない項目です");
    }
  }

  // join("rivals[2]", "name") gives "rivals[2].name". Top-level fields use an empty place, so
  // join("", "name") is just "name".
  static std::string join(const std::string& place, const std::string& key) {
    return place.empty() ? key : place + "." + key;
  }

  // The field, or nothing (with a fault when it is required).
  const json* field(const json& object, const std::string& place, const char* key, bool required) {
    // A key that is present with a JSON null still counts as present; the type check that follows
    // reports it.
    const auto it = object.find(key);
    if (it == object.end()) {
      if (required) fault(join(place, key), "ありません");
      return nullptr;
    }
    return &*it;
  }

  std::optional<std::string> text(const json& object, const std::string& place, const char* key,
                                  bool required, std::size_t longest) {
    const json* v = field(object, place, key, required);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
      fault(join(place, key), "文字列ではありません");
      return std::nullopt;
    }
    std::string s = v->get<std::string>();
    // A blank text (empty, or only spaces, tabs and U+3000) is a fault only when required; an
    // optional blank text is returned as it stands.
    if (s.find_first_not_of(" \t\u3000") == std::string::npos && required) {
      fault(join(place, key), "空です");
      return std::nullopt;
    }
    // The length is checked only after the blank check has passed.
    if (characters(s) > longest) {
      fault(join(place, key), std::to_string(longest) + " 文字を超えています");
      return std::nullopt;
    }
    return s;
  }

  std::optional<double> number(const json& object, const std::string& place, const char* key,
                               bool required, double least, double most, const char* unit) {
    const json* v = field(object, place, key, required);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
      fault(join(place, key), "数ではありません");
      return std::nullopt;
    }
    const double d = v->get<double>();
    // Both bounds are inclusive.
    if (!(d >= least && d <= most)) {
      fault(join(place, key), range(least, most, unit));
      return std::nullopt;
    }
    return d;
  }

  std::optional<int> whole(const json& object, const std::string& place, const char* key,
                           bool required, int least, int most, const char* unit) {
    const json* v = field(object, place, key, required);
    if (!v) return std::nullopt;
    // Only integer literals pass, so 3.0 in the file is reported as not an integer.
    if (!v->is_number_integer()) {
      fault(join(place, key), "整数ではありません");
      return std::nullopt;
    }
    const auto i = v->get<std::int64_t>();
    // The range is checked before narrowing, so the int cast below cannot overflow.
    if (i < least || i > most) {
      fault(join(place, key), range(least, most, unit));
      return std::nullopt;
    }
    return static_cast<int>(i);
  }

  // A price the board shows: up to its four digit boxes, in whole hundreds of yen.
  std::optional<double> boardPrice(const json& object, const std::string& place, const char* key) {
    // Board prices are optional: an absent one gives nothing and no fault.
    const std::optional<double> p =
        number(object, place, key, false, Form1::kPriceStep, Form1::kLargestShownPrice, "千円");
    // The value is in thousands of yen, so one decimal means whole hundreds. 12.3 passes, but
    // 12.34 gives round(123.4)/10 = 12.3, which differs, so it faults.
    if (p && std::round(*p * 10) / 10 != *p) {
      fault(join(place, key), "盤に出せない価格です（百円単位まで）");
      return std::nullopt;
    }
    return p;
  }

  static std::string range(double least, double most, const char* unit) {
    return "範囲外です（" + numberText(least) + "〜" + numberText(most) + unit + "）";
  }

  // The bound is written as JSON would write it, minus a trailing ".0": 2.0 shows as "2", while
  // 0.5 stays "0.5".
  static std::string numberText(double d) {
    json j = d;
    std::string s = j.dump();
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
  }

  // Each field is checked on its own, so faults in several of them are all reported.
  void settings(const json& s, Course& c) {
    const std::string place = "settings";
    if (!s.is_object()) {
      fault(place, "オブジェクトではありません");
      return;
    }
    onlyFields(s, place, {"speed", "drill", "lots", "pauseSeconds"});
    // Checked inline rather than through number() so that the speed can be kept as text: 2.5 is
    // stored as "2.5", and 3.0 as "3".
    if (const json* v = field(s, place, "speed", true)) {
      if (v->is_number() && v->get<double>() >= CourseBounds::kLeastSpeed &&
          v->get<double>() <= CourseBounds::kMostSpeed)
        c.speed = numberText(v->get<double>());
      else
        fault("settings.speed",
              v->is_number() ? range(CourseBounds::kLeastSpeed, CourseBounds::kMostSpeed, "秒")
                             : "数ではありません");
    }
    // drillNamed maps the name to a drill; any other name is a fault.
    if (const auto d = text(s, place, "drill", true, 10)) {
      if (const auto drill = drillNamed(*d))
        c.drill = *drill;
      else
        fault("settings.drill", "知らない練習です（自由・注文・査定のいずれか）");
    }
    // lots() compares the lot list against c.lots, so settings must be read first. If this field
    // faulted, c.lots keeps its default.
    if (const auto n = whole(s, place, "lots", true, 1, CourseBounds::kMostLots, "台")) c.lots = *n;
    if (const auto p =
            whole(s, place, "pauseSeconds", false, 0, CourseBounds::kMostPauseSeconds, "秒"))
      c.pauseSeconds = *p;
  }

  void rivals(const json& list, Course& c) {
    if (!list.is_array()) {
      fault("rivals", "配列ではありません");
      return;
    }
    // Too many rivals is reported once, but the first kMostRivals entries are still read, so their
    // own faults show too.
    if (list.size() > CourseBounds::kMostRivals)
      fault("rivals", std::to_string(CourseBounds::kMostRivals) + " 人を超えています");
    // The duplicate check compares bytes exactly, so "A" and "A " are different names.
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size() && i < CourseBounds::kMostRivals; ++i) {
      const std::string place = "rivals[" + std::to_string(i) + "]";
      const json& r = list[i];
      if (!r.is_object()) {
        fault(place, "オブジェクトではありません");
        continue;
      }
      onlyFields(r, place, {"name", "style", "reach"});
      RivalEntry e;
      if (const auto name = text(r, place, "name", true, kLongestRivalName)) {
        if (!names.insert(*name).second) fault(place + ".name", "同じ名前がほかにもあります");
        e.name = *name;
      }
      if (const auto style = text(r, place, "style", true, 20)) {
        if (const auto s = rivalStyleOfKey(*style))
          e.style = *s;
        else
          fault(place + ".style", "知らない型です（steady・jumpsIn・late・cautious のいずれか）");
      }
      if (const auto reach = number(r, place, "reach", false, CourseBounds::kLeastReach,
                                    CourseBounds::kMostReach, "倍"))
        e.reach = *reach;
      // The entry is added even when it has faults; any fault discards the whole Course anyway.
      c.rivals.push_back(std::move(e));
    }
  }

  void lots(const json& list, Course& c) {
    if (!list.is_array()) {
      fault("lots", "配列ではありません");
      return;
    }
    // Fewer lots than settings.lots is allowed; only more is a fault.
    if (list.size() > static_cast<std::size_t>(c.lots))
      fault("lots", "settings.lots（" + std::to_string(c.lots) + " 台）より多くの台があります");
    // Entries past c.lots are still read, up to kMostLots, so faults inside them are reported as
    // well.
    for (std::size_t i = 0; i < list.size() && i < CourseBounds::kMostLots; ++i) {
      const std::string place = "lots[" + std::to_string(i) + "]";
      const json& l = list[i];
      if (!l.is_object()) {
        fault(place, "オブジェクトではありません");
        continue;
      }
      onlyFields(l, place, {"start", "guide", "floorLimit", "orders"});
      CourseLot lot;
      lot.start = boardPrice(l, place, "start");
      lot.guide = boardPrice(l, place, "guide");
      lot.floorLimit = boardPrice(l, place, "floorLimit");
      // These checks run only when both prices were read; a guide or limit equal to the start is
      // allowed.
      if (lot.start && lot.guide && *lot.guide < *lot.start)
        fault(place + ".guide", "開始価格より低い目安です");
      if (lot.start && lot.floorLimit && *lot.floorLimit < *lot.start)
        fault(place + ".floorLimit", "開始価格より低い上限です");
      if (const json* o = field(l, place, "orders", false)) {
        // A non-array, or one with more than kMostOrders elements, is reported once and none of
        // its elements are read.
        if (!o->is_array() || o->size() > kMostOrders) {
          fault(place + ".orders", "100 個までの数の配列ではありません");
        } else {
          for (std::size_t k = 0; k < o->size(); ++k) {
            const json& v = (*o)[k];
            // Each order must lie within 0.1 to 999.9 inclusive. Unlike board prices, orders have
            // no tenth-step check.
            if (v.is_number() && v.get<double>() >= 0.1 && v.get<double>() <= 999.9)
              lot.orders.push_back(v.get<double>());
            else
              fault(place + ".orders[" + std::to_string(k) + "]",
                    "注文の上限ではありません（0.1〜999.9万円）");
          }
        }
      }
      c.lotList.push_back(std::move(lot));
    }
  }
};

}  // namespace

// The text is read twice: once for syntax, then once to build the tree. Fields are then checked in
// order, with settings before lots. The result is either a Course with no faults, or no Course
// with all the faults.
CourseReading readCourse(std::string_view text, std::string id) {
  Reader r;
  SyntaxCheck check;
  // This first pass builds nothing; it only records where the parser stopped.
  json::sax_parse(text, &check);
  if (check.stoppedAt) {
    // The place a person finds it at in an editor: the line and column of the byte.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < *check.stoppedAt && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    return {
        std::nullopt,
        {{std::to_string(line) + "行 " + std::to_string(column) + "列", "JSON として読めません"}}};
  }
  // With the syntax already known to be good, the only case left to reject is a top level that is
  // not an object, such as an array or a number.
  const json j = json::parse(text, nullptr, false);
  // An empty place reports the fault against the whole file.
  if (!j.is_object()) return {std::nullopt, {{"", "JSON のオブジェクトではありません"}}};
  Course c;
  c.id = std::move(id);
  r.onlyFields(j, "", {"name", "summary", "level", "settings", "rivals", "lots"});
  if (auto name = r.text(j, "", "name", true, kLongestName)) c.name = std::move(*name);
  if (auto summary = r.text(j, "", "summary", false, kLongestSummary))
    c.summary = std::move(*summary);
  if (const auto level = r.whole(j, "", "level", true, 1, 5, "")) c.level = *level;
  // Settings is required; rivals and lots are optional.
  if (const json* s = r.field(j, "", "settings", true)) r.settings(*s, c);
  if (const json* rivals = r.field(j, "", "rivals", false)) r.rivals(*rivals, c);
  if (const json* lots = r.field(j, "", "lots", false)) r.lots(*lots, c);
  // A single fault anywhere discards the Course, and every fault found is returned.
  if (!r.faults.empty()) return {std::nullopt, std::move(r.faults)};
  return {std::move(c), {}};
}

}  // namespace kobaru
