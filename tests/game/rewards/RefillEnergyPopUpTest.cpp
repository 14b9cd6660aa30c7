/*
 * Checks the pop-up of the gun selection that sells or gives energy: opening and closing, the coin
 * purchase and the rewarded video. Open() builds a new engine, stores energy and coins, loads the
 * scene and clicks the refill button; the tests then act on the pop-up and read the saved counts,
 * labels and toasts. Purchases and videos add to the stored count without regard to the maximum,
 * and it is the energy bar's refresh that cuts it to 10. Several tests therefore hide the bar to
 * see the count before that cut.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/SavedKeys.h"
#include "game/rewards/RefillEnergyPopUp.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/ui/Text.h"
#include "tests/CaseName.h"
#include "tests/game/rewards/RewardsFixture.h"

namespace vx::testing {
namespace {

constexpr const char* kPopUp = "/Canvas/RefillPopUp";
constexpr const char* kBar = "/Canvas/GunSelectionSet/EnergyBar";

// The gun selection with a stored count of energy and coins, its first refresh done.
class RefillEnergyPopUpTest : public RewardsFixture {
  protected:
    // Can be called again within one test, as each call starts on a fresh engine. What a test
    // added to the engine before, such as an ad manager, is gone afterwards.
    void Open(int energy, int coins, nlohmann::json settings = nlohmann::json::object()) {
        Build(std::move(settings));
        // Marks the starting energy as already given; with 0 here the first refresh would replace
        // the count with ten.
        SavedKeys::Set(SavedKeys::energyAssignKey, 1);
        SavedKeys::Set(SavedKeys::NoOfEnergies, energy);
        SavedKeys::Set(SavedKeys::totalMoney, coins);
        Load("0_GunSelection");
        // The bar refreshes a tenth of a second after loading, about six frames, so ten frames
        // leave that behind.
        engine->Step(10);
        // The display holds 10 at most; a test may ask for more afterwards.
        SavedKeys::Set(SavedKeys::NoOfEnergies, energy);
        ASSERT_TRUE(Click(std::string(kBar) + "/RefillBtn")) << Dump();
    }
    int Energy() const { return SavedKeys::Get(SavedKeys::NoOfEnergies); }
    int Coins() const { return SavedKeys::Get(SavedKeys::totalMoney); }
    std::string TextOf(const char* label) const { return Get<Text>(label)->text; }
    std::string In(const char* part) const { return std::string(kPopUp) + "/Panel/" + part; }
};

TEST_F(RefillEnergyPopUpTest, ClosedAtTheStartOpenedByTheEnergyButtonAndClosedAgain) {
    Build();
    Load("0_GunSelection");
    EXPECT_FALSE(Shown(kPopUp));
    EXPECT_FALSE(RefillEnergyPopUp::refillPopUpIsShowing);
    // The instance is registered although its object is still hidden.
    EXPECT_TRUE(RefillEnergyPopUp::_instance);
    EXPECT_TRUE(Shown("/GunCamera"));
    ASSERT_TRUE(Click(std::string(kBar) + "/RefillBtn"));
    EXPECT_TRUE(Shown(kPopUp));
    EXPECT_TRUE(RefillEnergyPopUp::refillPopUpIsShowing);
    EXPECT_FALSE(Shown("/GunCamera"));
    // It slides in from the left.
    engine->Step(1);
    EXPECT_LT(Find(kPopUp)->transform()->localPosition().x, -500);
    engine->Step(30);
    EXPECT_NEAR(Find(kPopUp)->transform()->localPosition().x, 0, 1e-3);
    ASSERT_TRUE(Click(In("CloseBtn")));
    EXPECT_FALSE(Shown(kPopUp));
    EXPECT_FALSE(RefillEnergyPopUp::refillPopUpIsShowing);
    EXPECT_TRUE(Shown("/GunCamera"));
}

TEST_F(RefillEnergyPopUpTest, FullEnergyShowsTheNoteInsteadOfTheOffers) {
    // 12 gets past the bar's limit only because Open() stores the count a second time after the
    // first refresh.
    for (int energy : {9, 10, 12}) {
        Open(energy, 0);
        const bool full = energy > 9;
        EXPECT_EQ(Shown(In("BuyEnergyStuff")), !full) << energy;
        EXPECT_EQ(Shown(In("EnergyFilledStuff")), full) << energy;
    }
}

// One purchase attempt. A refused one leaves both counts as they were and the pop-up open.
struct CashCase {
    const char* name;
    int energy, coins;
    bool display;  // the energy bar is there to refresh
    int energyAfter, coinsAfter;
    bool closes;
};

void PrintTo(const CashCase& c, std::ostream* os) {
    *os << c.name;
}

class RefillWithCashTest : public RefillEnergyPopUpTest,
                           public ::testing::WithParamInterface<CashCase> {};

TEST_P(RefillWithCashTest, TwoEnergiesForAThousandCoinsWhenTheyCanBePaidAndAreMissing) {
    const CashCase& c = GetParam();
    Open(c.energy, c.coins);
    // Without an active bar nothing cuts the count: 9 + 2 stays 11, where the refresh would make
    // it 10.
    if (!c.display) Find(kBar)->SetActive(false);
    // The purchase works with a null argument, so no button or event has to be made up for it.
    Get<RefillEnergyPopUp>(kPopUp)->RefillWithCash(nullptr);
    EXPECT_EQ(Energy(), c.energyAfter);
    EXPECT_EQ(Coins(), c.coinsAfter);
    // The coin label follows the purchase at once, without a frame in between.
    EXPECT_EQ(TextOf("/Canvas/GunSelectionSet/Coins"),
              std::to_string(c.closes ? c.coinsAfter : c.coins));
    EXPECT_EQ(Shown(kPopUp), !c.closes);
    EXPECT_EQ(Shown("/GunCamera"), c.closes);
    if (c.display && c.closes) {
        EXPECT_EQ(TextOf("/Canvas/GunSelectionSet/EnergyBar/Label"),
                  std::to_string(c.energyAfter) + "/10");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefillWithCashTest,
    ::testing::Values(CashCase{"NineAndAThousandFillsUp", 9, 1000, true, 10, 0, true},
                      CashCase{"ElevenStoredUntilTheDisplayRefreshes", 9, 1000, false, 11, 0, true},
                      CashCase{"SomeSpent", 5, 2500, true, 7, 1500, true},
                      CashCase{"OneCoinShort", 5, 999, true, 5, 999, false},
                      CashCase{"FullEnergyBuysNothing", 10, 5000, true, 10, 5000, false}),
    test::PrintedName());

TEST_F(RefillEnergyPopUpTest, TheCoinButtonOfThePopUpPays) {
    Open(9, 1000);
    // The same purchase through the real button: 9 + 2 is held to 10 and 1000 coins go down to 0.
    ASSERT_TRUE(Click(In("BuyEnergyStuff/CoinsBtn")));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Energy(), 10);
    EXPECT_FALSE(Shown(kPopUp));
}

TEST_F(RefillEnergyPopUpTest, AVideoWatchedToTheEndGivesOneEnergyAndSaysSo) {
    for (const char* video : {"completes", "skips"}) {
        Open(8, 0, {{"adRewardVideo", video}, {"adRewardVideoFrames", 2}});
        // Has to come after Open(), which replaces the engine and the objects in it.
        AddAdManager();
        ASSERT_TRUE(Click(In("BuyEnergyStuff/VideoBtn")));
        engine->Step(1);
        EXPECT_EQ(Energy(), 8) << video;  // the answer comes frames later
        // The video answers after two frames; with the frame above, four have now passed. A
        // skipped video gives neither energy nor a toast.
        engine->Step(3);
        const bool watched = std::string(video) == "completes";
        EXPECT_EQ(Energy(), watched ? 9 : 8) << video;
        EXPECT_EQ(TextOf("/Canvas/GunSelectionSet/EnergyBar/Label"), watched ? "9/10" : "8/10")
            << video;
        EXPECT_EQ(Toasts(), watched ? std::vector<std::string>{"Successfully you gained +1 energy"}
                                    : std::vector<std::string>{})
            << video;
    }
}

TEST_F(RefillEnergyPopUpTest, AVideoAtFullEnergyStoresElevenUntilTheNextRefresh) {
    Open(10, 0, {{"adRewardVideo", "completes"}});
    AddAdManager();
    Find(kBar)->SetActive(false);
    // Called directly because the video button belongs to the offers, which are hidden at full
    // energy.
    Get<RefillEnergyPopUp>(kPopUp)->WatchVideoToFillEnergy();
    engine->Step(3);
    EXPECT_EQ(Energy(), 11);
    Find(kBar)->SetActive(true);
    TotalEnergy::RefreshShown();
    EXPECT_EQ(Energy(), 10);
}

TEST_F(RefillEnergyPopUpTest, WithoutTheRunsAdManagerThereIsNoVideo) {
    Open(8, 0, {{"adRewardVideo", "completes"}});
    // The offer can still be clicked with no ad manager around; the click ends in a log line and
    // the energy stays.
    ASSERT_TRUE(Click(In("BuyEnergyStuff/VideoBtn")));
    engine->Step(5);
    EXPECT_EQ(Energy(), 8);
    EXPECT_TRUE(Logged("RefillEnergyPopUp: no AdManager in this run; no video"));
}

}  // namespace
}  // namespace vx::testing
