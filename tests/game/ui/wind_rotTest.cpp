/*
 * Checks that wind_rot turns by a fixed angle per frame: 200 frames make 10 degrees, 0.05 each,
 * although the time scale is halved.
 */
#include <gtest/gtest.h>

#include "game/ui/wind_rot.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class wind_rotTest : public UiFixture {};

TEST_F(wind_rotTest, TurnsAFixedStepEachFrameWhateverTheTime) {
    GameObject* g = Make("Turbine");
    g->AddComponent<wind_rot>();
    engine.SetTimeScale(0.5f);
    engine.Step(200);
    EXPECT_TRUE(SameTurn(g->transform()->rotation(), Quaternion::Euler({0, 10, 0}), 0.01f));
}

}  // namespace
}  // namespace vx::testing
