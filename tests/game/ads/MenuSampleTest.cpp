/*
 * Checks the sample page's coin text and its reward video button against a scripted video result.
 * Build makes a fresh engine for each outcome, WatchVideo sends the request through the ad
 * manager, and the answer arrives some steps later as coins in SavedKeys and a pop-up.
 */
#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "game/ads/MenuSample.h"
#include "game/menus/SavedKeys.h"
#include "platform/core/Core.h"
#include "platform/services/CoinsPopUp.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace vx {
namespace {

class MenuSampleTest : public ::testing::Test {
  protected:
    void Build(const char* video, bool withAdManager = true) {
        EngineConfig cfg;
        cfg.settingsOverrides = {{"adRewardVideo", video}, {"adRewardVideoFrames", 3}};
        // Destroys the previous engine first, because a test may call Build in a loop and two
        // engines must not overlap.
        engine.reset();
        engine = std::make_unique<Engine>(cfg);
        if (withAdManager) engine->CreateObject("AdManager")->AddComponent<AdManager>();
        page = engine->CreateObject("Sample");
        text = page->AddComponent<Text>();
        sample = page->AddComponent<MenuSample>();
        sample->CoinsTxt = text;
        // Lets the components start, which is when the coin text is filled in.
        engine->Step(1);
    }
    std::unique_ptr<Engine> engine;
    GameObject* page = nullptr;
    Text* text = nullptr;
    MenuSample* sample = nullptr;
};

TEST_F(MenuSampleTest, StartsWithItsOwnCoins) {
    Build("none");
    EXPECT_EQ(text->text, "Coins:100");
}

TEST_F(MenuSampleTest, AVideoThatIsNotWatchedPaysNothing) {
    for (const char* video : {"none", "skips"}) {
        Build(video);
        sample->WatchVideo();
        engine->Step(5);
        EXPECT_EQ(text->text, "Coins:100") << video;
        // The opening 100 is shown but not stored, so a missing key proves that nothing was paid.
        EXPECT_FALSE(SavedKeys::Has("MyCoins")) << video;
        EXPECT_FALSE(Services::Of(*engine).coinsPopUp().isOpen()) << video;
    }
}

TEST_F(MenuSampleTest, AWatchedVideoPaysAndShowsIt) {
    Build("completes");
    sample->WatchVideo();
    engine->Step(5);
    // The opening 100 plus a reward of 1000.
    EXPECT_EQ(SavedKeys::Get(SavedKeys::MyCoins), 1100);
    EXPECT_EQ(text->text, "Coins:1100");
    EXPECT_TRUE(Services::Of(*engine).coinsPopUp().isOpen());
}

TEST_F(MenuSampleTest, AVideoEndingAfterThePageHasGoneStillPays) {
    Build("completes");
    sample->WatchVideo();
    // The page goes while the three-frame video is still running, so the payment must not depend
    // on the sample or its text still existing.
    engine->Destroy(page);
    engine->Step(5);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::MyCoins), 1100);
    EXPECT_TRUE(Services::Of(*engine).coinsPopUp().isOpen());
}

TEST_F(MenuSampleTest, WithoutAnAdManagerTheButtonsDoNothing) {
    Build("completes", false);
    for (const char* button : {"WatchVideo", "LBClick", "ACHClick", "MoreGamesClick", "SubmitScore",
                               "ShowAd", "ShowRewardVideoAd"})
        EXPECT_TRUE(sample->CallMethod(button)) << button;
    engine->Step(5);
    EXPECT_FALSE(SavedKeys::Has("MyCoins"));
}

}  // namespace
}  // namespace vx
