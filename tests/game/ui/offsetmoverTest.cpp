/*
 * Checks that offsetmover scrolls the texture by scrollSpeed times game time, 0.2 * 2 s = 0.4, and
 * stops while the time scale is 0. The Renderer's own material must move while the shared one,
 * which another object also uses, keeps its offset.
 */
#include <gtest/gtest.h>

#include "game/ui/offsetmover.h"
#include "platform/render/Renderer.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class offsetmoverTest : public UiFixture {};

TEST_F(offsetmoverTest, ScrollsItsOwnMaterialCopyWithGameTime) {
    auto shared = std::make_shared<Material>("Water");
    GameObject* sea = Make("Sea");
    auto* r = sea->AddComponent<Renderer>();
    r->SetSharedMaterial(shared);
    GameObject* other = Make("Lake");
    other->AddComponent<Renderer>()->SetSharedMaterial(shared);
    sea->AddComponent<offsetmover>()->scrollSpeed = 0.2f;
    StepSeconds(2);
    EXPECT_EQ(r->material()->mainTextureOffset, (Vector2{0, 0.4f}));
    EXPECT_EQ(shared->mainTextureOffset, (Vector2{0, 0})) << "the shared material is untouched";
    engine.SetTimeScale(0);
    StepSeconds(1);
    EXPECT_EQ(r->material()->mainTextureOffset, (Vector2{0, 0.4f})) << "paused";
}

}  // namespace
}  // namespace vx::testing
