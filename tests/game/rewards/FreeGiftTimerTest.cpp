/*
 * Tests a countdown that wins a free gift when it reaches zero and the pop-up that offers the gift
 * on the level-complete screen. A win is held in a static flag and the running clock in a static
 * reference, so both outlast the scene in which they were set. Some tests call CountDown by hand
 * to check single ticks; others advance game time and let the engine drive the ticks, the offer
 * delay and the page's slide.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rewards/FreeGiftTimer.h"
#include "game/rewards/GiftPage.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx {
namespace {

using testing::MenuFixture;

constexpr const char* kPopUp = "/Canvas/FreeGiftPopUp";
constexpr const char* kMenuLabel = "/Canvas/MenuPage/FreeGiftTime";

class FreeGiftTimerTest : public MenuFixture {
  protected:
    // A clock made in code with a label of its own, set to `minutes`:`seconds`.
    FreeGiftTimer* MakeClock(float minutes, float seconds) {
        // Nothing has stepped the engine when this returns, so the start values are in place
        // before the clock's first frame.
        GameObject* g = engine.CreateObject("Clock");
        auto* clock = g->AddComponent<FreeGiftTimer>();
        clock->TimerGui = engine.CreateObject("Label")->AddComponent<Text>();
        clock->Minutes = minutes;
        clock->Seconds = seconds;
        return clock;
    }
    // Tells a label that was never written, which is empty, from a label that no longer exists.
    static std::string Label(const FreeGiftTimer* clock) {
        return clock->TimerGui ? clock->TimerGui->text : "<no label>";
    }
};

struct TickCase {
    const char* name;
    float minutes, seconds;
    int ticks;
    const char* label;  // empty: the label was never written
    bool won;
    float minutesAfter, secondsAfter;
};

void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeGiftTimerTickTest : public FreeGiftTimerTest,
                              public ::testing::WithParamInterface<TickCase> {};

TEST_P(FreeGiftTimerTickTest, CountsDownAndWinsAtZero) {
    const TickCase& c = GetParam();
    FreeGiftTimer* clock = MakeClock(c.minutes, c.seconds);
    // No engine time passes here, so these direct calls are the only ticks.
    for (int i = 0; i < c.ticks; ++i) clock->CountDown();
    EXPECT_EQ(Label(clock), c.label);
    EXPECT_EQ(FreeGiftTimer::FreeGiftWon, c.won);
    EXPECT_FLOAT_EQ(clock->Minutes, c.minutesAfter);
    EXPECT_FLOAT_EQ(clock->Seconds, c.secondsAfter);
}

// A tick takes off a second and writes the label; reaching zero sets the win and refills the clock
// to 10:00. The label therefore stays at "0:00" until the next tick shows "9:59". Ten minutes are
// 600 seconds, so 599 ticks leave "0:01" and the 600th wins. A clock that starts at or below zero
// wins without writing its label, and -2 minutes with 30 seconds counts as below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FreeGiftTimerTickTest,
    ::testing::Values(TickCase{"LastSecondShowsZeroAndWins", 0, 1, 1, "0:00", true, 10, 0},
                      TickCase{"TheNextCycleStartsAtNineFiftyNine", 0, 1, 2, "9:59", true, 9, 59},
                      TickCase{"AWholeMinuteRollsOver", 1, 0, 1, "0:59", false, 0, 59},
                      TickCase{"ShortSecondsGetALeadingZero", 9, 6, 1, "9:05", false, 9, 5},
                      TickCase{"TenMinutesLessOneTick", 10, 0, 599, "0:01", false, 0, 1},
                      TickCase{"TenMinutesWin", 10, 0, 600, "0:00", true, 10, 0},
                      TickCase{"AClockAtZeroHasRunOut", 0, 0, 1, "", true, 10, 0},
                      TickCase{"AClockBelowZeroHasRunOut", -2, 30, 1, "", true, 10, 0},
                      TickCase{"NegativeSecondsHaveRunOut", 0, -5, 1, "", true, 10, 0}),
    [](const ::testing::TestParamInfo<TickCase>& i) { return std::string(i.param.name); });

TEST_F(FreeGiftTimerTest, AStoppedClockWinsOnItsNextTick) {
    FreeGiftTimer* clock = MakeClock(4, 30);
    clock->StopTimer();
    // The tick after the stop must grant the gift and refill the minutes, although 4:30 was left.
    clock->CountDown();
    EXPECT_TRUE(FreeGiftTimer::FreeGiftWon);
    EXPECT_FLOAT_EQ(clock->Minutes, 10);
}

TEST_F(FreeGiftTimerTest, TicksOncePerSecondOfGameTime) {
    FreeGiftTimer* clock = MakeClock(5, 0);
    // Stopping half a second after a tick keeps the check away from a tick's exact moment. One
    // tick has passed by 1.5 s and three by 3.5 s.
    engine.Advance(1.5);
    EXPECT_EQ(Label(clock), "4:59");
    engine.Advance(2);
    EXPECT_EQ(Label(clock), "4:57");
    // Game time stands still at time scale 0, and so does the clock.
    engine.SetTimeScale(0);
    engine.Advance(5);
    EXPECT_EQ(Label(clock), "4:57");
}

TEST_F(FreeGiftTimerTest, OneClockPerRunSurvivesSceneLoadsAndLendsTheLaterLabel) {
    Load("0_MenuScene");
    FreeGiftTimer* clock = FreeGiftTimer::current.get();
    ASSERT_NE(clock, nullptr);
    engine.Advance(3.5);
    EXPECT_EQ(Get<Text>(kMenuLabel)->text, "9:57");
    Load("0_SelectMode");
    EXPECT_EQ(FreeGiftTimer::current.get(), clock);
    EXPECT_FALSE(clock->TimerGui);  // its label went with the menu
    // The clock has no label now, and its ticks must go on without one. With the 3.5 s before, 5.5
    // s have passed, so five ticks take 10:00 to 9:55.
    engine.Advance(2);
    Load("0_MenuScene");
    // The menu's new copy has gone; the first clock counts on and shows on the new label at once.
    EXPECT_EQ(engine.FindObjectsOfType<FreeGiftTimer>().size(), 1u);
    EXPECT_EQ(FreeGiftTimer::current.get(), clock);
    EXPECT_EQ(Get<Text>(kMenuLabel)->text, "9:55");
    engine.Advance(1);
    EXPECT_EQ(Get<Text>(kMenuLabel)->text, "9:54");
}

struct OfferCase {
    const char* name;
    bool won;
    bool shown;
};

void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class FreeGiftOfferTest : public FreeGiftTimerTest,
                          public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FreeGiftOfferTest, TheLevelCompleteScreenOffersAWonGiftAfterTwoAndAHalfSeconds) {
    const OfferCase& c = GetParam();
    Load("0_MenuScene");
    // Set after the menu has loaded and before the level-complete scene, where the offer is
    // decided.
    FreeGiftTimer::FreeGiftWon = c.won;
    Load("0_LevelCompleted");
    // The checks at 2.4 s and 2.6 s lie on either side of the 2.5 s delay. The 5 s after that show
    // that the pop-up neither closes by itself nor opens late.
    engine.Advance(2.4);
    EXPECT_FALSE(Shown(kPopUp));
    engine.Advance(0.2);
    EXPECT_EQ(Shown(kPopUp), c.shown);
    engine.Advance(5);
    EXPECT_EQ(Shown(kPopUp), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeGiftOfferTest,
                         ::testing::Values(OfferCase{"AWonGiftOpens", true, true},
                                           OfferCase{"NoGiftNothingOpens", false, false}),
                         [](const ::testing::TestParamInfo<OfferCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(FreeGiftTimerTest, AGiftWonOnTheLevelCompleteScreenIsOfferedThereAndAgainAfterAClaim) {
    Load("0_MenuScene");
    Load("0_LevelCompleted");
    FreeGiftTimer* clock = FreeGiftTimer::current.get();
    clock->Minutes = 0;
    clock->Seconds = 2;
    // The clock needs 2 s to run out, and the offer comes 2.5 s after the win, so 4.6 s is just
    // past it.
    engine.Advance(2 + 2.6);
    ASSERT_TRUE(Shown(kPopUp));
    auto* page = Get<GiftPage>(kPopUp);
    page->ClaimReward();
    // Gives the page time to slide out, since it does not count as closed until then.
    engine.Advance(1);
    EXPECT_FALSE(page->isOpen());
    // The next gift on the same visit slides the page in again.
    clock->Minutes = 0;
    clock->Seconds = 1;
    // Covers one tick, the offer delay and the full slide, with 0.2 s to spare, so the page should
    // rest at height 0.
    engine.Advance(1 + FreeGiftTimer::kOfferDelay + GiftPage::kSlideTime + 0.2);
    EXPECT_TRUE(page->isOpen());
    EXPECT_NEAR(page->transform()->localPosition().y, 0, 1e-3);
}

TEST_F(FreeGiftTimerTest, WithoutALevelCompleteScreenTheOfferDoesNothing) {
    Load("0_MenuScene");
    FreeGiftTimer::FreeGiftWon = true;
    // Both ways of making the offer are called in scenes that have no pop-up to show.
    FreeGiftTimer::current->ShowPopUp();
    Load("0_SelectMode");
    FreeGiftTimer::current->ShowFreeGift();
    engine.Advance(3);
    EXPECT_EQ(engine.activeSceneName(), "0_SelectMode");
    // The gift stays won, so it is still there to be offered on a later level-complete screen.
    EXPECT_TRUE(FreeGiftTimer::FreeGiftWon);
}

}  // namespace
}  // namespace vx
