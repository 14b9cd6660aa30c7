#include "game/menus/SavedKeys.h"
#include "game/play/StarReveal.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Core.h"
#include "tests/CaseName.h"

namespace vx {
namespace {

// A screen with three stars and three bursts built in code, revealing `earned` of them.
class StarRevealTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        screen = engine.CreateObject("Screen");
        // A position away from the origin, so that a sound played at the screen can be told from
        // one played at the default point.
        screen->transform()->SetLocalPosition({1, 2, 3});
        // Any component can run the sequence; the screens run it on themselves.
        host = screen->AddComponent<AudioListener>();
        for (int k = 1; k <= 3; ++k) {
            GameObject* s = engine.CreateObject("Star" + std::to_string(k), screen);
            // A size other than 1 shows that the drop scales from the star's own size and returns
            // to it.
            s->transform()->SetLocalScale({2, 2, 1});
            stars.push_back(s);
            particles.push_back(engine.CreateObject("Burst" + std::to_string(k), screen));
            particles.back()->SetActive(false);
        }
        StarReveal::HideAll(stars);
        sound = std::make_shared<AudioClip>("starSound", 0.6f);
    }
    void Start(int earned) {
        host->StartCoroutine(
            StarReveal::Play({stars, particles, sound, screen->transform()->position()}, earned),
            "StarSequence");
    }
    int SoundsAtTheScreen() const {
        int n = 0;
        // The comparison yields 0 or 1, so adding it counts the matching events.
        for (const AudioEvent& e : engine.system<AudioSystem>()->events())
            n += e.kind == "atPoint" && e.clip == "starSound" && e.position == Vector3(1, 2, 3);
        return n;
    }
    int Shown(const std::vector<Ref<GameObject>>& list) const {
        int n = 0;
        for (const auto& g : list) n += g->activeSelf();
        return n;
    }

    Engine engine;
    GameObject* screen = nullptr;
    Component* host = nullptr;
    std::vector<Ref<GameObject>> stars, particles;
    std::shared_ptr<AudioClip> sound;
};

TEST_P(StarRevealTest, ShowsTheEarnedStarsOnTheirBeat) {
    const int earned = GetParam();
    Start(earned);
    // Just short of the first drop at 1 s, so no star may be showing yet.
    engine.Advance(0.98);
    EXPECT_EQ(Shown(stars), 0);
    // Star k drops at 1 + 0.6 (k - 1) s and its burst follows 0.2 s later.
    for (int k = 1; k <= 3; ++k) {
        const double drop = 1 + 0.6 * (k - 1);
        // Advances to a moment on the engine's clock rather than by a fixed amount, so rounding to
        // whole frames does not add up over the loop.
        engine.Advance(drop + 0.05 - engine.time());
        EXPECT_EQ(Shown(stars), std::min(k, earned)) << "at " << drop << " s";
        // Star k has dropped 0.05 s ago but its burst is still to come, hence k - 1. With 2 earned
        // and k = 2, two stars and one burst show here, and two bursts at the next check.
        EXPECT_EQ(Shown(particles), std::min(k - 1, earned)) << "at " << drop << " s";
        engine.Advance(drop + 0.25 - engine.time());
        EXPECT_EQ(Shown(particles), std::min(k, earned)) << "at " << drop + 0.2 << " s";
    }
    engine.Advance(2);
    EXPECT_EQ(Shown(stars), earned);
    EXPECT_EQ(SoundsAtTheScreen(), earned);
}

INSTANTIATE_TEST_SUITE_P(Earned, StarRevealTest, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return test::CaseName(std::to_string(info.param) + " stars");
                         });

// A TEST_F on a parameterised fixture runs once without a parameter, so it must not call GetParam.
TEST_F(StarRevealTest, AStarDropsFromFourAndAHalfTimesItsSizeAndTheOuterOnesLeanIn) {
    Start(3);
    // One frame after the first drop the star has barely begun to shrink from 4.5 times 2, which
    // is 9, so its width is still well above 4.
    engine.Advance(1.0 + 1.0 / 60);
    const Transform* first = stars[0]->transform();
    EXPECT_GT(first->localScale().x, 4);
    EXPECT_FLOAT_EQ(first->localScale().z, 1) << "the depth keeps its size";
    EXPECT_GT(first->localEulerAngles().z, 5);
    engine.Advance(3);
    for (const auto& s : stars) {
        EXPECT_NEAR(s->transform()->localScale().x, 2, 1e-4);
        EXPECT_NEAR(s->transform()->localEulerAngles().z, 0, 1e-3);
    }
}

TEST_F(StarRevealTest, NoSoundWhileSoundIsSwitchedOff) {
    // A stored 1 means that sound is off; the stars must still appear.
    SavedKeys::Set(SavedKeys::soundKey, 1);
    Start(3);
    engine.Advance(3);
    EXPECT_EQ(Shown(stars), 3);
    EXPECT_EQ(SoundsAtTheScreen(), 0);
}

}  // namespace
}  // namespace vx
