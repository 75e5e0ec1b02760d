// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "course/course.h"
#include "course/course_run.h"
#include "course/rival.h"
#include "hall/bidder_view.h"
#include "hall/efficiency.h"
#include "hall/hall_csv.h"
#include "hall/room_lot.h"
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
//
// A hall gathers in its lobby, then runs: a course of the trainer's choosing by the program, or
// its lots by hand on the operator's buttons, held after a lot on the trainer's word and gone on
// with, until the course's last lot, when it has finished. Rivals, simulated bidders, fill the
// room: they press and let go of the bid button through the trainees' own path, count among the
// other buyers for everybody, and are in nobody's standings. Their draws come from the sheets'
// stream, so that a seeded hall given the same inputs bids the same again.
class HallSession : public TermsSource {
 public:
  static constexpr std::int64_t kConfirmWait = 10'000;  // ms
  // A trainee's press or click made longer ago than this counts for nothing: the price it was
  // made at is gone.
  static constexpr std::int64_t kFreshFor = 1'000;  // ms
  static constexpr int kMostRivals = CourseBounds::kMostRivals;

  // `sheetRnd`: the sheets' and the limits' own stream, so that the lots' draws stay as they are.
  HallSession(PlatformQuestions& platform, Rnd rnd, Rnd sheetRnd, std::int64_t wallNow);
  HallSession(const HallSession&) = delete;
  HallSession& operator=(const HallSession&) = delete;

  enum class Phase { Lobby, Running, Paused, Finished };
  Phase phase() const { return phase_; }
  // The trainer starts each lot on the operator's buttons (the course's values typed in).
  bool byHand() const { return byHand_; }
  // In the lobby: the course the hall runs (none: its own lots, with no end); its rivals take
  // the place of those added before, and its drill is chosen. False after the lobby.
  bool chooseCourse(std::optional<Course> course, std::int64_t wallNow);
  const std::optional<Course>& course() const { return course_; }
  // In the lobby: a rival joins under its name; none after the lobby or past kMostRivals.
  std::optional<int> addRival(RivalEntry entry, std::int64_t wallNow);
  bool isRival(int bidder) const;
  // The rival's entry and its limit for the lot on the board; nullptr for a trainee.
  const Rival* rivalOf(int bidder) const;
  int rivals() const;
  // A trainee departs for good and a rival goes; neither is listed again. False for no such one.
  bool remove(int bidder, std::int64_t wallNow);
  bool removed(int bidder) const;
  // The trainees and rivals listed, in the order of joining (not the removed).
  std::vector<int> roster() const;
  // 練習を開始: false out of the lobby. By the program the course's lots (or the hall's own)
  // run one after another; by hand the operator starts each.
  bool start(bool byHand, std::int64_t wallNow);
  // 一時停止 after the lot under way, 再開: false when not running, not paused.
  bool pause(std::int64_t wallNow);
  bool resume(std::int64_t wallNow);
  // While the hall's results cannot be kept, no lot starts: the lot under way plays to its end,
  // the next waits as in a pause, the operator's buttons that start one do nothing and the hall
  // does not start. Released, the lots go on by themselves.
  void hold(bool held, std::int64_t wallNow);
  bool held() const { return held_; }
  // Lots put on the board since the start, and how many the course runs.
  int lotsPut() const { return lotsPut_; }
  std::optional<int> lotsToRun() const;
  // No lot runs now: the next is coming (or none, before the start and after the end).
  bool waiting() const;
  // Changes whenever the phase, the lots put or whether a lot runs does.
  std::uint64_t phaseRevision() const { return phaseRevision_; }
  // Every ended lot as the room is debriefed on it, the oldest first.
  const std::vector<RoomLot>& roomLots() const { return roomLots_; }
  // Whether a lot ends the room's debrief card shows: it changes with every lot ended and started.
  std::uint64_t roomLotRevision() const { return roomLotRevision_; }
  bool roomLotShown() const { return roomLotShown_; }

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
  // Whether a trainee or rival of this name is in the hall (present or away, not departed).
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
  // The room's screen's: the board as a trainee who does not bid sees it, every bid another
  // buyer's. Its changes beside the shared ones, once for every screen.
  std::vector<DisplayedElement> watcherChanges() { return watcher_.changes(); }
  std::vector<DisplayedElement> watcherAll();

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
  // Every trainee's, for the operator, the best first (no rival's).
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
    bool alters(const Element& e) const override;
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
  // The lots of the full-automatic practice come from the course, and wait while the hall is
  // paused; with no course the form's own draws stand.
  class Lots : public LotSource {
   public:
    explicit Lots(HallSession& hall) : hall_(hall) {}
    LotConditions nextLot(const Form1& form) override;
    bool mayGoOn(int secondsWaited) override;

   private:
    HallSession& hall_;
  };
  struct Bidder {
    std::string name;
    std::unique_ptr<Rival> rival;  // a simulated bidder's decisions; none for a trainee
    bool removed = false;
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
  // A trainee's (or a rival's) hand on their buttons, after the checks of a page's input.
  bool feed(int bidder, const Input& in, std::int64_t wallNow, std::optional<std::int64_t> madeAt);
  // After every event: each rival acts on the board as it now stands, and the hall finishes or
  // goes on by hand as the lots say.
  void afterEvent(std::int64_t wallNow);
  void rivalsAct(std::int64_t wallNow);
  // Every buyer's limits for the lot on the board, in 注文 the course's orders if it gives them.
  void drawLimits();
  // The course's order for the trainee (by joining, from 0) on the lot on the board, if any.
  std::optional<double> courseOrder(int trainee) const;
  // By hand: the course's next lot typed into the operator's entries.
  void typeNextLot(std::int64_t wallNow);
  void pressButton(const char* name, std::int64_t wallNow);
  void setPhase(Phase phase);
  RoomLot roomLotOf(const LotResult& ended) const;

  // The lot on the board comes first: the trainees' looks read the drill it runs under.
  BoardLot lot_;
  Phase phase_ = Phase::Lobby;
  bool byHand_ = false;
  bool held_ = false;
  std::optional<Course> course_;
  std::unique_ptr<CourseRun> run_;
  Lots lots_{*this};
  int lotsPut_ = 0;
  bool finishing_ = false;  // the course's last lot has ended: the hall finishes after the event
  bool typingDue_ = false;  // by hand: the next lot's values are to be typed in after the event
  std::uint64_t phaseRevision_ = 0;
  std::vector<RoomLot> roomLots_;
  std::uint64_t roomLotRevision_ = 0;
  bool roomLotShown_ = false;
  std::uint64_t debriefsRevision_ = 0;
  std::vector<Efficiency> efficiencies_;
  bool built_ = false;  // the operator's look reads the trainees only once they are there
  OperatorLook operatorLook_{*this};
  Observers observers_{*this};
  PracticeSession session_;
  BidderLook anyBidder_{session_.form(), 0,
                        lot_.lotDrill()};  // which elements a trainee sees their own way
  Viewer shared_{session_.form(), &anyBidder_, Viewer::Scope::Unaltered};
  BidderLook watcherLook_{session_.form(), 0, lot_.lotDrill()};
  Viewer watcher_{session_.form(), &watcherLook_, Viewer::Scope::Altered};
  std::map<int, Bidder> bidders_;
  std::vector<int> rivalIds_;  // the rivals in the room, in the order they joined
  int nextBidder_ = 1;
  Reply operator_;                         // what the operator has not yet looked at
  std::optional<std::int64_t> confirmBy_;  // virtual time the hall confirms a won lot at
  std::set<double> confirmedByHall_;
  Results room_{-1};  // nobody's: tells whether a lot is under way, for who joins
};

}  // namespace kobaru
