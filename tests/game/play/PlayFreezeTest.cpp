/*
 * Tests PlayFreeze on its own: Freeze stops time and aiming, and Thaw gives back the values that
 * the first Freeze found.
 */
#include "game/play/PlayFreeze.h"
#include "game/weapons/RotationController.h"
#include "tests/game/play/LevelFixture.h"

namespace vx {
namespace {

class PlayFreezeTest : public testing::LevelFixture {
  protected:
    bool Aiming() const { return gm->AimingInput()->enabled(); }
};

TEST_F(PlayFreezeTest, FreezeStopsBothAndThawGivesBackWhatTheFirstFreezeFound) {
    Load(2);
    gm->AimingInput()->SetEnabled(true);
    engine.SetTimeScale(0.5f);
    PlayFreeze freeze;
    freeze.Freeze(engine);
    EXPECT_TRUE(freeze.frozen());
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_FALSE(Aiming());
    // This second call sees time scale 0 and aiming off; storing them would make Thaw restore a
    // stopped game instead of 0.5 and on.
    freeze.Freeze(engine);
    freeze.Thaw(engine);
    EXPECT_FALSE(freeze.frozen());
    EXPECT_FLOAT_EQ(engine.timeScale(), 0.5f);
    EXPECT_TRUE(Aiming());
}

TEST_F(PlayFreezeTest, ThawWithoutFreezeChangesNothing) {
    Load(2);
    gm->AimingInput()->SetEnabled(false);
    // Stopped time and disabled aiming would expose a Thaw that simply writes 1 and on.
    engine.SetTimeScale(0);
    PlayFreeze freeze;
    freeze.Thaw(engine);
    EXPECT_EQ(engine.timeScale(), 0);
    EXPECT_FALSE(Aiming());
}

TEST_F(PlayFreezeTest, WithoutALevelControllerOnlyTimeIsHeld) {
    // This scene has no level controller, so Freeze has no aiming input to reach and must cope
    // without it.
    ASSERT_TRUE(engine.LoadSceneNow("0_LevelFailed"));
    engine.Step();
    PlayFreeze freeze;
    freeze.Freeze(engine);
    EXPECT_EQ(engine.timeScale(), 0);
    freeze.Thaw(engine);
    EXPECT_EQ(engine.timeScale(), 1);
}

}  // namespace
}  // namespace vx
