/*
 * Opens and closes a page whose elements grow in one after another and shrink away together,
 * checking scales at exact frames. Activating the page starts the entrance; ClosePage runs the
 * exit, which ends by hiding the page and putting the scales back to 1. The tests also cover a
 * close that interrupts the entrance, a tween type without animation, null and empty element
 * lists, and curve names read from scene files.
 */
#include <gtest/gtest.h>

#include "game/ui/PageOpenTween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweener.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

class PageOpenTweenTest : public UiFixture {
  protected:
    // A hidden page of three elements.
    PageOpenTween* Page() {
        GameObject* page = Make("Page");
        // Hidden before the component is added, so the entrance waits until a test activates the
        // page, by which time the list is filled.
        page->SetActive(false);
        auto* p = page->AddComponent<PageOpenTween>();
        for (int i = 0; i < 3; ++i) p->allUI.push_back(Make("Element" + std::to_string(i), page));
        return p;
    }
    static float ScaleOf(const PageOpenTween* p, size_t i) {
        return p->allUI[i]->transform()->localScale().x;
    }
};

TEST_F(PageOpenTweenTest, ElementsPopInOneAfterAnotherAndEndAtFullSize) {
    PageOpenTween* p = Page();
    p->gameObject()->SetActive(true);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(p, i), 0) << "element " << i << " waits at 0";

    // Element i starts at i x 0.35 s and is at full size 0.35 s later: 0.35, 0.70 and 1.05 s.
    const int ends[] = {Frames(0.35), Frames(0.70), Frames(1.05)};
    for (size_t i = 0; i < 3; ++i) {
        // The ends are absolute frame numbers, so frames already run are subtracted. At 60 steps a
        // second they are 21, 42 and 63: the first round runs 21 - 1 - 0 = 20 steps, the next 42 -
        // 1 - 21 = 20, each stopping one frame short.
        engine.Step(ends[i] - 1 - static_cast<int>(engine.frameCount()));
        // Tested as unequal to 1, not below it, because the curve overshoots and comes back to 1
        // from above.
        EXPECT_NE(ScaleOf(p, i), 1) << "element " << i << " still growing";
        EXPECT_NE(Tweener::FindRunning(p->allUI[i].get()), nullptr);
        // The next element starts at the moment this one ends, so one frame earlier it must still
        // be at 0.
        for (size_t later = i + 1; later < 3; ++later)
            EXPECT_EQ(ScaleOf(p, later), 0) << "element " << later << " has not started";
        engine.Step();
        EXPECT_EQ(p->allUI[i]->transform()->localScale(), Vector3::one()) << "element " << i;
        EXPECT_EQ(Tweener::FindRunning(p->allUI[i].get()), nullptr);
    }
}

TEST_F(PageOpenTweenTest, TheEntranceUsesTheInCurveAndOvershoots) {
    PageOpenTween* p = Page();
    p->gameObject()->SetActive(true);
    // Frame 17 of 21, about 0.81 of the way, where the curve lies above 1.
    engine.Step(Frames(0.35) - 4);
    // easeOutBack runs past 1 before it settles.
    EXPECT_GT(ScaleOf(p, 0), 1.0f);
}

TEST_F(PageOpenTweenTest, ClosingShrinksEveryElementAndHidesThePageInAThirdOfASecond) {
    PageOpenTween* p = Page();
    p->gameObject()->SetActive(true);
    // Past 1.05 s, when the last element has finished, so the close starts from full size.
    StepSeconds(1.2);
    p->ClosePage();
    engine.Step(Frames(0.05));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(p, i), 1) << "0.05 s before shrinking";
    // Shrinking takes 0.25 s, or 15 frames, and this stops after 14 of them, hence the 14 / 15
    // below. Scale runs from 1 down to 0, so the eased fraction is taken from 1.
    engine.Step(Frames(0.25) - 1);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_NEAR(ScaleOf(p, 0), 1 - EaseFraction(EaseType::easeInBack, 14 / 15.0f), 1e-4f)
        << "along the out curve";
    engine.Step();
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "closed at 0.30 s";
    // The scales are restored once the page is hidden, so it would show at full size if nothing
    // animated it.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(p, i), 1) << "element " << i << " reset";
}

TEST_F(PageOpenTweenTest, ReopeningAfterACloseCutShortStartsAFreshEntrance) {
    PageOpenTween* p = Page();
    p->gameObject()->SetActive(true);
    StepSeconds(0.5);  // element 2 has not started, element 1 is growing
    p->ClosePage();
    StepSeconds(0.3);
    ASSERT_FALSE(p->gameObject()->activeSelf());
    p->gameObject()->SetActive(true);
    // Read without a step in between: activation itself must put the elements back to 0.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(p, i), 0) << "element " << i;
    StepSeconds(1.05);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ScaleOf(p, i), 1) << "element " << i;
        // A tween left from the interrupted entrance or the close would still be listed here, or
        // would disturb the final scale.
        EXPECT_EQ(Tweener::Tweens(p->allUI[i].get()).size(), 0u) << "element " << i;
    }
    EXPECT_TRUE(p->gameObject()->activeSelf()) << "no close left over";
}

TEST_F(PageOpenTweenTest, OtherTweenTypesShowTheElementsAtOnceAndMissingOnesAreSkipped) {
    PageOpenTween* p = Page();
    p->tweenType = 1;
    // Starts at half size, so a scale of 1 afterwards proves that the page sets it.
    p->allUI[1]->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The empty reference takes index 1 and pushes the half-size element to 2, which is why the
    // loop below checks 0, 2 and 3.
    p->allUI.insert(p->allUI.begin() + 1, Ref<GameObject>());
    p->gameObject()->SetActive(true);
    for (size_t i : {0u, 2u, 3u}) EXPECT_EQ(ScaleOf(p, i), 1) << "element " << i;
    EXPECT_EQ(engine.system<TweenSystem>()->count(), 0u);
    p->ClosePage();
    StepSeconds(0.3);
    EXPECT_FALSE(p->gameObject()->activeSelf());
}

TEST_F(PageOpenTweenTest, ScenesNameTheCurves) {
    ASSERT_TRUE(engine.LoadSceneFile("scenes/page.json", "page")) << Dump();
    PageOpenTween* p = nullptr;
    for (GameObject* g : engine.LiveObjects())
        if (g->name == "Page") p = g->GetComponent<PageOpenTween>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->easeTypeIn, EaseType::easeOutElastic);
    EXPECT_EQ(p->easeTypeOut, EaseType::linear);
    EXPECT_TRUE(p->isLocal);
    p->gameObject()->SetActive(true);
    // 21 / 2 gives 10 whole steps, a fraction of about 0.476 instead of 0.5, so the comparison
    // allows 0.02.
    engine.Step(Frames(0.35) / 2);
    EXPECT_NEAR(ScaleOf(p, 0), EaseFraction(EaseType::easeOutElastic, 0.5f), 0.02f);

    // An unknown curve name must fail the load, and the last log line must give both its place in
    // the file and the valid names.
    EXPECT_FALSE(engine.LoadSceneFile("scenes/badpage.json", "bad"));
    const std::string last = engine.log().Lines().back();
    EXPECT_NE(last.find("/objects/0/components/0/easeTypeIn"), std::string::npos) << last;
    EXPECT_NE(last.find("easeOutBack"), std::string::npos) << "lists the names: " << last;
}

TEST_F(PageOpenTweenTest, APageWithoutElementsClosesAtOnce) {
    GameObject* page = Make("Empty");
    auto* p = page->AddComponent<PageOpenTween>();
    // No step follows, so with nothing to shrink the page must be hidden within the call itself.
    p->ClosePage();
    EXPECT_FALSE(page->activeSelf());
}

}  // namespace
}  // namespace vx::testing
