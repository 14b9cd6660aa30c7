/*
 * Starts a Player beside the game's own animator and checks that it resets the pose parameter and
 * schedules one delayed gun check, which runs within 0.1 s and logs nothing.
 */
#include <gtest/gtest.h>

#include "game/ui/Player.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace vx::testing {
namespace {

TEST(PlayerTest, StartsInTheRifleIdlePoseAndSchedulesItsGunCheck) {
    Engine engine;  // the game's own player animator
    GameObject* g = engine.CreateObject("Player");
    auto* animator = g->AddComponent<Animator>();
    animator->SetController("animators/Player.json");
    // A nonzero start value, so the 0 read later must have been written by Player.
    animator->SetInteger("playerCount", 21);
    auto* player = g->AddComponent<Player>();
    engine.Step();
    EXPECT_EQ(animator->GetInteger("playerCount"), 0);
    EXPECT_TRUE(player->IsInvoking("checkCurrentGun"));
    engine.Advance(0.1);
    EXPECT_FALSE(player->IsInvoking("checkCurrentGun"));
    EXPECT_EQ(engine.log().Lines().size(), 0u) << "the check is a known operation";
}

}  // namespace
}  // namespace vx::testing
