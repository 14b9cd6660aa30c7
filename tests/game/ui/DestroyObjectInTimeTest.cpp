/*
 * Gives an object with a child a 1.5 s lifetime and checks that it is still there after that many
 * frames and gone, child included, one step later.
 */
#include <gtest/gtest.h>

#include "game/ui/DestroyObjectInTime.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class DestroyObjectInTimeTest : public UiFixture {};

TEST_F(DestroyObjectInTimeTest, RemovesItsObjectThatLongAfterTheSceneStarts) {
    GameObject* g = Make("Smoke");
    Make("Puff", g);
    g->AddComponent<DestroyObjectInTime>()->time = 1.5f;
    // Asked through a Ref because the raw pointer may not be used once the object is gone.
    const Ref<GameObject> smoke = g;
    engine.Step(Frames(1.5));
    EXPECT_TRUE(smoke.alive());
    engine.Step();
    EXPECT_FALSE(smoke.alive());
    EXPECT_EQ(engine.Find("Puff"), nullptr) << "with its children";
}

}  // namespace
}  // namespace vx::testing
