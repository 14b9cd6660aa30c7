/*
 * Checks the free-gift pop-up of the level-complete screen: its slide, what a claim pays and the
 * text it shows. Open() stores a balance, brings the pop-up up at once and finds its GiftPage; the
 * tests then drive it by clicks or direct calls and read the stored balance back.
 * FreeGiftTimer::FreeGiftWon is static state that decides whether a claim pays, so Open() sets it
 * anew before the level-complete scene loads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "game/menus/SavedKeys.h"
#include "game/rewards/FreeGiftTimer.h"
#include "game/rewards/GiftPage.h"
#include "platform/ui/Text.h"
#include "tests/game/menus/MenuFixture.h"

namespace vx {
namespace {

using testing::MenuFixture;

constexpr const char* kGiftPopUp = "/Canvas/FreeGiftPopUp";
constexpr const char* kCoins = "/Canvas/LCPage/Coins/CoinsValue";

// The level-complete screen with its free-gift pop-up shown by the run's clock.
class GiftPageTest : public MenuFixture {
  protected:
    void Open(int balance, bool won = true) {
        Load("0_MenuScene");
        FreeGiftTimer::FreeGiftWon = won;
        Load("0_LevelCompleted");
        // Written after both loads, so it replaces whatever they stored under this key.
        SavedKeys::Set(SavedKeys::totalMoney, balance);
        // Shown now rather than by the screen's own call 2.5 s on.
        FreeGiftTimer::current->CancelInvoke("ShowPopUp");
        FreeGiftTimer::current->ShowPopUp();
        engine.Step();
        page = Get<GiftPage>(kGiftPopUp);
        ASSERT_NE(page, nullptr);
    }
    int Money() const { return SavedKeys::Get(SavedKeys::totalMoney); }

    GiftPage* page = nullptr;
};

TEST_F(GiftPageTest, SlidesInWhenShownAndOutWhenClaimed) {
    Open(0);
    engine.Advance(GiftPage::kSlideTime + 0.1);
    EXPECT_NEAR(page->transform()->localPosition().y, 0, 1e-3);
    EXPECT_TRUE(page->isOpen());
    ASSERT_TRUE(Click(std::string(kGiftPopUp) + "/ClaimBtn"));
    engine.Advance(GiftPage::kSlideTime + 0.1);
    // The closed place is compared in world position, the open one above in local position.
    EXPECT_NEAR(page->transform()->position().y, GiftPage::kClosedY, 1e-3);
    EXPECT_FALSE(page->isOpen());
}

TEST_F(GiftPageTest, ADoubleTapPaysTheWonGiftOnce) {
    Open(1000);
    engine.Advance(GiftPage::kSlideTime + 0.1);
    const std::string claim = std::string(kGiftPopUp) + "/ClaimBtn";
    ASSERT_TRUE(Click(claim));
    Click(claim);  // the second tap of the same frame finds no gift waiting
    engine.Step();
    const int paid = Money() - 1000;
    EXPECT_EQ(paid, page->randomCoins * GiftPage::kCoinsPerDraw);
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 195);
    EXPECT_FALSE(FreeGiftTimer::FreeGiftWon);
    EXPECT_EQ(Get<Text>(kCoins)->text, std::to_string(Money()));
    EXPECT_EQ(Get<Text>(std::string(kGiftPopUp) + "/GiftText")->text, GiftPage::GiftText(paid));
    // One frame later a direct call still pays nothing, because the first claim cleared
    // FreeGiftWon.
    page->ClaimReward();
    EXPECT_EQ(Money(), 1000 + paid);
}

TEST_F(GiftPageTest, WithoutAWonGiftAClaimPaysNothingAndCloses) {
    Open(300, false);
    // Opened by hand, so that the closed state at the end is ClaimReward's doing.
    page->OpenPopUp();
    page->ClaimReward();
    EXPECT_EQ(Money(), 300);
    EXPECT_FALSE(page->isOpen());
}

TEST_F(GiftPageTest, TheBalanceStopsAtTheLargestStoredNumber) {
    Open(INT_MAX - 10);
    // The smallest gift is 50, so without a cap this sum would pass INT_MAX by at least 40.
    page->ClaimReward();
    EXPECT_EQ(Money(), INT_MAX);
}

TEST_F(GiftPageTest, DrawsAreMultiplesOfFiveFromFiftyTo195) {
    Open(0);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int before = Money();
        // Pays on every call, whereas ClaimReward pays once per won gift. 400 gifts of at most 195
        // come to 78000, far below the cap, so each difference is the whole gift.
        page->GiveRandomGift();
        const int coins = Money() - before;
        ASSERT_EQ(coins % GiftPage::kCoinsPerDraw, 0) << coins;
        ASSERT_GE(coins, 50);
        ASSERT_LE(coins, 195);
        seen.insert(coins);
    }
    // Every amount of the range comes up.
    EXPECT_EQ(seen.size(), static_cast<size_t>(GiftPage::kMostDraw - GiftPage::kLeastDraw + 1));
}

TEST(GiftPageTextTest, NamesTheCoinsAndTheNextGift) {
    EXPECT_EQ(GiftPage::GiftText(85),
              "Congratulations! \n You Earned \n85 Free Coins \n (keep playing to earn free "
              "coins \n every 10 minutes)");
}

}  // namespace
}  // namespace vx
