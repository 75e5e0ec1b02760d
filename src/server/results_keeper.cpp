// SPDX-License-Identifier: MIT
#include "server/results_keeper.h"

#include <algorithm>

#include "hall/hall_title.h"
#include "presentation/results_text.h"

namespace kobaru {

ResultsKeeper::ResultsKeeper(ResultsStore* store, std::string hall, std::string line)
    : store_(store), hall_(std::move(hall)), line_(std::move(line)) {
  if (store_) store_->openHall(hall_, line_, currentLotHeadings());
}

bool ResultsKeeper::keep(const HallSession& session, const std::vector<int>& trainees) {
  if (!store_) return true;
  if (!store_->writing()) return false;
  std::vector<ResultsStore::StoredLot> ended;
  for (const int bidder : trainees) {
    const Lots& lots = session.resultsOf(bidder)->lots();
    for (std::size_t k = kept_[bidder]; k < lots.size() && lots[k].outcome != Outcome::Running; ++k)
      ended.push_back({bidder, session.nameOf(bidder), lots[k]});
  }
  if (!store_->lots(hall_, ended)) return false;
  for (const ResultsStore::StoredLot& lot : ended) ++kept_[lot.bidder];
  return true;
}

std::vector<KeptHall> ResultsKeeper::halls() const {
  std::vector<KeptHall> list;
  if (!store_) return list;
  for (auto& h : store_->halls(line_)) {
    const bool current = h.id == hall_;
    // A hall kept before halls had titles is called as a new one of its day would be.
    std::string title =
        h.title.empty() ? defaultHallTitle(h.course, h.opened.substr(0, 10)) : std::move(h.title);
    list.push_back({std::move(h.id), std::move(h.opened), h.lots, current, std::move(title),
                    std::move(h.course), h.trainees});
  }
  return list;
}

bool ResultsKeeper::describe(const std::string& title, const std::optional<std::string>& course) {
  return !store_ || store_->describe(hall_, title, course);
}

std::optional<HallTable> ResultsKeeper::lotsOf(const HallSession& session, const std::string& hall,
                                               const std::string& title,
                                               const std::string& date) const {
  HallTable table;
  if (hall.empty() || hall == hall_) {
    table.title = title;
    table.date = date;
    table.headings = currentLotHeadings();
    for (const TraineeLot& l : session.lots())
      if (l.lot->outcome != Outcome::Running) table.lots.push_back(namedCells(l, table.headings));
    return table;
  }
  const auto kept = halls();
  const auto k =
      std::find_if(kept.begin(), kept.end(), [&hall](const KeptHall& h) { return h.id == hall; });
  if (k == kept.end()) return std::nullopt;
  table.title = k->title;
  table.date = k->opened.substr(0, 10);
  table.headings = store_->headingsOf(hall);
  for (auto& l : store_->lotsOf(hall)) {
    // A lot kept before lots were kept as their fields is its cells as written then.
    auto* cells = std::get_if<std::vector<std::string>>(&l.lot);
    table.lots.push_back(
        {l.name, cells ? std::move(*cells) : lotCells(std::get<LotResult>(l.lot), table.headings)});
  }
  return table;
}

}  // namespace kobaru
