/*
 * Checks the one-time reward for finishing the tutorial. ClaimReward reads the rewardClaimed key,
 * adds 500 to totalMoney, refreshes the coin label of the level selection, starts the burst and
 * closes the pop-up. The fixture builds just the objects this path touches instead of loading a
 * scene.
 */
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/menus/TutorialCompleteClaim.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace vx {
namespace {

// The claim pop-up as the level selection holds it: a coin label and the pop-up with its burst.
class TutorialCompleteClaimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* screen = engine.CreateObject("LevelSelection");
        auto* ls = screen->AddComponent<LevelSelection>();
        ls->totalCoinsTxt = engine.CreateObject("Coins", screen)->AddComponent<Text>();
        // The claim reaches the coin label through this static, so it is set by hand here.
        LevelSelection::_instance = ls;
        GameObject* popup = engine.CreateObject("ClaimPopUp");
        claim = popup->AddComponent<TutorialCompleteClaim>();
        claim->claimParticle = engine.CreateObject("Burst", popup);
        // Starts switched off, so finding it active later proves that the claim switched it on.
        claim->claimParticle->SetActive(false);
        TutorialCompleteClaim::claimPopUpIshowing = true;
        engine.Step();
    }
    std::string Label() const { return LevelSelection::_instance->totalCoinsTxt->text; }

    Engine engine;
    TutorialCompleteClaim* claim = nullptr;
};

TEST_F(TutorialCompleteClaimTest, TheClaimPays500OnceAndClosesThePopUp) {
    SavedKeys::Set(SavedKeys::totalMoney, 120);
    // The fixture never assigns this static; the pop-up registers itself.
    EXPECT_EQ(TutorialCompleteClaim::_instance.get(), claim);
    claim->ClaimReward();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 620);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::rewardClaimed), 1);
    // 120 + 500 = 620, and the label has to follow the stored sum.
    EXPECT_EQ(Label(), "620");
    EXPECT_TRUE(claim->claimParticle->activeSelf());
    EXPECT_FALSE(claim->gameObject()->activeSelf());
    EXPECT_FALSE(TutorialCompleteClaim::claimPopUpIshowing);
    // Calling the method directly works even though the pop-up is now inactive, so the stored key
    // has to stop the second payment.
    claim->ClaimReward();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 620) << "paid once";
}

TEST_F(TutorialCompleteClaimTest, AClaimAlreadyTakenPaysNothing) {
    SavedKeys::Set(SavedKeys::rewardClaimed, 1);
    SavedKeys::Set(SavedKeys::totalMoney, 50);
    claim->ClaimReward();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::totalMoney), 50);
}

}  // namespace
}  // namespace vx
