// SPDX-License-Identifier: MIT
#include "server/outbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kobaru {
namespace {

std::shared_ptr<const std::string> text(const std::string& name, std::size_t size = 1024) {
  auto t = std::make_shared<std::string>(name);
  t->resize(size, ' ');
  return t;
}

// A page's outbox with the messages it writes, by name, and whether it was dropped.
struct Page {
  explicit Page(const std::shared_ptr<Outboxes>& all) : box(all, [this] { ++drops; }) {}
  // Writes what is waiting, as a page that reads again would have it written.
  std::vector<std::string> written() {
    std::vector<std::string> names;
    for (; !box.empty(); box.written())
      names.push_back(box.front().substr(0, box.front().find(' ')));
    return names;
  }
  Outbox box;
  int drops = 0;
};

TEST(Outbox, APageThatFallsBehindIsSparedTheViewsItMissedForTheWholeScreenAndTheNewestLists) {
  auto all = std::make_shared<Outboxes>();
  Page page(all);
  page.box.push(text("welcome"), Sending::Kept);  // being written: the page reads no more
  page.box.push(text("results1"), Sending::Results);
  page.box.push(text("pong"), Sending::Kept);
  page.box.push(text("trainees1"), Sending::Trainees);
  for (int i = 0; i < 59; ++i) page.box.push(text("view"), Sending::View);
  page.box.push(text("trainees2"), Sending::Trainees);
  page.box.push(text("results2"), Sending::Results);
  EXPECT_FALSE(page.box.wholeViewDue());  // within kMostWaiting yet: nothing spared
  for (int i = 0; i < 10; ++i) page.box.push(text("view"), Sending::View);
  page.box.push(text("message"), Sending::Kept);  // a view the hall waits on: it goes
  page.box.push(text("view"), Sending::View);     // the whole screen shows it: let go
  EXPECT_EQ(page.box.bytes(), 5 * 1024u);
  EXPECT_EQ(all->bytes(), page.box.bytes());
  EXPECT_EQ(page.written(),
            (std::vector<std::string>{"welcome", "pong", "trainees2", "results2", "message"}));
  ASSERT_TRUE(page.box.wholeViewDue());
  EXPECT_FALSE(page.box.wholeViewDue());                    // once
  page.box.push(text("whole", 100 * 1024), Sending::View);  // however large, it goes
  page.box.push(text("view"), Sending::View);
  EXPECT_EQ(page.written(), (std::vector<std::string>{"whole", "view"}));
  EXPECT_EQ(page.drops, 0);
  EXPECT_EQ(all->bytes(), 0u);
}

TEST(Outbox, APageThatLeavesWhatMustAllGoUnreadIsDroppedOnce) {
  auto all = std::make_shared<Outboxes>();
  Page page(all);
  page.box.push(text("being written"), Sending::Kept);
  for (std::size_t sent = 0; sent <= Outbox::kMostKept; sent += 64 * 1024)
    page.box.push(text("csv", 64 * 1024), Sending::Kept);
  EXPECT_EQ(page.drops, 1);
  page.box.push(text("csv"), Sending::Kept);
  EXPECT_EQ(page.drops, 1);
  // Nothing is kept for it but the message its connection is writing.
  EXPECT_EQ(page.written(), std::vector<std::string>{"being"});
  EXPECT_EQ(all->bytes(), 0u);
}

TEST(Outbox, TheServersPagesStayWithinItsBudgetThoseHoldingMostCoalescedFirst) {
  constexpr std::size_t kBudget = 1024 * 1024;
  auto all = std::make_shared<Outboxes>(kBudget);
  std::vector<std::unique_ptr<Page>> pages;
  for (int i = 0; i < 40; ++i) {
    pages.push_back(std::make_unique<Page>(all));
    pages.back()->box.push(text("being written"), Sending::Kept);
  }
  // Each page a little behind (within its own bound), the later ones more so at every moment.
  for (int round = 0; round < 60; ++round) {
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (round + static_cast<int>(i) >= 39) pages[i]->box.push(text("view"), Sending::View);
    EXPECT_LE(all->bytes(), kBudget);
  }
  EXPECT_FALSE(pages.front()->box.wholeViewDue());  // held the least: left as it was
  EXPECT_TRUE(pages.back()->box.wholeViewDue());
  for (auto& p : pages) EXPECT_EQ(p->drops, 0);
  // What cannot be coalesced drops the pages that hold the most.
  for (auto& p : pages)
    for (int i = 0; i < 20; ++i) p->box.push(text("csv", 4096), Sending::Kept);
  EXPECT_LE(all->bytes(), kBudget);
  int dropped = 0;
  for (auto& p : pages) dropped += p->drops;
  EXPECT_GT(dropped, 0);
  EXPECT_LT(dropped, 40);
  pages.clear();
  EXPECT_EQ(all->bytes(), 0u);
}

}  // namespace
}  // namespace kobaru
