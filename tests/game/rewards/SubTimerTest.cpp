/*
 * Checks SubTimer, which counts down to a due time kept as text under a saved key and grants
 * energy once that time has passed. The two static helpers, Grant and CountdownText, are tested as
 * tables; the rest runs on the gun selection's own timer or on timers made in code. Time has two
 * sources here: the fixed clock decides what is due and moves only when a test moves it, while
 * engine frames decide when a label updates. A test therefore moves the clock first and then steps
 * frames or calls UpdateLabel().
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/SubTimer.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace vx {

// Takes the two messages a timer sends to its own object.
class TimerMessageProbe : public Component {
  public:
    int gains = 0;
    int resets = 0;
    void GainSomethingByTime() { ++gains; }
    void TimeResetUpdateYourStuff() { ++resets; }
};

// The timer's messages reach the probe under these names, so a changed string would leave the
// counters at zero.
VX_REFLECT(TimerMessageProbe) {
    t.Method("GainSomethingByTime", &TimerMessageProbe::GainSomethingByTime);
    t.Method("TimeResetUpdateYourStuff", &TimerMessageProbe::TimeResetUpdateYourStuff);
}

namespace testing {
namespace {

// A grant is 2 plus one for each full interval since the due time, at most 11. 65 minutes at 30
// hold two full intervals, which makes 4.
struct GrantCase {
    const char* name;
    int minutes;            // one interval
    int64_t passedSeconds;  // since the due time
    int grant;
};

void PrintTo(const GrantCase& c, std::ostream* os) {
    *os << c.name;
}

class SubTimerGrantTest : public ::testing::TestWithParam<GrantCase> {};

TEST_P(SubTimerGrantTest, TwoAtExpiryAndOneMorePerFullIntervalUpToEleven) {
    const GrantCase& c = GetParam();
    EXPECT_EQ(SubTimer::Grant(TimeSpan::FromSeconds(c.passedSeconds), c.minutes), c.grant);
}

// Nine intervals reach the cap exactly, 2 + 9 = 11, while ten hours would give 22 without it. An
// interval of zero minutes cannot be divided by and gives the full 11.
INSTANTIATE_TEST_SUITE_P(Cases, SubTimerGrantTest,
                         ::testing::Values(GrantCase{"JustDue", 30, 0, 2},
                                           GrantCase{"TenMinutes", 30, 600, 2},
                                           GrantCase{"NearlyAnInterval", 30, 30 * 60 - 1, 2},
                                           GrantCase{"OneInterval", 30, 30 * 60, 3},
                                           GrantCase{"SixtyFiveMinutes", 30, 65 * 60, 4},
                                           GrantCase{"NineIntervals", 30, 270 * 60, 11},
                                           GrantCase{"TenHours", 30, 10 * 3600, 11},
                                           GrantCase{"ThreeDays", 30, 3 * 86400, 11},
                                           GrantCase{"NoIntervalGrantsAll", 0, 0, 11},
                                           GrantCase{"HourIntervals", 60, 125 * 60, 4}),
                         test::PrintedName());

// Below one day the text shows the minutes and seconds within the hour; from 86400 seconds on it
// shows whole days only.
struct CountdownCase {
    const char* name;
    int64_t seconds;  // remaining
    const char* text;
};

void PrintTo(const CountdownCase& c, std::ostream* os) {
    *os << c.name;
}

class SubTimerCountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(SubTimerCountdownTest, MinutesAndSecondsInTwoDigitsOrWholeDays) {
    const CountdownCase& c = GetParam();
    EXPECT_EQ(SubTimer::CountdownText(TimeSpan::FromSeconds(c.seconds)), c.text);
}

// 3909 seconds are 1 h 5 min 9 s and read 05:09, the same as without the hour. Two days and three
// hours read as 2 Days, with the rest dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubTimerCountdownTest,
    ::testing::Values(CountdownCase{"OneSecond", 1, "00:01"},
                      CountdownCase{"FiftyNineSeconds", 59, "00:59"},
                      CountdownCase{"OneMinute", 60, "01:00"},
                      CountdownCase{"FortyFiveMinutesSevenSeconds", 45 * 60 + 7, "45:07"},
                      CountdownCase{"LastSecondOfTheHour", 59 * 60 + 59, "59:59"},
                      CountdownCase{"HoursAreNotShown", 3600 + 5 * 60 + 9, "05:09"},
                      CountdownCase{"LastSecondOfTheDay", 86399, "59:59"},
                      CountdownCase{"OneDay", 86400, "1 Days"},
                      CountdownCase{"TwoDaysThreeHours", 2 * 86400 + 3 * 3600, "2 Days"}),
    test::PrintedName());

// The gun selection's energy bar: the refill timer under "CurrentLive", 30-minute intervals,
// a label update every second.
class SubTimerTest : public RewardsFixture {
  protected:
    static constexpr const char* kLabel = "/Canvas/GunSelectionSet/EnergyBar/Timer";

    // The screen with `energy` stored and the refill due at `due`.
    void Open(int energy, const char* due) {
        Build();
        // Keeps the first refresh from replacing the stored energy with ten.
        SavedKeys::Set(SavedKeys::energyAssignKey, 1);
        SavedKeys::Set(SavedKeys::NoOfEnergies, energy);
        SavedKeys::Set(SavedKeys::CurrentLive, At(due).ToText());
        Load("0_GunSelection");
    }
    std::string Label() const { return Get<Text>(kLabel)->text; }
    int Energy() const { return SavedKeys::Get(SavedKeys::NoOfEnergies); }
    // Moves the clock on and lets the next label update see it.
    void Pass(TimeSpan span) {
        clock->Advance(span);
        // Sixty frames are one second, the label's delay, so one update falls into them. The
        // frames leave the fixed clock alone, which is why countdowns come out exact.
        engine->Step(60);
    }
    // A timer made in code, with a receiver of its messages when `receiver`.
    SubTimer* MakeTimer(const std::string& key, bool continues, bool receiver) {
        GameObject* g = engine->CreateObject("Timer" + key);
        g->SetActive(false);
        g->AddComponent<Text>();
        auto* timer = g->AddComponent<SubTimer>();
        timer->prefString = timer->dicKeyType = key;
        timer->keys = {key, "nobody"};
        timer->text = "{0}|{1}";
        timer->emptyText = "ready";
        timer->hoursToGo = 1;
        timer->minuteToGo = 2;
        timer->secondsToGo = 3;
        timer->shouldContinuToNextTime = continues;
        timer->timeText = g->GetComponent<Text>();
        if (receiver) g->AddComponent<TimerMessageProbe>();
        g->SetActive(true);
        return timer;
    }
};

TEST_F(SubTimerTest, SpentEnergyComesBackAcrossMinutesHoursAndDays) {
    Open(3, "2024-03-07 10:30:00");
    engine->Step(60);
    EXPECT_EQ(Label(), "30:00");
    Pass(TimeSpan::FromMinutes(10));
    EXPECT_EQ(Label(), "20:00");
    EXPECT_EQ(Energy(), 3);
    // The clock now stands at 10:29:59, one second short of the due time.
    Pass(TimeSpan::FromSeconds(20 * 60 - 1));
    EXPECT_EQ(Label(), "00:01");
    // Due: 2 more, and the next refill half an hour on.
    Pass(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Energy(), 5);
    EXPECT_EQ(Label(), "");
    // Shows that the timer moved its own due time on; otherwise the next update would grant again.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::CurrentLive), "2024-03-07 11:00:00");
    engine->Step(60);
    EXPECT_EQ(Label(), "30:00");
    EXPECT_EQ(Energy(), 5);
    // An hour and five minutes past that due time: two full intervals beyond it.
    Pass(TimeSpan::FromMinutes(30 + 65));
    EXPECT_EQ(Energy(), 9);
    // Hours away, then days away: the most a refill gives.
    Pass(TimeSpan::FromHours(10));
    EXPECT_EQ(Energy(), 20);
    Pass(TimeSpan::FromDays(3));
    EXPECT_EQ(Energy(), 31);
    // The display holds what it shows to the maximum; the refill itself does not refresh it.
    EXPECT_EQ(Get<Text>("/Canvas/GunSelectionSet/EnergyBar/Label")->text, "3/10");
    // Refreshing by hand cuts the stored 31 to the bar's maximum.
    Get<TotalEnergy>("/Canvas/GunSelectionSet/EnergyBar")->AssignHealth();
    EXPECT_EQ(Energy(), 10);
    // A due time days ahead shows whole days.
    SavedKeys::Set(SavedKeys::CurrentLive,
                   (clock->Now() + TimeSpan::FromDays(2) + TimeSpan::FromHours(3)).ToText());
    engine->Step(60);
    EXPECT_EQ(Label(), "2 Days");
}

TEST_F(SubTimerTest, TheClockMovedBackOnlyLengthensTheWait) {
    Open(4, "2024-03-07 10:05:00");
    // It is now 08:00 and the due time of 10:05 still lies ahead, so nothing is granted and
    // nothing is taken away.
    Pass(TimeSpan::FromHours(-2));
    EXPECT_EQ(Label(), "05:00");  // 2 h 5 min: the hours are not shown
    EXPECT_EQ(Energy(), 4);
}

TEST_F(SubTimerTest, LabelsUpdateOnlyAtTheirDelayOfUnscaledTime) {
    Open(10, "2024-03-07 10:10:00");
    // Stops scaled time; the label still updates, so its delay has to run on unscaled time.
    engine->SetTimeScale(0);
    // With the frame that Load() ran this makes 59, one short of the first update.
    engine->Step(58);
    EXPECT_EQ(Label(), "");
    engine->Step(2);
    EXPECT_EQ(Label(), "10:00");
    clock->Advance(TimeSpan::FromMinutes(1));
    // Half a delay after the clock moved, the old text still stands; the next half brings the
    // update.
    engine->Step(30);
    EXPECT_EQ(Label(), "10:00");
    engine->Step(30);
    EXPECT_EQ(Label(), "09:00");
}

TEST_F(SubTimerTest, ATimerThatDoesNotGoOnGrantsAtEveryUpdateAndTellsItsObject) {
    Build();
    SavedKeys::Set(SavedKeys::FreeLootNextTime, At("2024-03-07 09:00:00").ToText());
    SubTimer* timer = MakeTimer("FreeLootNextTime", false, true);
    auto* probe = timer->gameObject()->GetComponent<TimerMessageProbe>();
    // The due time stays at 09:00, so the second update finds it passed again and grants once
    // more.
    timer->UpdateLabel();
    timer->UpdateLabel();
    // An hour past due with 2-minute intervals: 11 at each update; the name nobody registered
    // reads as the empty text.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), 22);
    EXPECT_EQ(probe->gains, 2);
    EXPECT_EQ(timer->timeText->text, "ready|ready");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::FreeLootNextTime), "2024-03-07 09:00:00");

    // Counts from the present, not from the old due time: 10:00:00 plus 1 h 2 min 3 s. With a due
    // time ahead again, the following update grants nothing and sends no gain message.
    timer->StartNextTime();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::FreeLootNextTime), "2024-03-07 11:02:03");
    EXPECT_EQ(probe->resets, 1);
    timer->UpdateLabel();
    EXPECT_EQ(timer->timeText->text, "02:03|ready");
    EXPECT_EQ(probe->gains, 2);
}

TEST_F(SubTimerTest, AnObjectWithoutAReceiverIgnoresTheMessages) {
    Build();
    SavedKeys::Set(SavedKeys::TrainingNextTime, At("2024-03-07 09:59:00").ToText());
    SubTimer* timer = MakeTimer("TrainingNextTime", true, false);
    // One minute past due is less than one 2-minute interval, so the grant is the basic 2.
    timer->UpdateLabel();
    timer->StartNextTime();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), 2);
    EXPECT_FALSE(Logged("has no receiver")) << Dump();
}

TEST_F(SubTimerTest, AnUnreadableDueTimeGrantsNothing) {
    Build();
    // The last text has the right shape but names a day that does not exist, so checking the
    // layout alone would not catch it.
    for (const char* stored : {"", "tomorrow", "2024-02-30 10:00:00"}) {
        SavedKeys::Set(SavedKeys::DailyLootNextTime, stored);
        SubTimer* timer = MakeTimer("DailyLootNextTime", true, true);
        timer->UpdateLabel();
        EXPECT_EQ(timer->timeText->text, "ready|ready") << stored;
        EXPECT_EQ(timer->gameObject()->GetComponent<TimerMessageProbe>()->gains, 0) << stored;
        EXPECT_EQ(SavedKeys::Get(SavedKeys::NoOfEnergies), 0) << stored;
        // The timer is set to go on, yet it must not replace a due time it could not read.
        EXPECT_EQ(SavedKeys::Get(SavedKeys::DailyLootNextTime), stored);
    }
}

TEST_F(SubTimerTest, ATextThatDoesNotFillLeavesTheLabelAndSaysWhy) {
    Build();
    SavedKeys::Set(SavedKeys::FreeGemsNextTime, At("2024-03-07 11:00:00").ToText());
    SubTimer* timer = MakeTimer("FreeGemsNextTime", true, false);
    timer->timeText->text = "before";
    // Two keys give indices 0 and 1, so index 2 cannot be filled. The label then keeps its old
    // text as a whole, even though the first placeholder alone could have been filled.
    timer->text = "{0} {2}";
    timer->UpdateLabel();
    EXPECT_EQ(timer->timeText->text, "before");
    EXPECT_TRUE(Logged("does not fill with 2 countdowns")) << Dump();
}

}  // namespace
}  // namespace testing
}  // namespace vx
