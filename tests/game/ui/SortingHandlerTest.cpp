/*
 * Checks that SortingHandler hands its sortingOrder to the Renderer on the same object during the
 * first step, not when the component is added, and that an object without a Renderer is passed
 * over.
 */
#include <gtest/gtest.h>

#include "game/ui/SortingHandler.h"
#include "platform/render/Renderer.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class SortingHandlerTest : public UiFixture {};

TEST_F(SortingHandlerTest, SetsTheTextRenderersDrawingOrderWhenTheSceneStarts) {
    GameObject* g = Make("TimerText");
    auto* r = g->AddComponent<Renderer>();
    g->AddComponent<SortingHandler>()->sortingOrder = 12;
    EXPECT_EQ(r->sortingOrder, 0);
    engine.Step();
    EXPECT_EQ(r->sortingOrder, 12);

    Make("NoRenderer")->AddComponent<SortingHandler>()->sortingOrder = 3;
    engine.Step();  // nothing to sort: nothing happens
    EXPECT_EQ(r->sortingOrder, 12);
}

}  // namespace
}  // namespace vx::testing
