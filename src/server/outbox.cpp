// SPDX-License-Identifier: MIT
#include "server/outbox.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kobaru {

Outbox::Outbox(std::shared_ptr<Outboxes> all, std::function<void()> drop)
    : all_(std::move(all)), drop_(std::move(drop)) {
  all_->members_.insert(this);
}

Outbox::~Outbox() {
  all_->members_.erase(this);
  all_->shrank(bytes_);
}

std::size_t Outbox::waiting() const {
  return queue_.empty() ? 0 : bytes_ - queue_.front().message->size();
}

std::size_t Outbox::keptWaiting() const {
  std::size_t kept = 0;
  for (std::size_t i = 1; i < queue_.size(); ++i)
    if (queue_[i].kind == Sending::Kept) kept += queue_[i].message->size();
  return kept;
}

void Outbox::push(std::shared_ptr<const std::string> message, Sending kind) {
  // While the whole screen is due, the views before it show nothing the page will need.
  if (dropped_ || (kind == Sending::View && wholeViewDue_)) return;
  const std::size_t size = message->size();
  queue_.push_back({std::move(message), kind});
  bytes_ += size;
  all_->grew(size);
  if (waiting() > kMostWaiting) {
    coalesce();
    // What must all go piles up only for a page that does not read at all.
    if (keptWaiting() > kMostKept) drop();
  }
  all_->check();
}

void Outbox::written() {
  if (queue_.empty()) return;
  erase(queue_.begin(), queue_.begin() + 1);
}

bool Outbox::wholeViewDue() {
  return std::exchange(wholeViewDue_, false);
}

void Outbox::erase(std::deque<Queued>::iterator from, std::deque<Queued>::iterator to) {
  std::size_t freed = 0;
  for (auto q = from; q != to; ++q) freed += q->message->size();
  queue_.erase(from, to);
  bytes_ -= freed;
  all_->shrank(freed);
}

void Outbox::coalesce() {
  if (queue_.size() < 2) return;
  // From the newest back to the one being written: of each list the newest stays; views go.
  std::deque<Queued> kept;
  std::set<Sending> listed;
  std::size_t freed = 0;
  for (auto q = queue_.rbegin(); q != queue_.rend() - 1; ++q) {
    const bool goes =
        q->kind == Sending::View || (q->kind != Sending::Kept && !listed.insert(q->kind).second);
    if (q->kind == Sending::View) wholeViewDue_ = true;
    if (goes) {
      freed += q->message->size();
    } else {
      kept.push_front(std::move(*q));
    }
  }
  kept.push_front(std::move(queue_.front()));
  queue_ = std::move(kept);
  bytes_ -= freed;
  all_->shrank(freed);
}

void Outbox::drop() {
  if (dropped_) return;
  dropped_ = true;
  wholeViewDue_ = false;
  if (!queue_.empty()) erase(queue_.begin() + 1, queue_.end());
  drop_();
}

void Outboxes::check() {
  if (bytes_ > most_) relieve();
}

std::size_t Outboxes::most() const {
  std::size_t most = 0;
  for (const Outbox* o : members_) most = std::max(most, o->bytes());
  return most;
}

void Outboxes::relieve() {
  // Down to three quarters of the budget, so that a server at its budget does not sort its pages
  // at every message.
  const std::size_t enough = most_ / 4 * 3;
  std::vector<Outbox*> most(members_.begin(), members_.end());
  std::sort(most.begin(), most.end(),
            [](const Outbox* a, const Outbox* b) { return a->bytes() > b->bytes(); });
  for (Outbox* o : most) {
    if (bytes_ <= enough) return;
    o->coalesce();
  }
  for (Outbox* o : most) {
    if (bytes_ <= enough) return;
    o->drop();
  }
}

}  // namespace kobaru
