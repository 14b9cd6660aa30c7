/*
 * Checks the pause page inside a running level: it stops time, switches aiming off and hides the
 * HUD, and closing it restores what it found. The level is loaded and its intro played first, so
 * each test begins with the player in control. Some tests click the real buttons, which covers
 * their wiring too, and others call the Pause methods directly.
 */
#include "game/menus/Loading.h"
#include "game/play/HUD.h"
#include "game/play/Pause.h"
#include "game/weapons/RotationController.h"
#include "platform/ui/Image.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

class PauseTest : public testing::InGameFixture {
  protected:
    // The intro has to be played through, because aiming is off until it ends and the tests need a
    // change from on to off.
    void SetUp() override {
        Load(2);
        PlayIntro();
        pause = engine.FindObjectOfType<Pause>();
        ASSERT_NE(pause, nullptr);
    }
    bool Aiming() const { return gm->AimingInput()->enabled(); }
    bool PageShown() const { return pause->pausePage->activeInHierarchy(); }
    GameObject* PauseButton() const { return engine.Find("/Canvas/HUD/PauseButton"); }

    Pause* pause = nullptr;
};

TEST_F(PauseTest, ThePageStartsHidden) {
    EXPECT_FALSE(PageShown());
}

TEST_F(PauseTest, PausingStopsTimeAndAimingAndHidesTheHud) {
    ASSERT_TRUE(Aiming());
    ASSERT_TRUE(engine.system<UISystem>()->Click(PauseButton()));
    EXPECT_TRUE(PageShown());
    EXPECT_FALSE(gm->_hud->activeSelf());
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(engine.timeScale(), 0);
    const double gameTime = engine.time();
    engine.Step(30);
    EXPECT_EQ(engine.time(), gameTime) << "game time stands still";

    ASSERT_TRUE(engine.system<UISystem>()->Click(engine.Find("/Canvas/PausePage/Resume")));
    EXPECT_FALSE(PageShown());
    EXPECT_TRUE(gm->_hud->activeSelf());
    EXPECT_TRUE(Aiming());
    EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(PauseTest, ClosingGivesBackTheTimeScaleAndAimingItFound) {
    const struct {
        float timeScale;
        bool aiming;
    } rows[] = {{1, true}, {0.5f, true}, {1, false}, {0.2f, false}};
    // The second PauseGame finds time scale 0 and aiming off. If it stored those values,
    // ClosePause would leave the level stopped, so a row such as 0.5 with aiming on would fail.
    for (const auto& r : rows) {
        engine.SetTimeScale(r.timeScale);
        gm->AimingInput()->SetEnabled(r.aiming);
        pause->PauseGame();
        pause->PauseGame();  // pressed twice: still what it found the first time
        EXPECT_EQ(engine.timeScale(), 0);
        pause->ClosePause();
        EXPECT_FLOAT_EQ(engine.timeScale(), r.timeScale);
        EXPECT_EQ(Aiming(), r.aiming) << "time scale " << r.timeScale;
    }
}

TEST_F(PauseTest, ClosingClearsTheBloodOverlay) {
    Image* blood = gm->Hud()->bloodSplatter.get();
    blood->color.a = 0.8f;
    pause->PauseGame();
    pause->ClosePause();
    // The overlay is read after a few frames, so it must also stay clear while the level runs on.
    engine.Step(3);
    EXPECT_FLOAT_EQ(blood->color.a, 0);
}

TEST_F(PauseTest, TheWaysOutOfALevelRunTimeAgain) {
    const struct {
        void (Pause::*press)();
        const char* target;
    } rows[] = {{&Pause::LoadHome, "0_MenuScene"}, {&Pause::LoadLoadedLevel, "0_InGame"}};
    for (const auto& r : rows) {
        // Each way out leaves the level, so every row gets its own engine and scene instead of the
        // fixture's.
        Engine e;
        LevelSelection::selectedLevel = 2;
        ASSERT_TRUE(e.LoadSceneNow("0_InGame"));
        e.Step();
        Pause* p = e.FindObjectOfType<Pause>();
        p->PauseGame();
        (p->*r.press)();
        EXPECT_EQ(e.timeScale(), 1);
        // The target is known right after the press, but the loading scene becomes active only
        // with the next step.
        EXPECT_EQ(Loading::nextlevel, r.target);
        e.Step();
        EXPECT_EQ(e.activeSceneName(), "0_Loading");
    }
}

}  // namespace
}  // namespace vx
