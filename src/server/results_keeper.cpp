// SPDX-License-Identifier: MIT
#include "server/results_keeper.h"

#include <algorithm>

#include "hall/hall_title.h"
#include "presentation/results_text.h"

namespace kobaru {

ResultsKeeper::ResultsKeeper(ResultsStore* store, std::string hall, std::string line,
                             std::optional<std::string> classId)
    : store_(store), hall_(std::move(hall)), line_(std::move(line)), classId_(std::move(classId)) {
  write();
}

std::optional<std::string> ResultsKeeper::traineeOf(int bidder) const {
  const auto t = trainees_.find(bidder);
  return t == trainees_.end() ? std::nullopt : std::optional<std::string>(t->second);
}

bool ResultsKeeper::write() {
  if (!store_) return true;
  if (!opened_) opened_ = store_->openHall(hall_, line_, currentLotHeadings(), classId_);
  if (!opened_) return false;
  if (description_ && !store_->describe(hall_, description_->first, description_->second))
    return false;
  description_.reset();
  for (auto c = claims_.begin(); c != claims_.end(); c = claims_.erase(c))
    if (!store_->claim(hall_, *c, trainees_.at(*c))) return false;
  // The lots of a write that failed go again as they were, in their order: had the database kept
  // them after all, it keeps them once.
  if (!pending_.empty() && !store_->lots(hall_, pending_)) return false;
  pending_.clear();
  return true;
}

void ResultsKeeper::take(const HallSession& session, const std::vector<int>& trainees) {
  if (!store_) return;
  // A trainee removed meanwhile is still owed the lots they ended.
  for (const int bidder : trainees) kept_.try_emplace(bidder, 0);
  for (auto& [bidder, k] : kept_) {
    const Results* results = session.resultsOf(bidder);
    if (!results) continue;
    const Lots& lots = results->lots();
    for (; k < lots.size() && lots[k].outcome != Outcome::Running; ++k)
      pending_.push_back({bidder, session.nameOf(bidder), lots[k], traineeOf(bidder)});
  }
}

void ResultsKeeper::claim(int bidder, const std::string& trainee) {
  trainees_[bidder] = trainee;
  for (ResultsStore::StoredLot& l : pending_)
    if (l.bidder == bidder) l.trainee = trainee;
  // Those written already are claimed in the store.
  if (kept_[bidder] > 0) claims_.insert(bidder);
}

void ResultsKeeper::describe(const std::string& title, const std::optional<std::string>& course) {
  if (store_) description_.emplace(title, course);
}

bool ResultsKeeper::end() {
  return write() && (!store_ || store_->endHall(hall_));
}

std::optional<std::vector<KeptHall>> ResultsKeeper::halls() const {
  std::vector<KeptHall> list;
  if (!store_) return list;
  std::vector<ResultsStore::StoredHall> stored;
  try {
    stored = store_->halls(line_);
  } catch (const StoreError&) {
    return std::nullopt;
  }
  for (auto& h : stored) {
    const bool current = h.id == hall_;
    // A hall kept before halls had titles is called as a new one of its day would be.
    std::string title =
        h.title.empty() ? defaultHallTitle(h.course, h.opened.substr(0, 10)) : std::move(h.title);
    list.push_back({std::move(h.id), std::move(h.opened), h.lots, current, std::move(title),
                    std::move(h.course), h.trainees});
  }
  return list;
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
  if (!kept) throw StoreError(store_->where() + ": the database is away");
  const auto k =
      std::find_if(kept->begin(), kept->end(), [&hall](const KeptHall& h) { return h.id == hall; });
  if (k == kept->end()) return std::nullopt;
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
