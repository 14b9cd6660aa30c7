/*
 * Loads one scene over another and checks that a tree holding the component survives while an
 * ordinary object goes with its scene.
 */
#include <gtest/gtest.h>

#include "game/ui/DontDestroy.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class DontDestroyTest : public UiFixture {};

TEST_F(DontDestroyTest, TheObjectAndItsTreeOutliveSceneLoads) {
    ASSERT_TRUE(engine.LoadSceneNow("0_Loading"));
    GameObject* root = Make("Services");
    // The component sits on the child, so the root survives only if the whole tree is kept.
    Make("Child", root)->AddComponent<DontDestroy>();
    const Ref<GameObject> kept = root;
    const Ref<GameObject> other = Make("SceneObject");
    ASSERT_TRUE(engine.LoadSceneNow("Level3")) << Dump();
    engine.Step();
    EXPECT_TRUE(kept.alive());
    EXPECT_NE(engine.Find("Services/Child"), nullptr);
    EXPECT_FALSE(other.alive());
}

}  // namespace
}  // namespace vx::testing
