/*
 * Tests the daily reward calendar from its date rules to its payouts and its panel. A typical test
 * builds a run, writes the saved keys, loads the menu and then opens the panel on a chosen date,
 * in that order, so that the calendar starts from the stored state. Opening compares the stored
 * day with today, settles the day count and offers the reward at index count minus one; a claim
 * then pays it and updates the saved keys. The last test takes the date from canned web answers
 * and so covers the whole path.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "game/menus/SavedKeys.h"
#include "game/rewards/DailyRewards.h"
#include "platform/services/Services.h"
#include "platform/services/WebClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace vx::testing {
namespace {

constexpr const char* kPage = "/Canvas/DailyRewardsPage";
constexpr const char* kCalendarOpenBtn = "/Canvas/MenuPage/MenuSet/DailyRewardsBtn";
constexpr const char* kClock = "https://clock.test";
constexpr const char* kClockDate = "https://clock.test/api/json/est/now";
constexpr const char* kCheck = "https://check.test/";

// Day numbers start at 1, while reward indexes start at 0. Day(3, "/Glow") gives
// "/Canvas/DailyRewardsPage/Days/Day3/Glow".
std::string Day(int n, const char* part = "") {
    return std::string(kPage) + "/Days/Day" + std::to_string(n) + part;
}
std::string ClockAnswer(const std::string& date) {
    return R"({"currentDateTime":")" + date + R"(T10:00-05:00","dayOfTheWeek":"Thursday"})";
}

// The main menu's calendar with today's date handed to it, as the web clock would.
class DailyRewardsTest : public RewardsFixture {
  protected:
    // Empty text leaves its key unset, which is how a player who has never checked or claimed
    // looks. The count is written even when it is 0.
    void Stored(const char* day, int count, const char* claimed) {
        if (*day) SavedKeys::Set(SavedKeys::PlayDateOld, day);
        SavedKeys::Set(SavedKeys::PlayGameCount, count);
        if (*claimed) SavedKeys::Set(SavedKeys::dailyClaimed, claimed);
    }
    // Opens the calendar on `today` and waits for its day marks.
    void OpenOn(const char* today) {
        // The date is set directly, so no web clock is needed. Frames run at 60 a second here, so
        // 31 of them are just over half a second.
        calendar()->sDate = today;
        calendar()->DailyPanel();
        engine->Step(31);
    }
    // Looked up on each call, so that it is still right after a test has loaded the menu again.
    DailyRewards* calendar() const { return DailyRewards::instance.get(); }
    bool ClaimOpen() const { return Get<Button>(std::string(kPage) + "/ClaimBtn")->interactable; }
    std::string Hint() const { return Get<Text>(std::string(kPage) + "/Hint")->text; }
    int Coins() const { return SavedKeys::Get(SavedKeys::totalMoney); }
    int Energy() const { return SavedKeys::Get(SavedKeys::NoOfEnergies); }
    std::string Claimed() const { return SavedKeys::Get(SavedKeys::dailyClaimed); }
};

// The stored day appears in two forms, with and without " 00:00:00", and both must be readable.
// The first check ever saves the bare date, and later advances save the longer form.
struct DayCase {
    const char* name;
    const char* stored;  // "PlayDateOld"; empty: never checked
    int count;           // "PlayGameCount"
    const char* claimed;
    const char* today;
    int countAfter;
    const char* storedAfter;
    // In each row this is countAfter minus one, as the count starts at 1 and the index at 0.
    int offered;  // the reward index a claim would give
    bool claimOpen;
    const char* claimedAfter;
};

void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.name;
}

class DailyCheckTest : public DailyRewardsTest, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DailyCheckTest, TheNextCalendarDayAdvancesAndEveryOtherGapWaitsOrStartsAgain) {
    const DayCase& c = GetParam();
    Build();
    Stored(c.stored, c.count, c.claimed);
    // A balance that is not zero shows that the check itself neither pays nor takes coins.
    SavedKeys::Set(SavedKeys::totalMoney, 700);
    Load("0_MenuScene");
    OpenOn(c.today);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayGameCount), c.countAfter);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayDateOld), c.storedAfter);
    EXPECT_EQ(calendar()->gameCount, c.offered);
    // For offered index 2, an open claim lights day 3 (2 + 1), and a closed one lights day 4 (2 +
    // 2).
    EXPECT_EQ(ClaimOpen(), c.claimOpen);
    EXPECT_EQ(Claimed(), c.claimedAfter);
    // The day on offer is the one lit, unless claimed: then the next one is.
    for (int n = 1; n <= DailyRewards::kDays; ++n)
        EXPECT_EQ(Shown(Day(n, "/Glow")), n == c.offered + (c.claimOpen ? 1 : 2)) << n;
    EXPECT_EQ(Coins(), 700);
}

// A gap of 0 days keeps everything, 1 day advances the count and reopens the claim, 2 to 7 days
// wait, and 8 start again at 1. From 2024-02-29 to 2024-03-01 is one day, since 2024 is a leap
// year, and from 2024-02-29 to 2024-03-08 is eight. A stored day later than today also waits, so
// turning the clock back gains nothing. A count of 7 or more goes to 1 on the next day instead of
// rising further.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyCheckTest,
    ::testing::Values(DayCase{"FirstEverCheck", "", 0, "", "2024-03-08", 1, "2024-03-08", 0, true,
                              "false"},
                      DayCase{"SameDayClaimed", "2024-03-08 00:00:00", 3, "true", "2024-03-08", 3,
                              "2024-03-08 00:00:00", 2, false, "true"},
                      DayCase{"SameDayBackBeforeClaiming", "2024-03-08 00:00:00", 3, "false",
                              "2024-03-08", 3, "2024-03-08 00:00:00", 2, true, "false"},
                      DayCase{"NextDayIsNotYetClaimed", "2024-03-07", 3, "true", "2024-03-08", 4,
                              "2024-03-08 00:00:00", 3, true, "false"},
                      DayCase{"NextDayOverAMonthEnd", "2024-02-29 00:00:00", 1, "true",
                              "2024-03-01", 2, "2024-03-01 00:00:00", 1, true, "false"},
                      DayCase{"AMissedDayWaits", "2024-03-06 00:00:00", 3, "true", "2024-03-08", 3,
                              "2024-03-06 00:00:00", 2, false, "true"},
                      DayCase{"SevenDaysAwayWaits", "2024-03-01 00:00:00", 3, "true", "2024-03-08",
                              3, "2024-03-01 00:00:00", 2, false, "true"},
                      DayCase{"EightDaysAwayStartsAgain", "2024-02-29 00:00:00", 3, "true",
                              "2024-03-08", 1, "2024-03-08 00:00:00", 0, true, "false"},
                      DayCase{"ClockMovedBackGivesAndTakesNothing", "2024-03-09 00:00:00", 3,
                              "true", "2024-03-08", 3, "2024-03-09 00:00:00", 2, false, "true"},
                      DayCase{"AfterTheSeventhDayStartsAgain", "2024-03-07 00:00:00", 7, "false",
                              "2024-03-08", 1, "2024-03-08 00:00:00", 0, true, "false"},
                      DayCase{"AStaleEighthDayStartsAgain", "2024-03-07 00:00:00", 8, "true",
                              "2024-03-08", 1, "2024-03-08 00:00:00", 0, true, "false"},
                      DayCase{"AnUnreadableStoredDayBecomesToday", "07/03/2024", 4, "true",
                              "2024-03-08", 4, "2024-03-08 00:00:00", 3, false, "true"}),
    test::PrintedName());

TEST_F(DailyRewardsTest, AnUnreadableStoredDayIsLoggedAndTheNextDayGoesOn) {
    Build();
    Stored("07/03/2024", 4, "true");
    Load("0_MenuScene");
    OpenOn("2024-03-08");
    EXPECT_TRUE(Logged("the stored day \"07/03/2024\" does not read as a date")) << Dump();
    // There is no new Build here, so the saved keys carry over. The unreadable day was replaced by
    // 2024-03-08, which makes 2024-03-09 the next day and takes the count from 4 to 5.
    Load("0_MenuScene");
    OpenOn("2024-03-09");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayGameCount), 5);
    EXPECT_TRUE(ClaimOpen());
}

TEST_F(DailyRewardsTest, WithoutTodaysDateNothingIsWritten) {
    Build();
    Load("0_MenuScene");
    // The check is called straight away with no date handed over, and it must leave before either
    // key is written.
    calendar()->DailyCheck();
    EXPECT_FALSE(SavedKeys::Has("PlayDateOld"));
    EXPECT_FALSE(SavedKeys::Has("PlayGameCount"));
}

struct ClaimCase {
    const char* name;
    int index;
    int coins, energy;  // after, from 100 and 3
    // This and gun8 are the stored texts themselves; empty means that the reward was not granted.
    const char* launchers;
    const char* gun8;
    std::vector<std::string> toasts;
    const char* claimedAfter;
};

void PrintTo(const ClaimCase& c, std::ostream* os) {
    *os << c.name;
}

class ClaimTest : public DailyRewardsTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, EachDayGrantsItsRewardOnceAndSaysSo) {
    const ClaimCase& c = GetParam();
    Build();
    // The stored day equals today, so the check keeps this count and offers index count minus one.
    Stored("2024-03-08 00:00:00", c.index + 1, "false");
    SavedKeys::Set(SavedKeys::totalMoney, 100);
    SavedKeys::Set(SavedKeys::NoOfEnergies, 3);
    Load("0_MenuScene");
    AddAdManager();
    OpenOn("2024-03-08");
    // Sets the index directly, so that PastTheWeekNothing claims at 7, one past the last reward,
    // whatever the check chose.
    calendar()->gameCount = c.index;
    if (c.index < DailyRewards::kDays) {
        EXPECT_EQ(Hint(), "Collect Day " + std::to_string(c.index + 1) + " Reward.");
    }
    calendar()->ClaimBtnClicked();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Energy(), c.energy);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::launcherrewardgained), c.launchers);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::GunUnlocked(8)), c.gun8);
    EXPECT_EQ(Toasts(), c.toasts);
    EXPECT_EQ(Claimed(), c.claimedAfter);
    // The button closes after each claim, even on day 7, where the stored flag stays "false".
    EXPECT_FALSE(ClaimOpen());
    if (c.index < DailyRewards::kDays) {
        EXPECT_TRUE(Shown(Day(c.index + 1, "/Tick")));
    }
    // The last day has no following day to light, so the move of the glow is checked for days 1 to
    // 6 only.
    if (c.index < DailyRewards::kDays - 1) {
        EXPECT_FALSE(Shown(Day(c.index + 1, "/Glow")));
        EXPECT_FALSE(Get<Button>(Day(c.index + 1))->interactable);
        EXPECT_TRUE(Shown(Day(c.index + 2, "/Glow")));
    }
    // The new hint is read after one more frame, so the claim need not write it at once.
    engine->Step(1);
    EXPECT_EQ(Hint(), "Come back tomorrow to collect another reward");
}

// Each row starts from 100 coins and 3 energies: day 1 gives 100 + 500 = 600 coins, day 2 gives 3
// + 5 = 8 energies and day 5 gives 100 + 2000 = 2100 coins with no toast. Index 7 lies past the
// week and changes neither balance nor flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    ::testing::Values(
        ClaimCase{"Day1Coins", 0, 600, 3, "", "", {"Added 500 Coins Successfully."}, "true"},
        ClaimCase{"Day2Energy", 1, 100, 8, "", "", {"5 Extra Energies Added."}, "true"},
        ClaimCase{"Day3Coins", 2, 1100, 3, "", "", {"Added 1000 Coins Successfully."}, "true"},
        ClaimCase{"Day4Energy", 3, 100, 13, "", "", {"10 Extra Energies Added."}, "true"},
        ClaimCase{"Day5CoinsWithoutAWord", 4, 2100, 3, "", "", {}, "true"},
        ClaimCase{"Day6Launchers",
                  5,
                  100,
                  3,
                  "launcherrewardObtained",
                  "",
                  {"2 extra Launchers Gained."},
                  "true"},
        ClaimCase{"Day7GunLeavesTheFlag", 6, 100, 3, "", "unlocked", {"Unlocked 8th Gun"}, "false"},
        ClaimCase{"PastTheWeekNothing", 7, 100, 3, "", "", {}, "false"}),
    test::PrintedName());

TEST_F(DailyRewardsTest, CoinRewardsStopAtTheLargestBalance) {
    // These are the three coin days. The smallest reward, 500, is already more than the 100 left
    // below INT_MAX, so a plain addition would overflow each time.
    for (int index : {0, 2, 4}) {
        // A new run for each index keeps one round's balance and claim out of the next.
        Build();
        Stored("2024-03-08 00:00:00", index + 1, "false");
        SavedKeys::Set(SavedKeys::totalMoney, INT_MAX - 100);
        Load("0_MenuScene");
        OpenOn("2024-03-08");
        calendar()->ClaimBtnClicked();
        EXPECT_EQ(Coins(), INT_MAX) << index;
    }
}

TEST_F(DailyRewardsTest, ThePanelSlidesInItsCloseButtonGrowsInAndClosingShowsTheMenu) {
    Build();
    Load("0_MenuScene");
    ASSERT_FALSE(Shown(kPage));
    OpenOn("2024-03-08");
    EXPECT_TRUE(Shown(kPage));
    EXPECT_FALSE(Shown("/Canvas/MenuPage"));
    EXPECT_TRUE(Shown("/StoreCharacter"));
    EXPECT_FALSE(Shown(std::string(kPage) + "/CloseBtn"));
    // OpenOn has already run 31 frames, so these 150 bring the total to 181, one frame past three
    // seconds.
    engine->Step(3 * 60 - 31 + 1);
    ASSERT_TRUE(Shown(std::string(kPage) + "/CloseBtn"));
    // The button has only just appeared and is still small; the next 31 frames let it grow to full
    // size.
    EXPECT_LT(Find(std::string(kPage) + "/CloseBtn")->transform()->localScale().x, 0.5f);
    engine->Step(31);
    EXPECT_NEAR(Find(std::string(kPage) + "/CloseBtn")->transform()->localScale().x, 1, 1e-3);
    ASSERT_TRUE(Click(std::string(kPage) + "/CloseBtn"));
    EXPECT_FALSE(Shown(kPage));
    EXPECT_TRUE(Shown("/Canvas/MenuPage"));
    EXPECT_FALSE(Shown("/StoreCharacter"));
}

// A week of visits to the menu, the date from the web clock's canned answers: each day's claim
// opens, pays once and closes until the next day; the eighth day starts the week again.
TEST_F(DailyRewardsTest, AWeekOfVisitsPaysEachDayAndStartsAgain) {
    Build(
        {{"networkReachability", "wifi"}, {"webClockUrl", kClock}, {"connectionTestUrl", kCheck}});
    WebClient& web = Services::Of(*engine).web();
    // Both addresses get canned answers before the menu loads, because the date check begins with
    // the scene.
    web.SetCannedAnswer(kCheck, WebClient::CannedAnswer::Ok("<html>up</html>"));
    AddAdManager();
    // The amounts are running totals after each claim: day 3 makes 500 + 1000 = 1500 coins and day
    // 5 makes 1500 + 2000 = 3500. Days 6 and 7 give launchers and a gun, so both totals stand
    // still. The eighth visit pays day 1 again, which makes 4000.
    const struct {
        const char* date;
        int coins, energy;
    } week[] = {{"2024-03-07", 500, 0},   {"2024-03-08", 500, 5},   {"2024-03-09", 1500, 5},
                {"2024-03-10", 1500, 15}, {"2024-03-11", 3500, 15}, {"2024-03-12", 3500, 15},
                {"2024-03-13", 3500, 15}, {"2024-03-14", 4000, 15}};
    int dayOfWeek = 0;
    for (const auto& visit : week) {
        web.SetCannedAnswer(kClockDate, WebClient::CannedAnswer::Ok(ClockAnswer(visit.date)));
        Load("0_MenuScene");
        // Each load starts with the button closed, even though the last visit opened it, until the
        // date has arrived again.
        EXPECT_FALSE(Get<Button>(kCalendarOpenBtn)->interactable) << visit.date;
        engine->Step(3);
        ASSERT_TRUE(Get<Button>(kCalendarOpenBtn)->interactable) << visit.date << "\n" << Dump();
        EXPECT_EQ(Get<Text>("/Canvas/MenuPage/TodayDate")->text, visit.date);
        ASSERT_TRUE(Click(kCalendarOpenBtn));
        engine->Step(31);
        ASSERT_TRUE(ClaimOpen()) << visit.date;
        EXPECT_EQ(Hint(), "Collect Day " + std::to_string(dayOfWeek + 1) + " Reward.");
        ASSERT_TRUE(Click(std::string(kPage) + "/ClaimBtn"));
        EXPECT_EQ(Coins(), visit.coins) << visit.date;
        EXPECT_EQ(Energy(), visit.energy) << visit.date;
        // Back the same day: nothing more to claim.
        Load("0_MenuScene");
        engine->Step(3);
        ASSERT_TRUE(Click(kCalendarOpenBtn));
        engine->Step(31);
        // The seventh claim leaves its stored flag "false", so a return on that same day finds the
        // claim open. After the other days it is closed.
        EXPECT_EQ(ClaimOpen(), dayOfWeek == DailyRewards::kDays - 1) << visit.date;
        // Runs from 0 to 6 and wraps, so the eighth visit expects the hint for day 1.
        dayOfWeek = (dayOfWeek + 1) % DailyRewards::kDays;
    }
    EXPECT_EQ(SavedKeys::Get(SavedKeys::launcherrewardgained), "launcherrewardObtained");
    EXPECT_EQ(SavedKeys::Get(SavedKeys::GunUnlocked(8)), "unlocked");
    // The eighth visit put the count back to 1 instead of raising it to 8.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::PlayGameCount), 1);
}

}  // namespace
}  // namespace vx::testing
