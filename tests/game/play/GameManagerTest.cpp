/*
 * Plays short stretches of the "level" scene and checks what the level controller does: choosing
 * the level and its theme, typing the intro cards, counting kills against area targets, and
 * running victory or defeat through to the scene that follows. The fixture loads a level and
 * offers its controller as gm; the tests then advance engine time, or set the static counters and
 * call the controller directly. The selected level, the kill count and the end flags are static,
 * so they must be set before the load or call that reads them. Tests that loop over cases build a
 * new Engine for each case.
 */
#include "game/menus/Loading.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "game/play/HUD.h"
#include "game/play/TextTyper.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/play/LevelFixture.h"

namespace vx {
namespace {

using testing::LevelFixture;

class GameManagerTest : public LevelFixture {
  protected:
    // The card's full text: the typewriter empties the widget and types it back in.
    static std::string CardText(const Ref<Text>& t) {
        // The typewriter must sit on the same object as the text widget, since the lookup result
        // is used at once.
        return t->gameObject()->GetComponent<TextTyper>()->message;
    }
};

TEST_F(GameManagerTest, LevelNumberMapsToIndexAndSetsUpTheLevel) {
    Load(2);
    // Level numbers count from 1 and currentLevel from 0, so level 2 is index 1 and owns the root
    // named Level2.
    EXPECT_EQ(gm->currentLevel, 1);
    EXPECT_TRUE(Obj("/Levels/Level2"));
    EXPECT_FALSE(Obj("/Levels/Level1"));
    EXPECT_FLOAT_EQ(GameManager::PlayerHurtValueForEnemies, 1.0f);
    EXPECT_FLOAT_EQ(gm->playerHealth, 100);
    EXPECT_EQ(Heli(), Obj("/Levels/Level2")->GetComponent<HelicopterManager>());
    // A lookup by path does not find a hidden object, so these tests use Obj as the check for
    // "shown".
    EXPECT_FALSE(Obj("/Canvas/HUD")) << "the HUD hides during the intro";
}

TEST_F(GameManagerTest, LevelOneIsIndexZero) {
    Load(1);
    EXPECT_EQ(gm->currentLevel, 0);
    EXPECT_FLOAT_EQ(GameManager::PlayerHurtValueForEnemies, 4.0f);
    EXPECT_EQ(CardText(gm->levelNameText), "Mission Objective:");
}

TEST_F(GameManagerTest, ThemePerLevelGroup) {
    // The rows take the first and last index of each group of five, so a boundary that shifts by
    // one is caught: 4 is still Theme1 and 5 is already Theme2.
    const struct {
        int index;
        const char* theme;  // nullptr: none
    } cases[] = {{0, "Theme1"},  {4, "Theme1"}, {5, "Theme2"}, {9, "Theme2"}, {10, "Theme3"},
                 {14, "Theme3"}, {15, nullptr}, {17, nullptr}, {19, nullptr}};
    for (const auto& c : cases) {
        Engine e(Config());
        // Must be set before the load, because the themes are checked with no step in between.
        LevelSelection::selectedLevel = c.index + 1;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        // Looks for all three themes, so a wrong extra one fails too. The test of c.theme comes
        // first so that no string is built from a null pointer.
        for (const char* t : {"Theme1", "Theme2", "Theme3"})
            EXPECT_EQ(e.Find(t) != nullptr, c.theme && std::string(c.theme) == t)
                << "index " << c.index << " " << t;
    }
}

TEST_F(GameManagerTest, LevelTableTexts) {
    Load(8);  // index 7: a two-line objective whose first line has no colon
    EXPECT_EQ(CardText(gm->levelNameText), "Subway Mode:");
    // The objective's typewriter starts 2.5 s after the title's, so its message is read just after
    // that.
    engine.Advance(2.6);
    EXPECT_EQ(CardText(gm->levelIntroText),
              "Civilians Killing Area\nStop the civilians killing while shooting down all the "
              "Zombies.");
    EXPECT_FLOAT_EQ(GameManager::PlayerHurtValueForEnemies, 1.9f);
}

TEST_F(GameManagerTest, OneAreaLevelWinsOnItsOnlyTargetAndRunsTheVictorySteps) {
    Load(1);
    // Kills count towards a target only once an area has been reached, so the flight has to come
    // first.
    ASSERT_TRUE(FlyToNextArea());
    EXPECT_EQ(gm->currentArea, 1);
    Kill();
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 2);
    // The waits add up to 1.05, 3.05 and 6.05 s after the kill, each just past one step of the
    // sequence.
    engine.Advance(1.05);
    EXPECT_TRUE(Obj("/Helicopter/Interior")) << "victory camera at 1 s";
    EXPECT_EQ(Obj("/Helicopter/Player")->GetComponent<Animator>()->GetInteger("playerCount"), 26);
    EXPECT_FALSE(Obj("/Canvas/Victory"));
    engine.Advance(2.0);
    EXPECT_TRUE(Obj("/Canvas/Victory")) << "banner at 3 s";
    EXPECT_EQ(engine.activeSceneName(), "level");
    engine.Advance(3.0);
    EXPECT_EQ(engine.activeSceneName(), "0_LevelCompleted") << "result scene at 6 s";
}

TEST_F(GameManagerTest, KillOvershootingTheTargetMeetsItAndRestartsTheCount) {
    Load(2);  // targets 2 then 1
    ASSERT_TRUE(FlyToNextArea());
    // Four are already counted, so the next kill goes past the target of 2; a test for equality
    // would miss it. The surplus is dropped rather than carried over, or it would also meet area
    // 2's target of 1.
    GameManager::EnemyCount = 4;  // e.g. a blast that killed several at once
    Kill();
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_FALSE(Heli()->enabled());
    engine.Advance(1.05);
    EXPECT_TRUE(Heli()->enabled()) << "the helicopter resumes 1 s after the target";
}

TEST_F(GameManagerTest, NoTargetIsTestedBeforeTheFirstArrival) {
    Load(2);
    // Five exceeds both of this level's targets, so nothing but the missing arrival can keep the
    // count from being tested and reset.
    GameManager::EnemyCount = 5;
    gm->CheckTargets();
    EXPECT_EQ(GameManager::EnemyCount, 5);
    EXPECT_FALSE(GameManager::isLevelComplete);
}

TEST_F(GameManagerTest, UnlockLevelsRisesButNeverFalls) {
    // Winning level n stores the larger of the old value and n + 1. Stored 3 at level 3 gives 4,
    // while stored 4 at level 2 stays 4 because 3 is lower.
    const struct {
        int stored, level, expected;
    } cases[] = {{3, 3, 4}, {4, 2, 4}, {0, 2, 3}, {21, 20, 21}};
    for (const auto& c : cases) {
        Engine e(Config());
        SavedKeys::Set(SavedKeys::unlockLevels, c.stored);
        LevelSelection::selectedLevel = c.level;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        // Skips the flight: with area 1 reached, one target of 1 and a count of 1, CheckTargets
        // wins the level at once.
        GameManager* g = GameManager::_instance.get();
        g->currentArea = 1;
        if (!HelicopterManager::_instance)  // no root for this level in the cut-down scene
            HelicopterManager::_instance =
                e.Find("/Levels")->transform()->Find("Level1")->GetComponent<HelicopterManager>();
        HelicopterManager::_instance->allTargetsList = {1};
        GameManager::EnemyCount = 1;
        g->CheckTargets();
        EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), c.expected)
            << "stored " << c.stored << " level " << c.level;
    }
}

TEST_F(GameManagerTest, FirstTutorialLeavesUnlockLevelsAlone) {
    // A normal win of level 1 raises this to 2, so a value still at 1 shows that the tutorial flag
    // stopped the write. The flag goes up before the load because it also changes the card's
    // title.
    SavedKeys::Set(SavedKeys::unlockLevels, 1);
    GameManager::istutorial = true;
    Load(1);
    gm->currentArea = 1;
    HelicopterManager::_instance =
        Obj("/Levels")->transform()->Find("Level1")->GetComponent<HelicopterManager>();
    HelicopterManager::_instance->allTargetsList = {1};
    Kill();
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 1);
    EXPECT_EQ(CardText(gm->levelNameText), "Welcome Soldier:");
}

TEST_F(GameManagerTest, LastLevelReturnsToTheMenuThroughTheLoadingScreen) {
    Load(20);
    EXPECT_EQ(gm->currentLevel, 19);
    // Called directly to skip the timed victory steps.
    gm->CallLevelComplete();
    engine.Step();
    EXPECT_EQ(Loading::nextlevel, "0_MenuScene");
    EXPECT_EQ(engine.activeSceneName(), "0_Loading");
}

TEST_F(GameManagerTest, CountdownEmptiesAfterAbout222FramesAndTheFailedSceneFollows) {
    Load(2);
    gm->GameOver();
    EXPECT_EQ(Obj("/Helicopter/Player")->GetComponent<Animator>()->GetInteger("playerCount"), 27);
    // The view widens from its usual 40 degrees to 60 as the defeat starts.
    EXPECT_FLOAT_EQ(gm->myCamera->GetComponent<Camera>()->fieldOfView, 60);
    engine.Advance(4.0);
    ASSERT_TRUE(gm->prelvlfail);
    EXPECT_TRUE(Obj("/Canvas/PreFail"));
    EXPECT_FALSE(GameManager::sendAlert);
    int frames = 0;
    // Counts steps until the bar is empty; about 222 steps for a full bar is roughly 0.0045 a
    // step. The cap of 400 ends the test if the flag never rises.
    while (!GameManager::isLevelFailed && frames < 400) {
        engine.Step();
        ++frames;
    }
    EXPECT_GE(frames, 222);
    EXPECT_LE(frames, 224);
    EXPECT_EQ(engine.activeSceneName(), "level");
    // The two waits, 0.45 s and then 0.55 s in total, bracket the half second between the failed
    // flag and the scene change.
    engine.Advance(0.45);
    EXPECT_EQ(engine.activeSceneName(), "level");
    engine.Advance(0.1);
    EXPECT_EQ(engine.activeSceneName(), "0_LevelFailed");
}

TEST_F(GameManagerTest, GameOverIsIgnoredAfterVictoryOrFailure) {
    for (int which = 0; which < 2; ++which) {
        Engine e(Config());
        LevelSelection::selectedLevel = 2;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        GameManager* g = GameManager::_instance.get();
        (which == 0 ? GameManager::isLevelComplete : GameManager::isLevelFailed) = true;
        g->GameOver();
        // Longer than the 4 s after which a defeat that had started would begin its countdown.
        e.Advance(5);
        EXPECT_FALSE(g->prelvlfail);
        EXPECT_EQ(g->myCamera->GetComponent<Camera>()->fieldOfView, 40);
    }
}

// The revival returns the camera to where it was at the moment of death; hits that land while
// the defeat runs neither save the pose again nor restart any of the sequence.
TEST_F(GameManagerTest, HitsDuringTheDefeatKeepTheCameraPoseSavedAtTheFirst) {
    Load(2);
    Transform* cam = gm->myCamera->transform();
    cam->SetLocalPosition({0.5f, 0.25f, -1});
    cam->SetLocalEulerAngles({10, 20, 0});
    const Vector3 pose = cam->localPosition();
    const Quaternion turn = cam->localRotation();
    // One point of health and a hit of 1 bring the health to exactly 0, which starts the defeat.
    gm->playerHealth = 1;
    gm->Hud()->HurtPlayer(1);
    ASSERT_TRUE(Obj("/Canvas/CiviliansKilled"));
    engine.Advance(1.0);
    // Guards the test itself: unless the camera has moved by now, saving the pose again would give
    // the same values and go unnoticed.
    ASSERT_GT(Vector3::Distance(cam->localPosition(), pose), 0.5f) << "the camera swings away";
    gm->Hud()->HurtPlayer(1);
    engine.Advance(1.0);
    gm->GameOver();
    EXPECT_LT(Vector3::Distance(gm->cameraPrevpos, pose), 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(gm->cameraPrevRot, turn), 0, 1e-3f);
    engine.Advance(2.05);  // 4 s after the first hit
    EXPECT_TRUE(gm->prelvlfail);
    // Stops the countdown by hand at 4.05 s. A sequence restarted by the hit at 1 s or the call at
    // 2 s would set the flag again at about 5 or 6 s, and the next wait runs to 8.05 s.
    gm->prelvlFailProgressBar->SetFillAmount(1);
    gm->prelvlfail = false;
    engine.Advance(4.0);
    EXPECT_FALSE(gm->prelvlfail) << "no second countdown from a later hit";
}

TEST_F(GameManagerTest, IntroCardTypesTheTitleThenTheObjectiveAndRevealsContinue) {
    Load(5);
    EXPECT_FALSE(Obj("/Canvas/Intro/Continue"));
    auto* objectiveTyper = gm->levelIntroText->gameObject()->GetComponent<TextTyper>();
    engine.Advance(2.4);
    EXPECT_FALSE(objectiveTyper->enabled()) << "objective waits 2.5 s";
    engine.Advance(0.2);
    EXPECT_TRUE(objectiveTyper->enabled());
    engine.Advance(10);
    // Reads the widget rather than the typewriter's message, because the point is that the whole
    // objective has been typed.
    EXPECT_EQ(gm->levelIntroText->text, GameManager::LevelTable(4).objective);
    EXPECT_TRUE(Obj("/Canvas/Intro/Continue"));
}

TEST_F(GameManagerTest, ContinueShowsTheHudOneSecondLater) {
    Load(5);
    gm->ContinueGame();
    EXPECT_FALSE(Obj("/Canvas/Intro"));
    // 0.95 s and then 1.05 s bracket the one-second delay.
    engine.Advance(0.95);
    EXPECT_FALSE(Obj("/Canvas/HUD"));
    engine.Advance(0.1);
    EXPECT_TRUE(Obj("/Canvas/HUD"));
}

TEST_F(GameManagerTest, ContinueOnLevelsTwoThreeAndFourOpensTheirOwnCards) {
    const struct {
        int level;
        const char* opened;
    } cases[] = {{2, "Intro2"}, {3, "Intro2"}, {4, "Level4Popup"}};
    for (const auto& c : cases) {
        Engine e(Config());
        LevelSelection::selectedLevel = c.level;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        GameManager::_instance->ContinueGame();
        // Past the second after which level 5 shows its HUD, so a HUD still absent means the extra
        // card holds it back.
        e.Advance(1.5);
        EXPECT_TRUE(e.Find(c.opened)) << c.level;
        EXPECT_FALSE(e.Find("HUD")) << c.level;
    }
}

}  // namespace
}  // namespace vx
