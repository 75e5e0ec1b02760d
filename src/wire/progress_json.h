// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "results/progress.h"

namespace kobaru {

// A trainee's own progress page (the TraineeProgress shape of the hall's protocol).
struct TraineePage {
  std::string trainee, name, className;
  std::optional<std::string> openHall, join;  // the class's hall open now, and its address
  Progress progress;
};
std::string traineeProgressJson(const TraineePage& page);

// A class's page (the ClassView shape).
struct ClassPage {
  struct Member {
    std::string id, name, code, join, progress, added;  // join, progress: their own addresses
    std::vector<std::string> qr;                        // the join address as a QR code's rows
    Progress figures;
  };
  struct Hall {
    std::string hall, title, opened;
    std::optional<std::string> course;
    int trainees = 0, lots = 0;
    bool open = false;
  };
  std::string id, name, created;
  std::vector<Member> trainees;
  std::vector<Hall> halls;
};
std::string classViewJson(const ClassPage& page);

}  // namespace kobaru
