// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "hall/bidder_view.h"
#include "hall/efficiency.h"
#include "hall/hall_csv.h"
#include "hall/standings.h"
#include "results/results.h"
#include "session/practice_session.h"
#include "sheet/board_lot.h"
#include "sheet/debrief.h"
#include "sheet/limits.h"

namespace kobaru {

// One practice screen for a room: the operator works the whole screen as the single-user trainee
// does (apart from the bid button and 確認, which are the trainees'), and any number of trainees
// bid on the one clock, each seeing the screen as the single-user program shows it to its
// trainee, with every other person among the other buyers.
//
// The bid button with several people: a click while the price climbs is that trainee's bid at
// the running price; holding the button with the clock stopped sets it climbing, and it climbs
// while anybody holds; who lets go while others hold drops out, and the last to let go has the
// right at that price. After the sell-out clicks count in the order they come: one by a trainee
// without the right takes the lot one position up, one by the holder confirms the right. A raise
// by anybody restarts the countdown for everybody. A won lot waits for its winner's 確認, but not
// for somebody who has gone: after kConfirmWait (at once once the winner has left) the hall
// confirms it for them.
//
// A trainee's results follow the lots as the hall decides them, not their page's connection: a
// lot joined midway counts from the joining, and one the trainee was away for counts as it
// ended. Only a trainee who departs for good leaves the lot under way unfinished.
//
// Every lot has its auction sheet, and the hall its drill, the trainer's to choose: in 注文 each
// trainee is given a limit of their own, in 査定 each gives theirs before the lot starts (and the
// guide is hidden from them). After a lot each trainee is told what it taught them, and the
// trainer whether it went to the trainee of the highest limit.
class HallSession : public TermsSource {
 public:
  static constexpr std::int64_t kConfirmWait = 10'000;  // ms
  // A trainee's press or click made longer ago than this counts for nothing: the price it was
  // made at is gone.
  static constexpr std::int64_t kFreshFor = 1'000;  // ms

  // `sheetRnd`: the sheets' and the limits' own stream, so that the lots' draws stay as they are.
  HallSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd, std::int64_t wallNow);

  // A new trainee, from 1 on; the name is theirs to give. Joined during a lot, they take part in
  // it from now on.
  int join(const std::string& name);
  // The trainee's page is gone: a button held is let go; a right held is kept, and the lots go on
  // in their results.
  void leave(int bidder, std::int64_t wallNow);
  // A trainee who left comes back into their seat: their name, results and any right they hold.
  void comeBack(int bidder);
  // A trainee who left is not coming back: a lot under way stays unfinished in their results.
  void depart(int bidder);
  bool present(int bidder) const;
  // Whether a trainee of this name has a seat (present or away, not departed).
  bool seated(const std::string& name) const;
  std::string nameOf(int bidder) const;
  // The trainee who holds the right, for the operator's list; nothing while the floor does.
  std::optional<int> rightHolder() const;

  // `madeAt`: when the trainee's page made the input, on the hall's clock, if it says. A press
  // or click made more than kFreshFor before wallNow is refused (a release still lets go);
  // returns false for such a refusal.
  bool bidderInput(int bidder, const Input& in, std::int64_t wallNow,
                   std::optional<std::int64_t> madeAt = std::nullopt);
  void operatorInput(const Input& in, std::int64_t wallNow);

  // What changed for each since they last looked, and the effects theirs: the operator has every
  // effect but for the winner's reminder beeps; trainees hear the cues, and the winner the beeps.
  // A trainee's changes come in two parts: what changed for every trainee alike, the same for
  // all (so it is made once, however many look), and their own.
  Reply operatorReply();
  std::vector<DisplayedElement> sharedChanges();
  Reply bidderReply(int bidder);
  // Every element as the viewer sees it now; their changes start from here.
  std::vector<DisplayedElement> operatorAll() { return session_.all(); }
  std::vector<DisplayedElement> bidderAll(int bidder);

  // A message to the operator is shown and not yet closed: the hall waits.
  bool holding() const { return session_.holding(); }
  // Milliseconds until the hall wants a Tick input (to the operator), or nothing.
  std::optional<std::int64_t> sleep() const;
  Form1& form() { return session_.form(); }
  const Form1& form() const { return session_.form(); }
  // The lots whose 確認 the hall gave, by lot number.
  const std::set<double>& confirmedByHall() const { return confirmedByHall_; }
  // A trainee's own results, from their view of the lots they were present at; nullptr for no
  // such trainee.
  const Results* resultsOf(int bidder) const;
  // Every trainee's, for the operator, the best first.
  std::vector<Standing> standings() const;
  // Every lot of every trainee, in the order they started (and of one lot, in the order of
  // joining).
  std::vector<TraineeLot> lots() const;

  // The drill from the next lot on; a lot on the board and not yet started takes it at once.
  void choose(Drill drill);
  // The one chosen, and the one the lot on the board runs under.
  Drill drill() const { return lot_.drill(); }
  Drill lotDrill() const { return lot_.lotDrill(); }
  enum class Appraisal { Taken, NotNow, NotAPrice };
  // The trainee's own limit for the lot on the board, in 査定 before it starts.
  Appraisal appraise(int bidder, double value);
  bool appraising(int bidder) const;
  // The lot on the board's sheet (none before the first lot), and what the car is worth.
  const AuctionSheet* sheet() const { return lot_.sheets().sheet(); }
  const Valuation* valuation() const { return lot_.sheets().valuation(); }
  std::uint64_t sheetRevision() const { return lot_.sheets().revision(); }
  LotTerms termsOf(int bidder) const override;
  // The trainee's limit beside the clock's price, in 注文 and 査定.
  std::optional<LimitMark> limitMarkOf(int bidder) const;
  // What the trainee's newest ended lot taught them, until the next lot starts.
  std::optional<Debrief> debriefOf(int bidder) const;
  // Changes whenever that does.
  std::uint64_t debriefRevision(int bidder) const;
  // Changes whenever any trainee's debrief does.
  std::uint64_t debriefsRevision() const { return debriefsRevision_; }
  // A line for each ended lot of 注文 or 査定 that a trainee had a limit for, the oldest first.
  const std::vector<Efficiency>& efficiencies() const { return efficiencies_; }

 private:
  // The operator reads the record with the trainees' names.
  class OperatorLook : public ElementLook {
   public:
    explicit OperatorLook(const HallSession& hall);
    bool alters(const Element& e) const override { return e.name == "ousatu"; }
    void apply(DisplayedElement& d) const override;
    std::uint64_t inputsOf(const Element& e) const override;

   private:
    const HallSession& hall_;
    RecordReading record_;
  };
  // Tells every present trainee's results what the screen tells.
  class Observers : public LotObserver {
   public:
    explicit Observers(HallSession& hall) : hall_(hall) {}
    void notice(const Form1& form, Moment moment) override;

   private:
    HallSession& hall_;
  };
  struct Bidder {
    std::string name;
    bool present = true;
    bool departed = false;
    bool pressRefused = false;  // the release that goes with a refused press counts neither
    std::unique_ptr<Results> results;
    std::unique_ptr<BuyerLimits> limits;
    std::optional<Debrief> debrief;
    std::uint64_t debriefRevision = 0;
    Gestures gestures;
    std::unique_ptr<BidderLook> look;
    std::unique_ptr<Viewer> viewer;
    std::vector<Effect> effects;
  };
  void take(const Reply& r);
  void act(int bidder, void (Form1::*handler)(), std::int64_t wallNow);
  void gesture(int bidder, const Gesture& g, std::int64_t wallNow);
  void letGo(int bidder, std::int64_t wallNow);
  void watchConfirmation(std::int64_t wallNow);
  bool othersPresent(int bidder) const;
  void noticed(const Form1& form, LotObserver::Moment moment);
  void lotEnded();

  // The lot on the board comes first: the trainees' looks read the drill it runs under.
  BoardLot lot_;
  std::uint64_t debriefsRevision_ = 0;
  std::vector<Efficiency> efficiencies_;
  OperatorLook operatorLook_{*this};
  Observers observers_{*this};
  PracticeSession session_;
  BidderLook anyBidder_{session_.form(), 0,
                        lot_.lotDrill()};  // which elements a trainee sees their own way
  Viewer shared_{session_.form(), &anyBidder_, Viewer::Scope::Unaltered};
  std::map<int, Bidder> bidders_;
  int nextBidder_ = 1;
  Reply operator_;                         // what the operator has not yet looked at
  std::optional<std::int64_t> confirmBy_;  // virtual time the hall confirms a won lot at
  std::set<double> confirmedByHall_;
  Results room_{-1};  // nobody's: tells whether a lot is under way, for who joins
};

}  // namespace kobaru
