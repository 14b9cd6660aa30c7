/*
 * Checks that the static instance refers to the component as soon as it is added, without a step,
 * and reads null once its object has been destroyed and the engine has stepped.
 */
#include <gtest/gtest.h>

#include "game/ui/LevelManager.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class LevelManagerTest : public UiFixture {};

TEST_F(LevelManagerTest, RegistersItselfWhenCreatedAndIsGoneWithItsObject) {
    GameObject* g = Make("LevelManager");
    auto* m = g->AddComponent<LevelManager>();
    m->helicopter = Make("Helicopter");
    EXPECT_EQ(LevelManager::instance.get(), m);
    EXPECT_EQ(LevelManager::instance->helicopter->name, "Helicopter");
    engine.Destroy(g);
    engine.Step();
    EXPECT_EQ(LevelManager::instance.get(), nullptr);
}

}  // namespace
}  // namespace vx::testing
