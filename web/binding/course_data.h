// SPDX-License-Identifier: MIT
#pragma once

#include <emscripten/val.h>

namespace kobaru {

// The course menu of the page: from the shipped course files ([{id, json}]), the menu's texts,
// each course readable as the menu lists it (easiest first) and each file's faults:
// {texts: {title, prompt, start, cancel, none}, courses: [{id, name, level, summary, settings}],
//  faults: [{id, place, what}]}.
emscripten::val courseMenu(const emscripten::val& files);

}  // namespace kobaru
