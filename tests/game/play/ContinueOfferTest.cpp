/*
 * Plays a level up to the player's death and answers the reward video at different moments.
 * GameOver leads after a few seconds to prelvlfail, the state in which a bar runs down and the
 * offer is open. A successful answer before the bar is empty revives the player; afterwards
 * isLevelFailed is set and the failed scene follows. Most tests go through the same steps: die,
 * wait for the offer, answer or revive, then check the game manager, the helicopter and the active
 * scene.
 */
#include "game/ads/AdManager.h"
#include "game/play/HUD.h"
#include "game/play/PlayerPose.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CameraShakeNew.h"
#include "platform/anim/Animator.h"
#include "platform/services/OfflineAdService.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

// The continue offer of the failure countdown on the real level scene, answered as an ad service
// would answer the reward video.
class ContinueOfferTest : public testing::InGameFixture {
  protected:
    // Ends with the player hovering in area 1, the state each test starts from. The ad manager
    // exists before the level is loaded, and the tests keep using it after scene changes.
    void SetUp() override {
        ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
        // A video that plays far longer than any test waits: only the test answers it.
        dynamic_cast<OfflineAdService&>(Services::Of(engine).ads())
            .ScriptRewardVideo(OfflineAdService::VideoOutcome::Completes, 1 << 20);
        Load(2);
        PlayIntro();
        ASSERT_TRUE(FlyToNextArea(15));
    }
    // Dies and waits for the countdown and its offer.
    void DieAndWaitForTheOffer() {
        // Starts the defeat directly, without damage, so the tests don't depend on how enemies
        // hit.
        gm->GameOver();
        ASSERT_TRUE(StepUntil([&] { return gm->prelvlfail; }, 4.1));
        ASSERT_TRUE(gm->prelevelfailPopup->activeInHierarchy());
    }
    // Goes through the real button, so the offer's wiring in the scene is covered too; the pending
    // video is then the test's to answer.
    void AskForTheVideo() {
        GameObject* button = gm->prelevelfailPopup->transform()->Find("WatchVideo")->gameObject();
        ASSERT_TRUE(engine.system<UISystem>()->Click(button));
        ASSERT_TRUE(ads->videoPending());
    }
    int Pose() const {
        return gm->mainPlayer->GetComponent<Animator>()->GetInteger(PlayerPose::kParameter);
    }
    // Areas count from 1 and the list from 0.
    GameObject* AreaGroup(int area) const {
        return Heli()->allEnemiesChild[static_cast<size_t>(area - 1)].get();
    }

    AdManager* ads = nullptr;
};

TEST_F(ContinueOfferTest, AWatchedVideoDuringTheCountdownRevivesWhereThePlayerDied) {
    Kill();
    // Taken before dying, because the death view moves the camera away from it.
    const Vector3 pose = gm->myCamera->transform()->localPosition();
    DieAndWaitForTheOffer();
    // Switched off by hand, so that finding it active later is the work of the revival.
    AreaGroup(1)->SetActive(false);
    AskForTheVideo();
    engine.Step(10);
    EXPECT_TRUE(gm->prelvlfail) << "the countdown runs while the video plays";
    ads->AnswerPendingVideoForTests(true);

    EXPECT_FALSE(gm->prelvlfail);
    EXPECT_FALSE(gm->prelevelfailPopup->activeSelf());
    EXPECT_FLOAT_EQ(gm->prelvlFailProgressBar->fillAmount(), 1);
    EXPECT_TRUE(gm->_hud->activeSelf());
    EXPECT_FLOAT_EQ(gm->playerHealth, 100);
    EXPECT_FLOAT_EQ(gm->Hud()->healthBar->fillAmount(), 1);
    EXPECT_EQ(Pose(), PlayerPose::kRevived);
    EXPECT_TRUE(AreaGroup(1)->activeSelf()) << "the area's zombies are back";
    EXPECT_FALSE(GameManager::isLevelFailed);
    EXPECT_FALSE(GameManager::sendAlert) << "calm until the player fires";
    EXPECT_EQ(GameManager::EnemyCount, 1) << "the kill before dying still counts";

    auto* zoom = gm->myCamera->GetComponent<CamZoom>();
    auto* shake = gm->myCamera->GetComponent<CameraShakeNew>();
    EXPECT_EQ(gm->cameraPrevpos, pose);
    // Together with the 0.2 s further down this brackets the moment the zoom and the shake come
    // back at about 5 s. They stay off until then because the camera is still on its way.
    engine.Advance(4.9);
    // The 6 s return has covered all but a fraction of a percent of the way from the death view.
    EXPECT_LT(Vector3::Distance(gm->myCamera->transform()->localPosition(), pose), 0.05f)
        << "the camera is back where the player died";
    EXPECT_FALSE(zoom->enabled());
    EXPECT_FALSE(shake->enabled());
    engine.Advance(0.2);
    EXPECT_TRUE(zoom->enabled());
    EXPECT_TRUE(shake->enabled());

    // The area's target counts the kill from before the death.
    Kill();
    // One kill before the death and two after it make the target of 3, and the count goes back to
    // 0.
    Kill();
    EXPECT_EQ(GameManager::EnemyCount, 0) << "target 3 met";
    EXPECT_FALSE(GameManager::isLevelFailed);
}

TEST_F(ContinueOfferTest, AVideoGivenUpLeavesTheCountdownRunning) {
    DieAndWaitForTheOffer();
    AskForTheVideo();
    ads->AnswerPendingVideoForTests(false);
    EXPECT_TRUE(gm->prelvlfail);
    EXPECT_EQ(Pose(), PlayerPose::kDeath);
    // The refused video changes nothing, so the bar runs out as if nobody had asked.
    EXPECT_TRUE(StepUntil([&] { return engine.activeSceneName() == "0_LevelFailed"; }, 5));
}

TEST_F(ContinueOfferTest, AnAnswerAfterTheBarHasEmptiedIsIgnoredAndTheLevelIsLost) {
    DieAndWaitForTheOffer();
    AskForTheVideo();
    // From here on the level is lost, although the failed scene isn't active yet; the late answer
    // falls into that gap.
    ASSERT_TRUE(StepUntil([&] { return GameManager::isLevelFailed; }, 5));
    // Zeroed, so a revival would be visible as 100.
    gm->playerHealth = 0;
    ads->AnswerPendingVideoForTests(true);
    EXPECT_TRUE(gm->prelvlfail);
    EXPECT_FLOAT_EQ(gm->playerHealth, 0);
    EXPECT_EQ(Pose(), PlayerPose::kDeath);
    EXPECT_FALSE(gm->_hud->activeSelf());
    engine.Advance(0.6);
    EXPECT_EQ(engine.activeSceneName(), "0_LevelFailed");
}

TEST_F(ContinueOfferTest, AnAnswerAfterTheLevelSceneHasGoneChangesNothing) {
    DieAndWaitForTheOffer();
    AskForTheVideo();
    // The answer now comes when the game manager that asked for the video is gone with its scene,
    // so the callback must not rely on it.
    ASSERT_TRUE(StepUntil([&] { return engine.activeSceneName() == "0_LevelFailed"; }, 5));
    ads->AnswerPendingVideoForTests(true);
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_LevelFailed");
    EXPECT_EQ(GameManager::_instance.get(), nullptr);
}

TEST_F(ContinueOfferTest, WithoutAnAdManagerTheVideoButtonAsksNothing) {
    engine.Destroy(ads->gameObject());
    // The step lets the destruction take effect before the level goes on.
    engine.Step();
    DieAndWaitForTheOffer();
    gm->WatchVideoSuccesEvent();
    EXPECT_TRUE(gm->prelvlfail);
}

TEST_F(ContinueOfferTest, ARevivalOnTheWayToTheNextAreaTakesUpTheFlight) {
    for (int i = 0; i < 3; ++i) Kill();  // area 1's target
    // The area number changes on arrival, not when the target is met.
    ASSERT_EQ(gm->currentArea, 1);
    // The helicopter leaves 1 s after the target, so it is in the air at 1.5 s.
    engine.Advance(1.5);
    ASSERT_TRUE(Heli()->enabled()) << "on the way to area 2";
    DieAndWaitForTheOffer();
    // Dying stops the flight half-way; the revival has to start it again, or the player would be
    // stuck between two areas.
    EXPECT_FALSE(Heli()->enabled());
    gm->GameOver();  // a stray hit while dying
    gm->WatchVideoTest();
    EXPECT_TRUE(Heli()->enabled());
    EXPECT_TRUE(FlyToNextArea(20));
    EXPECT_EQ(gm->currentArea, 2);
    // Longer than the 4.1 s allowed for a countdown to appear, so one left behind by the second
    // GameOver would show up here.
    engine.Advance(5);
    EXPECT_FALSE(gm->prelvlfail) << "no countdown for the revived player";
}

TEST_F(ContinueOfferTest, ADeathJustAfterTheTargetHoldsTheFlightUntilTheRevival) {
    for (int i = 0; i < 3; ++i) Kill();
    // Half of the 1 s wait before the take-off, so the death comes while the flight is still due.
    engine.Advance(0.5);
    ASSERT_FALSE(Heli()->enabled()) << "the flight sets off 1 s after the target";
    DieAndWaitForTheOffer();
    EXPECT_FALSE(Heli()->enabled()) << "no flight during the death";
    EXPECT_EQ(gm->currentArea, 1);
    gm->WatchVideoTest();
    // The held flight sets off at once on revival, without another wait.
    EXPECT_TRUE(Heli()->enabled());
    EXPECT_TRUE(FlyToNextArea(20));
}

TEST_F(ContinueOfferTest, ARevivedPlayersNextFatalHitStartsADefeatOfItsOwn) {
    DieAndWaitForTheOffer();
    EXPECT_FALSE(gm->DefeatCanStart()) << "the first defeat runs";
    gm->WatchVideoTest();
    ASSERT_FALSE(gm->prelvlfail);
    EXPECT_TRUE(gm->DefeatCanStart()) << "the revival ended it";
    engine.Advance(1);
    // One point of health and one point of damage make the hit fatal, this time through the HUD
    // and not by calling GameOver.
    gm->playerHealth = 1;
    gm->Hud()->HurtPlayer(1);
    EXPECT_FALSE(gm->DefeatCanStart());
    EXPECT_EQ(Pose(), PlayerPose::kDeath);
    EXPECT_FALSE(gm->_hud->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return gm->prelvlfail; }, 4.1)) << "a second countdown";
    EXPECT_TRUE(gm->prelevelfailPopup->activeInHierarchy()) << "and a second offer";
}

TEST_F(ContinueOfferTest, ARevivalInAnAreaLeavesTheHelicopterHovering) {
    DieAndWaitForTheOffer();
    gm->WatchVideoTest();
    // Twice the delay before a take-off. The target isn't met here, so a revival must not send the
    // helicopter on.
    engine.Advance(2);
    EXPECT_FALSE(Heli()->enabled());
    EXPECT_EQ(gm->currentArea, 1);
}

TEST_F(ContinueOfferTest, TheFailedSceneIsAskedForOnceEvenWhileTimeStands) {
    DieAndWaitForTheOffer();
    engine.SetTimeScale(0);
    // The bar empties although the time scale is 0, so it runs on unscaled time, whereas the
    // scheduled call to CallLevelFail waits for scaled time. The many steps after the bar is empty
    // must not ask for the scene again.
    engine.Step(300);
    EXPECT_LE(gm->prelvlFailProgressBar->fillAmount(), 0);
    EXPECT_TRUE(GameManager::isLevelFailed);
    EXPECT_TRUE(gm->IsInvoking("CallLevelFail"));
    EXPECT_EQ(engine.activeSceneName(), "0_InGame") << "the scheduled change waits for time";
    // Once isLevelFailed is set a revival is refused, even though the failed scene is still to
    // come.
    gm->WatchVideoTest();
    EXPECT_TRUE(gm->prelvlfail) << "too late for a revival";
    engine.SetTimeScale(1);
    // With time running again the change comes between 0.45 and 0.55 s; had the extra steps put it
    // off or repeated it, this bracket would be missed.
    engine.Advance(0.45);
    EXPECT_EQ(engine.activeSceneName(), "0_InGame");
    engine.Advance(0.1);
    EXPECT_EQ(engine.activeSceneName(), "0_LevelFailed");
}

}  // namespace
}  // namespace vx
