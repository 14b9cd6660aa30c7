/*
 * Checks the entrance a Trackstweener plays when its screen object becomes active: listed elements
 * jump to a start state, then slide or grow into place in turn, while the images in Test ignore
 * touches for a while. The tests fill the lists while the screen is inactive, activate it and
 * compare states on exact frames of the 1/60 s step. The last one closes and reopens the screen
 * midway to check that nothing of the first opening carries over.
 */
#include <gtest/gtest.h>

#include "game/ui/Trackstweener.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "tests/game/ui/UiFixture.h"

namespace vx::testing {
namespace {

// One list of the screen: where its elements start and when the k-th ends.
struct SlideCase {
    const char* name;
    std::vector<Ref<GameObject>> Trackstweener::*list;
    Vector3 offset;  // from the placed position, per unit of val
    float firstDelay, step, duration;
};

void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}

// Element k ends at firstDelay + step * k + duration. In "FromRight" that is 0.9, 1.1 and 1.3 s,
// or frames 54, 66 and 78.
const SlideCase kSlides[] = {
    {"FromAbove", &Trackstweener::movefrom_obj, {0, 1, 0}, 0.0f, 0.1f, 0.8f},
    {"FromLeft", &Trackstweener::fromLeft_obj, {-1, 0, 0}, 0.1f, 0.1f, 0.8f},
    {"FromBelow", &Trackstweener::fromDown_obj, {0, -1, 0}, 0.1f, 0.1f, 0.8f},
    {"FromRight", &Trackstweener::fromRight_obj, {1, 0, 0}, 0.1f, 0.2f, 0.8f},
};

class TrackstweenerSlideTest : public UiFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TrackstweenerSlideTest, ElementsStartValAwayAndArriveInTurn) {
    const SlideCase& c = GetParam();
    GameObject* screen = Make("Screen");
    // Kept inactive until the list is filled and the elements are placed, because activation moves
    // them at once.
    screen->SetActive(false);
    auto* tw = screen->AddComponent<Trackstweener>();
    tw->val = 700;
    const Vector3 homes[] = {{10, 20, 0}, {-30, 5, 0}, {0, -40, 0}};
    for (int k = 0; k < 3; ++k) {
        GameObject* e = Make("E" + std::to_string(k), screen);
        e->transform()->SetLocalPosition(homes[k]);
        (tw->*c.list).push_back(e);
    }
    screen->SetActive(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ((tw->*c.list)[k]->transform()->localPosition(), homes[k] + c.offset * 700)
            << "element " << k << " waits off screen";
    for (int k = 0; k < 3; ++k) {
        const int end = Frames(c.firstDelay + c.step * static_cast<float>(k) + c.duration);
        // Stops one frame short of the end, so the tween must still be running here and be gone
        // after one more step. The ends have to rise with k, or the step count would turn
        // negative.
        engine.Step(end - 1 - static_cast<int>(engine.frameCount()));
        GameObject* e = (tw->*c.list)[k].get();
        EXPECT_NE(Tweener::FindRunning(e), nullptr) << "element " << k;
        engine.Step();
        EXPECT_EQ(e->transform()->localPosition(), homes[k]) << "element " << k;
        EXPECT_EQ(Tweener::FindRunning(e), nullptr) << "element " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, TrackstweenerSlideTest, ::testing::ValuesIn(kSlides),
                         [](const ::testing::TestParamInfo<SlideCase>& info) {
                             return std::string(info.param.name);
                         });

class TrackstweenerTest : public UiFixture {};

TEST_F(TrackstweenerTest, ScaledElementsPopInFromNothingAtTheirDelays) {
    GameObject* screen = Make("Screen");
    screen->SetActive(false);
    auto* tw = screen->AddComponent<Trackstweener>();
    for (int k = 0; k < 3; ++k) tw->scalefrom_obj.push_back(Make("S" + std::to_string(k), screen));
    screen->SetActive(true);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tw->scalefrom_obj[k]->transform()->localScale(), Vector3::zero());
    // Delays 0.1, 0.3 and 0.5 s, half a second each.
    const float ends[] = {0.6f, 0.8f, 1.0f};
    // The ends fall on frames 36, 48 and 60.
    for (int k = 0; k < 3; ++k) {
        engine.Step(Frames(ends[k]) - 1 - static_cast<int>(engine.frameCount()));
        EXPECT_NE(Tweener::FindRunning(tw->scalefrom_obj[k].get()), nullptr) << "element " << k;
        engine.Step();
        EXPECT_EQ(tw->scalefrom_obj[k]->transform()->localScale(), Vector3::one());
    }
}

TEST_F(TrackstweenerTest, ButtonsTakeNoTouchesForTheFirstSixTenths) {
    GameObject* screen = Make("Screen");
    screen->SetActive(false);
    auto* tw = screen->AddComponent<Trackstweener>();
    auto* image = Make("Btn", screen)->AddComponent<Image>();
    tw->Test = {image, Ref<Image>()};
    screen->SetActive(true);
    EXPECT_FALSE(image->raycastTarget);
    // After 35 frames the image is still blocked, and the 36th frees it. The empty second entry of
    // Test must not get in the way.
    engine.Step(Frames(0.6) - 1);
    EXPECT_FALSE(image->raycastTarget);
    engine.Step();
    EXPECT_TRUE(image->raycastTarget);
}

TEST_F(TrackstweenerTest, ReopeningMidEntranceSlidesFromTheSamePlacesToTheSamePlaces) {
    GameObject* screen = Make("Screen");
    screen->SetActive(false);
    auto* tw = screen->AddComponent<Trackstweener>();
    auto* image = Make("Btn", screen)->AddComponent<Image>();
    tw->Test = {image};
    GameObject* e = Make("E", screen);
    e->transform()->SetLocalPosition({5, 5, 0});
    tw->movefrom_obj = {e, Ref<GameObject>()};  // a missing element is skipped
    screen->SetActive(true);
    StepSeconds(0.3);
    screen->SetActive(false);
    StepSeconds(0.1);
    screen->SetActive(true);
    // val keeps its default here: 705 is the placed y of 5 plus 700. Taking the half-finished
    // position as the new home would give another number.
    EXPECT_EQ(e->transform()->localPosition(), (Vector3{5, 705, 0}));
    // The first opening's 36 frames would run out 12 frames after the reopening (36 - 18 - 6), so
    // a surviving call would show up within these 35 frames.
    engine.Step(Frames(0.6) - 1);
    EXPECT_FALSE(image->raycastTarget) << "the first opening's call was dropped";
    StepSeconds(0.3);
    EXPECT_EQ(e->transform()->localPosition(), (Vector3{5, 5, 0}));
    EXPECT_EQ(Tweener::Tweens(e).size(), 0u);
}

}  // namespace
}  // namespace vx::testing
