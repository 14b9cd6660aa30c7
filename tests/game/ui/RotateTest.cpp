/*
 * Checks that Rotate turns an object about its own up axis at Speed degrees a second of game time,
 * without moving it, and stops when the time scale is 0.
 */
#include <gtest/gtest.h>

#include "game/ui/Rotate.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class RotateTest : public UiFixture {};

TEST_F(RotateTest, TurnsAboutItsOwnUpAxisAtSpeedDegreesASecond) {
    GameObject* g = Make("Radar");
    g->transform()->SetLocalPosition({2, 1, 0});
    g->transform()->SetLocalRotation(Quaternion::Euler({0, 0, 90}));  // its up axis points -x
    g->AddComponent<Rotate>()->Speed = 45;
    StepSeconds(2);
    EXPECT_TRUE(SameTurn(g->transform()->rotation(),
                         Quaternion::Euler({0, 0, 90}) * Quaternion::AngleAxis(90, Vector3::up())));
    EXPECT_EQ(g->transform()->position(), (Vector3{2, 1, 0})) << "turns in place";
}

TEST_F(RotateTest, StandsStillWhileTheGameIsPaused) {
    GameObject* g = Make("Radar");
    g->AddComponent<Rotate>();  // 1 degree a second
    engine.SetTimeScale(0);
    StepSeconds(3);
    // If unscaled time were used, 3 s would show as a 3 degree turn.
    EXPECT_TRUE(SameTurn(g->transform()->rotation(), Quaternion::identity()));
}

}  // namespace
}  // namespace vx::testing
