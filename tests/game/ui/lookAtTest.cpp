/*
 * Checks that an object with lookAt turns its forward axis to the player on each step, and keeps
 * its rotation when no player is set.
 */
#include <gtest/gtest.h>

#include "game/ui/lookAt.h"
#include "tests/game/enemies/EnemyFixture.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class lookAtTest : public UiFixture {};

TEST_F(lookAtTest, KeepsFacingThePlayerAsItMoves) {
    GameObject* player = Make("Player");
    GameObject* sign = Make("Sign");
    sign->AddComponent<lookAt>()->player = player->transform();
    for (const Vector3& at : {Vector3{0, 0, 5}, Vector3{5, 0, 0}, Vector3{-3, 4, -3}}) {
        player->transform()->SetLocalPosition(at);
        engine.Step();
        // The sign stands at the origin, so the direction to the player is the player's position
        // scaled to length 1.
        EXPECT_TRUE(Close(sign->transform()->forward(), at.normalized(), 1e-4f)) << at;
    }
}

TEST_F(lookAtTest, WithoutAPlayerItStaysAsItIs) {
    GameObject* sign = Make("Sign");
    sign->AddComponent<lookAt>();
    engine.Step();
    EXPECT_TRUE(SameTurn(sign->transform()->rotation(), Quaternion::identity()));
}

}  // namespace
}  // namespace vx::testing
