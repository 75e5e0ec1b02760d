// SPDX-License-Identifier: MIT
// How long a lot's end holds a hall for its results alone: the lots of a room of TRAINEES written
// as the hall writes them (one statement, on disk before the hall goes on), LOTS times, into an
// SQLite file or the PostgreSQL database $KOBARU_BENCH_DATA names.
//   kobaru_store_lots [TRAINEES [LOTS]]   (300 trainees, 200 lots)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "load_client.h"
#include "server/results_store.h"
#include "server/tokens.h"

namespace {

using Clock = std::chrono::steady_clock;

kobaru::LotResult soldLot(int n) {
  kobaru::LotResult r;
  r.lot = n;
  r.automatic = true;
  r.startPrice = 300;
  r.guide = 45;
  r.startedAt = n * 20'000;
  r.bids = 3;
  r.firstBidPrice = 420;
  r.firstBidAfterMs = 2'100;
  r.outcome = kobaru::Outcome::WonByOther;
  r.finalPrice = 468;
  r.startReactionMs = 640;
  r.stopReactionsMs = {410, 380};
  r.terms.drill = kobaru::Drill::Order;
  r.terms.value = 47.5;
  r.terms.limit = 46;
  r.othersHighest = 468;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int trainees = argc > 1 ? std::stoi(argv[1]) : 300;
  const int lots = argc > 2 ? std::stoi(argv[2]) : 200;
  const auto folder =
      std::filesystem::temp_directory_path() / ("kobaru-store-lots-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  {
    kobaru::ResultsStore store(kobaru::load::benchData(folder));
    const std::string hall = kobaru::randomToken();
    if (!store.openHall(hall, hall, {"出品番号"})) {
      std::fprintf(stderr, "%s\n", store.error().c_str());
      return 1;
    }
    std::vector<double> ms;
    for (int n = 1; n <= lots; ++n) {
      std::vector<kobaru::ResultsStore::StoredLot> ended;
      for (int t = 1; t <= trainees; ++t)
        ended.push_back({t, "研修生" + std::to_string(t), soldLot(n)});
      const auto began = Clock::now();
      if (!store.lots(hall, ended)) {
        std::fprintf(stderr, "%s\n", store.error().c_str());
        return 1;
      }
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
    }
    std::printf("%s: a lot's end of %d trainees kept, %d times\n", store.where().c_str(), trainees,
                lots);
    std::printf("  p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", kobaru::load::percentile(ms, 50),
                kobaru::load::percentile(ms, 99), kobaru::load::percentile(ms, 100));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
