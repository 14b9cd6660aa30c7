/*
 * Plays the two tutorial levels on their real scenes, from the intro cards through the win to the
 * next scene. The static tutorial flags and the scene name select the level, and the usual order
 * is LoadTutorial, ThroughTheCards, then MeetTheTarget. The first tutorial leads on to the second,
 * while the second saves progress and shows two help cards that hold back the victory. Other tests
 * cover the zoom and fire hand-over and a revival.
 */
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/HUD.h"
#include "game/play/TutorialScenes.h"
#include "game/weapons/CamZoom.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/RotationController.h"
#include "platform/ui/Image.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

// The two tutorial levels on their real scenes.
class TutorialLevelsTest : public testing::InGameFixture {
  protected:
    // Both flags are written before the load, so the level's start-up code sees them and no value
    // from an earlier test remains.
    void LoadTutorial(int which) {
        GameManager::istutorial = which == 1;
        GameManager::istutorial2 = which == 2;
        ASSERT_TRUE(
            engine.LoadSceneNow(which == 1 ? TutorialScenes::kFirst : TutorialScenes::kSecond))
            << Dump();
        engine.Step();
        gm = GameManager::_instance.get();
        ASSERT_NE(gm, nullptr);
    }
    // Looks the button up below its own card; gives null when the card has no child of that name.
    GameObject* Under(const Ref<GameObject>& parent, const char* name) const {
        Transform* t = parent->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    bool Aiming() const { return gm->AimingInput()->enabled(); }
    // The card's continue, and in the first tutorial the second card's.
    void ThroughTheCards() {
        ASSERT_TRUE(PressWhenShown(gm->ContinueGameBtn.get(), 25));
        // Only the first tutorial has a second card, so waiting for it in the other one would
        // fail.
        if (GameManager::istutorial) {
            ASSERT_TRUE(PressWhenShown(SecondCardContinue(), 25));
        }
        ASSERT_TRUE(gm->_hud->activeSelf());
    }
    void MeetTheTarget() {
        // The cards must be closed first, since the flight to area 1 has to be under way. Three
        // kills then complete either tutorial.
        ASSERT_TRUE(StepUntil([&] { return gm->currentArea == 1; }, 15));
        for (int i = 0; i < 3; ++i) Kill();
        ASSERT_TRUE(GameManager::isLevelComplete);
    }
    HUD* Hud() const { return gm->Hud(); }
};

TEST_F(TutorialLevelsTest, TheFirstTutorialsCardsLeadToAHudWithOnlyTheAimZone) {
    LoadTutorial(1);
    EXPECT_EQ(gm->levelNameText->gameObject()->GetComponent<TextTyper>()->message,
              "Welcome Soldier:");
    EXPECT_FALSE(Aiming()) << "aiming stays off during the card";
    EXPECT_EQ(CurrentGunHandling::instance->selectedGun, 2) << "the tutorials use gun 2";
    ASSERT_TRUE(PressWhenShown(gm->ContinueGameBtn.get(), 25));
    EXPECT_FALSE(Aiming());
    EXPECT_TRUE(gm->levelIntroObjects2->activeSelf());
    ASSERT_TRUE(PressWhenShown(SecondCardContinue(), 25));
    EXPECT_TRUE(gm->_hud->activeSelf());
    EXPECT_TRUE(Aiming());
    EXPECT_FALSE(Hud()->shootButton->enabled());
    EXPECT_FALSE(Hud()->zoomBtn->enabled());
    EXPECT_FALSE(Hud()->gunChangeButton->enabled());
    EXPECT_TRUE(gm->swipeHelp->activeSelf()) << "the drag-to-aim prompt";
}

TEST_F(TutorialLevelsTest, TheFirstTutorialsWinRaisesNoUnlockAndLeadsToTheSecond) {
    LoadTutorial(1);
    ThroughTheCards();
    MeetTheTarget();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::playedTutorial), 0);
    // The two checks bracket the popup: hidden 5.9 s after the win and shown at 6.1 s.
    engine.Advance(5.9);
    EXPECT_FALSE(gm->tutorialLevelCompletePopup1->activeSelf());
    engine.Advance(0.2);
    EXPECT_TRUE(gm->tutorialLevelCompletePopup1->activeSelf());
    EXPECT_FALSE(Aiming());
    GameObject* next = Under(gm->tutorialLevelCompletePopup1, "NextTutorial");
    ASSERT_TRUE(engine.system<UISystem>()->Click(next));
    // The click switches the flags at once, before the scene changes, so the second tutorial loads
    // with its own flag already set.
    EXPECT_FALSE(GameManager::istutorial);
    EXPECT_TRUE(GameManager::istutorial2);
    EXPECT_EQ(Loading::nextlevel, TutorialScenes::kSecond);
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_Loading");
}

TEST_F(TutorialLevelsTest, TheSecondTutorialsWinOpensTheHelpsAndTheirEndRunsTheVictory) {
    LoadTutorial(2);  // reached from the menu: no level number was chosen
    ThroughTheCards();
    MeetTheTarget();
    EXPECT_EQ(SavedKeys::Get(SavedKeys::playedTutorial), 1);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 2) << "the tutorial counts as level 1";
    EXPECT_TRUE(gm->_hud->activeSelf());
    engine.Advance(0.15);
    EXPECT_TRUE(gm->numberOfBulletsObj->activeSelf());
    EXPECT_FALSE(Aiming());
    // This is 6.65 s after the win, later than the moment when the first tutorial shows its popup,
    // so the wait here is due to the open help.
    engine.Advance(6.5);
    EXPECT_FALSE(gm->victoryAnimation->activeSelf()) << "the helps hold the victory";
    EXPECT_FALSE(gm->tutorialLevelCompletePopup2->activeSelf());

    ASSERT_TRUE(engine.system<UISystem>()->Click(Under(gm->numberOfBulletsObj, "Next")));
    EXPECT_FALSE(gm->numberOfBulletsObj->activeSelf());
    EXPECT_TRUE(gm->healthObj->activeSelf());
    // Closing the last help hides the HUD and starts the victory: the animation is up within 2.05
    // s and the popup within a further 3 s.
    ASSERT_TRUE(engine.system<UISystem>()->Click(Under(gm->healthObj, "GotIt")));
    EXPECT_FALSE(gm->healthObj->activeSelf());
    EXPECT_FALSE(gm->_hud->activeSelf());
    engine.Advance(2.05);
    EXPECT_TRUE(gm->victoryAnimation->activeSelf());
    engine.Advance(3);
    EXPECT_TRUE(gm->tutorialLevelCompletePopup2->activeSelf());
    ASSERT_TRUE(
        engine.system<UISystem>()->Click(Under(gm->tutorialLevelCompletePopup2, "ToMissions")));
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_TutorialLevelComplete");
}

TEST_F(TutorialLevelsTest, HelpsDismissedBeforeTheLastAreaOnlyResumeTravelAndAiming) {
    LoadTutorial(2);
    ThroughTheCards();
    // Opened by hand before any area is reached, so closing the helps must take the other path:
    // travel and aiming come back, and no victory follows.
    gm->ShowBulletTutorial();
    HelicopterManager* hm = gm->ActiveHelicopterManager();
    EXPECT_FALSE(hm->enabled());
    EXPECT_FALSE(Aiming());
    gm->DisableAllHelps();
    EXPECT_TRUE(hm->enabled());
    EXPECT_TRUE(Aiming());
    EXPECT_FALSE(gm->numberOfBulletsObj->activeSelf());
    EXPECT_TRUE(gm->_hud->activeSelf()) << "the level plays on";
    // Asks for pending delayed calls, which would otherwise show their effect only seconds later.
    EXPECT_FALSE(gm->IsInvoking("CallVictoryAnimation"));
    EXPECT_FALSE(gm->IsInvoking("CallLevelComplete"));
    engine.Advance(6);
    EXPECT_FALSE(gm->tutorialLevelCompletePopup2->activeSelf());
}

TEST_F(TutorialLevelsTest, TheZoomHandsOverToTheFireButtonInTheSecondTutorial) {
    LoadTutorial(2);
    EXPECT_EQ(CurrentGunHandling::instance->selectedGun, 2);
    ThroughTheCards();
    EXPECT_FALSE(Hud()->shootButton->enabled());
    // Zooming enables the fire button and stops the zoom button from taking clicks, so firing is
    // the only step left. The shot then makes the zoom button clickable again.
    CamZoom::instance->CheckZoom();
    EXPECT_TRUE(Hud()->shootButton->enabled());
    EXPECT_FALSE(Hud()->zoomBtn->raycastTarget);
    CurrentGunHandling::instance->Shoot();
    EXPECT_TRUE(gm->firstZoomCheck);
    EXPECT_TRUE(Hud()->zoomBtn->raycastTarget);
}

TEST_F(TutorialLevelsTest, ARevivalFindsTheAreasGroupThroughTheTutorialsOwnRoot) {
    LoadTutorial(2);
    ThroughTheCards();
    ASSERT_TRUE(StepUntil([&] { return gm->currentArea == 1; }, 15));
    GameObject* group = gm->ActiveHelicopterManager()->allEnemiesChild[0].get();
    // Areas count from 1 and groups from 0, so area 1 owns group 0. Area 7 stands for one without
    // a group here: the revival must still restore health but leave group 0 switched off.
    for (int area : {1, 7}) {
        gm->currentArea = area;
        // Switched off first, so that finding it active afterwards proves the revival turned it
        // on.
        group->SetActive(false);
        gm->GameOver();
        // The revival is offered only some time after GameOver, so the test waits for the flag
        // before it accepts.
        ASSERT_TRUE(StepUntil([&] { return gm->prelvlfail; }, 4.1));
        gm->WatchVideoTest();
        EXPECT_FLOAT_EQ(gm->playerHealth, 100) << "area " << area;
        EXPECT_EQ(group->activeSelf(), area == 1) << "area " << area;
    }
}

TEST(TutorialScenes, TheOldNamesMeanTheTwoTutorialScenes) {
    EXPECT_TRUE(TutorialScenes::IsFirst("0_Tutorial"));
    EXPECT_TRUE(TutorialScenes::IsSecond("0_Tutorial 1"));
    // Near misses: the match is exact and case-sensitive, so "0_tutorial" and an empty name are
    // refused.
    for (const char* no : {"TutorialHelp1", "TutorialHelp2", "0_InGame", "0_tutorial", ""}) {
        EXPECT_FALSE(TutorialScenes::IsEither(no)) << no;
    }
    EXPECT_FALSE(TutorialScenes::IsFirst("0_Tutorial 1"));
    EXPECT_FALSE(TutorialScenes::IsSecond("0_Tutorial"));
}

}  // namespace
}  // namespace vx
