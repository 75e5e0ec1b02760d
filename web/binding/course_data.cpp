// SPDX-License-Identifier: MIT
#include "course_data.h"

#include <string>
#include <vector>

#include "json_val.h"
#include "presentation/course_menu.h"
#include "utf8.h"
#include "wire/course_json.h"

namespace kobaru {

using emscripten::val;

namespace {

// The two keys that fieldsOf is asked to read from each page object; any other key on that object
// is not read here.
constexpr const char* kFileFields[] = {"id", "json"};

// A field of the page's object that is a string, or "".
std::string textField(const nlohmann::json& fields, const char* name) {
  // A missing key or a value that is not a string (a number, null) gives "", so a bad entry still
  // reaches readCourse, with empty text, an empty id, or both.
  const auto f = fields.find(name);
  return f != fields.end() && f->is_string() ? f->get<std::string>() : std::string();
}

}  // namespace

val courseMenu(const val& files) {
  std::vector<Course> courses;
  val faults = val::array();
  // Anything that is not a JavaScript array (null, a plain object) counts as zero files. The menu
  // then comes back with no courses and no faults, and `length` is never read from it.
  const bool isList = val::global("Array").call<bool>("isArray", files);
  const int count = isList ? files["length"].as<int>() : 0;
  // Files are read one by one and do not affect each other. A course that reads is kept, and the
  // file's faults are added either way, so one file can give both.
  for (int i = 0; i < count; ++i) {
    const nlohmann::json file = fieldsOf(files[i], kFileFields);
    const std::string id = textField(file, "id");
    CourseReading reading = readCourse(textField(file, "json"), id);
    if (reading.course) courses.push_back(std::move(*reading.course));
    for (const CourseFault& f : reading.faults) {
      val fault = val::object();
      // Each fault carries its file's id, so the page can tell which file it came from.
      fault.set("id", id);
      fault.set("place", f.place);
      fault.set("what", f.what);
      faults.call<void>("push", fault);
    }
  }
  // Sorting runs only after every file is read, so the menu's order comes from sortCourses and not
  // from the order of `files`.
  sortCourses(courses);
  val list = val::array();
  for (const Course& c : courses) {
    const CourseMenuEntry e = courseMenuEntry(c);
    val entry = val::object();
    entry.set("id", e.id);
    entry.set("name", e.name);
    entry.set("level", e.level);
    entry.set("summary", e.summary);
    entry.set("settings", e.settings);
    list.call<void>("push", entry);
  }
  val texts = val::object();
  // The menu's own texts pass through utf8, while each entry's fields are set as courseMenuEntry
  // gives them.
  texts.set("title", utf8(kCourseMenu.title));
  texts.set("prompt", utf8(kCourseMenu.prompt));
  texts.set("start", utf8(kCourseMenu.start));
  texts.set("cancel", utf8(kCourseMenu.cancel));
  texts.set("none", utf8(kCourseMenu.none));
  val menu = val::object();
  menu.set("texts", texts);
  menu.set("courses", list);
  menu.set("faults", faults);
  return menu;
}

}  // namespace kobaru
