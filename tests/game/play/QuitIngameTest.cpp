/*
 * Checks the quit page that the back key opens and closes over a level. Opening it stops time and
 * aiming, and closing it gives back what it found, which during the intro means aiming stays off.
 * Unlike a fixture that always plays the intro, LoadLevel stops at the freshly loaded level, so
 * each test chooses whether the intro is still up.
 */
#include "game/menus/Loading.h"
#include "game/play/QuitIngame.h"
#include "game/weapons/RotationController.h"
#include "platform/input/InputSystem.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

class QuitIngameTest : public testing::InGameFixture {
  protected:
    void LoadLevel() {
        Load(2);
        quit = engine.FindObjectOfType<QuitIngame>();
        ASSERT_NE(quit, nullptr);
    }
    // The phone's back key, down for a frame and up the next.
    void Back() {
        // Each key state gets a frame of its own, so the level sees a press and then a release,
        // and a second Back counts as a new press.
        auto* input = engine.system<InputSystem>();
        input->Key(KeyCode::Escape, true);
        engine.Step();
        input->Key(KeyCode::Escape, false);
        engine.Step();
    }
    bool Aiming() const { return gm->AimingInput()->enabled(); }
    bool PageShown() const { return quit->quitPage->activeInHierarchy(); }

    QuitIngame* quit = nullptr;
};

TEST_F(QuitIngameTest, BackOpensThePageAndBackAgainClosesItWithTimeRunning) {
    LoadLevel();
    PlayIntro();
    engine.Advance(0.2);
    ASSERT_TRUE(Aiming());
    Back();
    EXPECT_TRUE(PageShown());
    EXPECT_TRUE(quit->quitIsShowing);
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_FALSE(Aiming());
    Back();
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(quit->quitIsShowing);
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(Aiming());
}

TEST_F(QuitIngameTest, TheStartUpHideLeavesAimingOffUnderTheIntroCard) {
    LoadLevel();
    ASSERT_FALSE(Aiming()) << "the intro holds aiming off";
    // Long enough for the start-up hide to have run; it must not switch on the aiming that the
    // intro holds off.
    engine.Advance(0.3);
    EXPECT_FALSE(PageShown());
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(QuitIngameTest, ThePageOpenedDuringTheIntroLeavesAimingOffWhenItCloses) {
    LoadLevel();
    engine.Advance(0.3);
    Back();
    Back();
    EXPECT_FALSE(Aiming());
    EXPECT_EQ(engine.timeScale(), 1);
}

TEST_F(QuitIngameTest, ClosingGivesBackTheTimeScaleItFound) {
    LoadLevel();
    PlayIntro();
    // A scale other than 1 tells restoring the old value apart from resetting to normal speed.
    engine.SetTimeScale(0.25f);
    quit->ShowPage();
    quit->HidePage();
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.25f);
    EXPECT_TRUE(Aiming());
}

TEST_F(QuitIngameTest, QuittingLeavesForTheMenuWithTimeRunning) {
    LoadLevel();
    // Quitting starts from stopped time, so the click itself has to set the scale back to 1 before
    // the next scene loads.
    Back();
    ASSERT_EQ(engine.timeScale(), 0);
    ASSERT_TRUE(engine.system<UISystem>()->Click(engine.Find("/Canvas/QuitPage/Yes")));
    EXPECT_EQ(engine.timeScale(), 1);
    EXPECT_EQ(Loading::nextlevel, "Menu");
    engine.Step();
    EXPECT_EQ(engine.activeSceneName(), "0_Loading");
}

}  // namespace
}  // namespace vx
