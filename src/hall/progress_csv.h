// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "results/progress.h"

namespace kobaru {

// The class's progress as comma-separated text: a line for each trainee's hall and one for all
// their halls, with the figures of the class's page.
struct TraineeOfClass {
  std::string name;
  Progress progress;
};
std::string classProgressCsv(const std::vector<TraineeOfClass>& trainees);

}  // namespace kobaru
