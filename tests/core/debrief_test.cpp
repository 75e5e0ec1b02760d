// SPDX-License-Identifier: MIT
// What each lot tells its trainee, the desk beside the single-user board, and the results
// measured against the limits.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/desk_look.h"
#include "presentation/results_text.h"
#include "presentation/sheet_view.h"
#include "results/summary.h"
#include "sheet/debrief.h"
#include "sheet/practice_desk.h"
#include "support/screen.h"

namespace kobaru {
namespace {

LotResult lotOf(Outcome outcome, std::optional<double> price, LotTerms terms,
                std::optional<double> othersHighest = std::nullopt) {
  LotResult r;
  r.lot = 1001;
  r.outcome = outcome;
  r.finalPrice = price;
  r.terms = terms;
  r.othersHighest = othersHighest;
  return r;
}

// Field order is drill, value, limit, appraisal. The limit here is the order: value 52.3, order
// 50.0, no appraisal.
constexpr LotTerms kOrder50{Drill::Order, 52.3, 50.0, std::nullopt};

struct DebriefCase {
  const char* what;
  LotResult lot;
  Debrief::Kind kind;
  std::vector<Debrief::Line> lines;
};

// The sheet's mileage gives the valuation item shown on appraisal lots. Worked examples: won at
// 48.0 against 50.0 leaves +2.0, and 47.4 trails by 0.6. Lost at 49.7: one more position (+3) is
// 50.0, within the order, so Missed. Lost at 49.8: +3 is 50.1, over the order, so RightToStop.
// Appraised 48.0 against a value of 52.3 is −4.3.
TEST(Debrief, TellsWhatEachEndingTaught) {
  AuctionSheet sheet;
  sheet.model = &carModels()[1];
  sheet.year = 10;
  sheet.km = 90'000;
  const Valuation valuation = valuationOf(sheet);
  const DebriefCase cases[] = {
      {"won under the order, the floor two positions below",
       lotOf(Outcome::WonByTrainee, 480, kOrder50, 474),
       Debrief::Kind::WonWithin,
       {{"落札 48.0万円 ／ ご注文 50.0万円"},
        {"余裕 +2.0万円"},
        {"他の最高値 47.4万円（落札との差 0.6万円）"}}},
      {"won over the order at a cut-off, nobody else bidding",
       lotOf(Outcome::CutOffToTrainee, 530, kOrder50),
       Debrief::Kind::WonOver,
       {{"落札 53.0万円 ／ ご注文 50.0万円"},
        {"上限を 3.0万円 超えて買いました", true},
        {"他の応札はありませんでした"}}},
      {"won exactly at the guide in free practice",
       lotOf(Outcome::WonByTrainee, 500, {Drill::Free, 51.0, 50.0, std::nullopt}, 497),
       Debrief::Kind::WonWithin,
       {{"落札 50.0万円 ／ 目安 50.0万円"},
        {"余裕 0.0万円"},
        {"他の最高値 49.7万円（落札との差 0.3万円）"}}},
      {"lost where one position more was within the order",
       lotOf(Outcome::WonByOther, 497, kOrder50),
       Debrief::Kind::Missed,
       {{"他が 49.7万円 で落札 ／ ご注文 50.0万円"}, {"あと 1 つ（50.0万円）で買えました"}}},
      {"lost where one position more was over the order",
       lotOf(Outcome::CutOffToOther, 498, kOrder50),
       Debrief::Kind::RightToStop,
       {{"他が 49.8万円 で落札 ／ ご注文 50.0万円"}, {"上限を超えたので、止めたのは正解です"}}},
      {"no sale",
       lotOf(Outcome::NoSale, 455, kOrder50),
       Debrief::Kind::NoSale,
       {{"最終 45.5万円 で流札になりました"}}},
      {"appraised low, lost above the appraisal",
       lotOf(Outcome::WonByOther, 520, {Drill::Appraisal, 52.3, 48.0, 48.0}),
       Debrief::Kind::RightToStop,
       {{"他が 52.0万円 で落札 ／ 査定 48.0万円"},
        {"上限を超えたので、止めたのは正解です"},
        {"査定 48.0万円 ／ 価値 52.3万円（−4.3万円）"},
        {"効いた項目：走行距離 +30,000 km（−19.1万円）"}}},
      {"no appraisal: watched",
       lotOf(Outcome::WonByOther, 520, {Drill::Appraisal, 52.3, std::nullopt, std::nullopt}),
       Debrief::Kind::Watched,
       {{"他が 52.0万円 で落札"},
        {"価値 52.3万円"},
        {"効いた項目：走行距離 +30,000 km（−19.1万円）"}}},
  };
  // Each line is checked for its text and its warning flag. Among these cases only the line for
  // buying over the order is a warning.
  for (const DebriefCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Debrief> d = debriefOf(c.lot, &valuation);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->kind, c.kind);
    EXPECT_EQ(d->title.rfind("No.1001　", 0), 0u) << d->title;
    ASSERT_EQ(d->lines.size(), c.lines.size());
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(d->lines[i].text, c.lines[i].text);
      EXPECT_EQ(d->lines[i].warning, c.lines[i].warning) << c.lines[i].text;
    }
  }
  // A lot still running, forced to stop, or cut short by the next lot or the end of practice gets
  // no debrief.
  for (Outcome unfinished :
       {Outcome::Running, Outcome::ForcedStop, Outcome::NextLotPrepared, Outcome::PracticeEnded})
    EXPECT_FALSE(debriefOf(lotOf(unfinished, 480, kOrder50), &valuation));
}

// Each of 20 seeded trainees has a spread between the class bounds. Each of its order lots must
// lie within 2.1 spreads of the value. A free lot's limit is simply the guide passed third (98).
TEST(Limits, AnOrderLiesAroundTheValueWithinTheTraineesOwnSpread) {
  std::uint64_t seed = 1;
  for (int trainee = 0; trainee < 20; ++trainee) {
    const Rnd rnd = seededRnd(seed++);
    BuyerLimits limits(rnd);
    EXPECT_GE(limits.spread(), BuyerLimits::kLeastSpread);
    EXPECT_LE(limits.spread(), BuyerLimits::kMostSpread);
    for (int lot = 0; lot < 50; ++lot) {
      limits.newLot(Drill::Order, 100.0, 98.0, rnd);
      ASSERT_TRUE(limits.terms().limit);
      // The extra 0.05 leaves room for half a tenth of rounding.
      EXPECT_LE(std::abs(*limits.terms().limit - 100.0), 100.0 * limits.spread() * 2.1 + 0.05);
      EXPECT_FALSE(limits.appraise(90));  // only an appraisal lot takes one
    }
    limits.newLot(Drill::Free, 100.0, 98.0, rnd);
    EXPECT_EQ(limits.terms().limit, 98.0);
  }
}

// Zero, negatives, an out-of-range 1000, NaN and infinity are all refused. 48.04 is kept to the
// tenth as 48.0 and becomes the limit. Changes are taken until started(); after that they are
// refused and the limit stays 49.0.
TEST(Limits, AnAppraisalIsTakenAsAPriceBeforeTheStartOnly) {
  const Rnd rnd = seededRnd(5);
  BuyerLimits limits(rnd);
  limits.newLot(Drill::Appraisal, 52.3, 50.0, rnd);
  EXPECT_FALSE(limits.terms().limit);
  for (double bad : {0.0, -3.0, 1000.0, std::nan(""), double(INFINITY)})
    EXPECT_FALSE(limits.appraise(bad));
  EXPECT_TRUE(limits.appraise(48.04));
  EXPECT_EQ(limits.terms().appraisal, 48.0);
  EXPECT_EQ(limits.terms().limit, 48.0);
  EXPECT_TRUE(limits.appraise(49));  // changed before the start
  limits.started();
  EXPECT_FALSE(limits.appraise(60));
  EXPECT_EQ(limits.terms().limit, 49.0);

  // The mark is passed once the clock's price is over the limit: 492 (49.2万円) is over 49.0, while
  // 490 is exactly at it and is not. A free lot has no mark.
  const auto mark = limitMark(limits.terms(), 492);
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->passed);
  EXPECT_EQ(limitText(*mark), "査定：49.0万円");
  EXPECT_FALSE(limitMark(limits.terms(), 490)->passed);
  EXPECT_FALSE(limitMark({Drill::Free, 52.3, 50.0, std::nullopt}, 600));
  EXPECT_EQ(limitText(*limitMark({Drill::Order, 52.3, 50.0, std::nullopt}, 0)),
            "ご注文：50.0万円まで");
  EXPECT_EQ(limitText(*limitMark({Drill::Appraisal, 52.3, std::nullopt, std::nullopt}, 0)),
            "査定：未入力");
}

// Accepted: surrounding ASCII or ideographic spaces, full-width digits and point, a 万 or 万円
// suffix, and thousands groups of exactly three. Refused: exponents, inner spaces, misgrouped
// commas, several points, stray letters, truncated UTF-8, and values too large to be a price.
TEST(Limits, AnAppraisalIsReadAsTheTraineeTypesIt) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"48", 48.0},
      {" 48.5 ", 48.5},
      {"\xEF\xBC\x94\xEF\xBC\x98\xEF\xBC\x8E\xEF\xBC\x95", 48.5},  // ４８．５
      {"\xE3\x80\x80"
       "52\xE4\xB8\x87\xE5\x86\x86",
       52.0},                     // "　52万円"
      {"52 \xE4\xB8\x87", 52.0},  // "52 万"
      {"1,234.5", 1234.5},
      {".5", 0.5},
      {"48.", 48.0},
      {"", std::nullopt},
      {"\xE4\xB8\x87", std::nullopt},  // 万 alone
      {"abc", std::nullopt},
      {"-3", std::nullopt},
      {"1e2", std::nullopt},
      {"nan", std::nullopt},
      {"4 8", std::nullopt},
      {"1,23", std::nullopt},
      {",123", std::nullopt},
      {"12,34.5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"48\xEF\xBC\xA1", std::nullopt},  // a full-width letter
      {"\xEF\xBC", std::nullopt},        // cut short
      {"9999999999999", std::nullopt},
  };
  for (const auto& [typed, value] : cases) EXPECT_EQ(typedAppraisal(typed), value) << typed;
}

// The single-user desk on a lot the trainee wins at 29.9 against a guide of 30.0, over the
// operator's one position for the floor at 29.3.
struct DeskScreen : ManualScreen {
  // The desk observes the board. Text8 is the guide entry: "300" shows as 30.0 in the guide box.
  explicit DeskScreen(PracticeDesk& desk) {
    f.observer = &desk;
    f.Text8.text = "300";
  }
  void prepare() { f.Command11_Click(); }
  // The trainee bids at 26.0. The operator stops at 29.0, and its one position at 29.3 takes the
  // right. A 100 ms press then gives the trainee's bid at 29.9, and the lot is sold out and
  // awarded to the trainee.
  void win() {
    f.Command1_Click();
    f.scheduler.advance(1000);  // 26.0
    f.Command12_MouseDown();
    f.Command12_MouseUp();
    f.Command12_Click();  // YOU 26.0
    f.scheduler.advance(500);
    f.Command2_Click();  // 停止 CO 29.0
    f.Command3_Click();  // 1POS CO 29.3 takes the right
    f.scheduler.advance(1200);
    f.Command12_MouseDown();
    f.scheduler.advance(100);
    f.Command12_MouseUp();  // ベタ YOU 29.9
    f.Command8_Click();
    f.Command9_Click();  // 自分落札 29.9
  }
};

// Seed 11 fixes the order drawn for the lot. Before the start the limit mark is not passed and
// there is no debrief. After the win, the result keeps the order, the sheet's value, a final price
// of 299, and 293 as the floor's highest.
TEST(PracticeDesk, GivesEachLotItsSheetLimitAndDebrief) {
  PracticeDesk desk(seededRnd(11));
  DeskScreen s(desk);
  desk.choose(Drill::Order);
  s.f.Text6.text = "200";
  s.prepare();
  ASSERT_TRUE(desk.sheet());
  EXPECT_EQ(desk.sheet()->lot, 1001);
  const std::optional<double> order = desk.termsOf(0).limit;
  ASSERT_TRUE(order);
  const std::string mark = limitText(*desk.limitMark(s.f));
  EXPECT_EQ(mark.rfind("ご注文：", 0), 0u) << mark;
  EXPECT_FALSE(desk.limitMark(s.f)->passed);
  EXPECT_FALSE(desk.debrief());
  s.win();
  const LotResult& lot = desk.results().lots().back();
  EXPECT_EQ(lot.outcome, Outcome::WonByTrainee);
  EXPECT_EQ(lot.terms.drill, Drill::Order);
  EXPECT_EQ(lot.terms.limit, order);
  EXPECT_EQ(lot.terms.value, desk.valuation()->value);
  EXPECT_EQ(lot.finalPrice, 299) << s.f.ousatu.text;
  EXPECT_EQ(lot.othersHighest, 293);  // the operator's 1POS for the floor
  ASSERT_TRUE(desk.debrief());
  EXPECT_EQ(desk.debrief()->lot, 1001);
  EXPECT_EQ(desk.debrief()->lines[0].text,
            "落札 " + manText(*lot.finalPrice / 10) + " ／ ご注文 " + manText(*order));

  // The next lot: its sheet at its preparation, the debrief kept until it starts.
  s.f.Command14_Click();
  // The debrief of lot 1001 stays through the next lot's preparation and clears only when
  // Command1_Click starts that lot.
  s.prepare();
  EXPECT_EQ(desk.sheet()->lot, 1002);
  EXPECT_TRUE(desk.debrief());
  s.f.Command1_Click();
  EXPECT_FALSE(desk.debrief());
}

// A free lot refuses an appraisal. Switching to appraisal on a lot not yet started blanks the
// guide box at once and asks for an appraisal. The appraisal of 28.0 is refused once the lot has
// ended. Winning at 29.9 against it is over by 1.9, so the debrief is WonOver.
TEST(PracticeDesk, InAppraisalHidesTheGuideAndTakesTheTraineesLimitBeforeTheStart) {
  PracticeDesk desk(seededRnd(12));
  DeskLook look(desk);
  DeskScreen s(desk);
  Viewer viewer(s.f, &look);
  const auto guideShown = [&] {
    for (const DisplayedElement& d : viewer.all())
      if (d.element().name == kGuideBox) return std::get<TextBox>(d.state).text;
    return std::string("(none)");
  };
  s.f.Text6.text = "200";
  s.prepare();
  EXPECT_EQ(guideShown(), "30.0");
  EXPECT_FALSE(desk.appraise(28));  // 自由 takes none

  desk.choose(Drill::Appraisal);  // the lot on the board, not yet started, takes it at once
  EXPECT_EQ(guideShown(), "");
  EXPECT_TRUE(desk.appraising());
  EXPECT_EQ(limitText(*desk.limitMark(s.f)), "査定：未入力");
  EXPECT_TRUE(desk.appraise(28.0));
  s.win();
  EXPECT_FALSE(desk.appraise(40));
  const LotResult& lot = desk.results().lots().back();
  EXPECT_EQ(lot.terms.appraisal, 28.0);
  EXPECT_TRUE(desk.limitMark(s.f)->passed);  // as the lot ended, the clock's price cleared
  s.f.Command14_Click();
  EXPECT_EQ(s.f.kakaku, 0);
  // The clock reads 0 after Command14_Click, yet the mark still shows as passed.
  EXPECT_TRUE(desk.limitMark(s.f)->passed);
  EXPECT_EQ(desk.debrief()->kind, Debrief::Kind::WonOver);
  EXPECT_EQ(desk.debrief()->lines[1].text, "上限を 1.9万円 超えて買いました");

  desk.choose(Drill::Free);
  EXPECT_EQ(guideShown(), "30.0");
}

// Three wins have a limit, with margins 2.0 − 3.0 − 1.5 = −2.5. Two of them were over, by 3.0 +
// 1.5 = 4.5. The loss at 47.0 could have been bought within 50.0, so one chance missed. Two
// appraisals were 4.3 and 1.0 off, averaging 2.65. The watched lot, with no appraisal, counts in
// none of these.
TEST(Summary, MeasuresTheLotsAgainstTheirLimits) {
  const Lots lots{
      lotOf(Outcome::WonByTrainee, 480, kOrder50),                                    // +2.0
      lotOf(Outcome::WonByTrainee, 530, kOrder50),                                    // −3.0
      lotOf(Outcome::WonByTrainee, 515, kOrder50),                                    // −1.5
      lotOf(Outcome::WonByOther, 470, kOrder50),                                      // missed
      lotOf(Outcome::WonByOther, 520, {Drill::Appraisal, 52.3, 48.0, 48.0}),          // 4.3 off
      lotOf(Outcome::NoSale, 400, {Drill::Appraisal, 40.0, 41.0, 41.0}),              // 1.0 off
      lotOf(Outcome::WonByTrainee, 300, {Drill::Appraisal, 30.0, std::nullopt, {}}),  // watched
  };
  const Summary s = summarize(lots);
  EXPECT_EQ(s.wonWithLimit, 3);
  EXPECT_DOUBLE_EQ(s.totalMargin, -2.5);
  EXPECT_EQ(s.overLimit, 2);
  EXPECT_DOUBLE_EQ(s.overLimitBy, 4.5);
  EXPECT_EQ(s.chancesMissed, 1);
  EXPECT_EQ(s.appraised, 2);
  EXPECT_NEAR(*s.appraisalError, 2.65, 1e-9);
}

}  // namespace
}  // namespace kobaru
