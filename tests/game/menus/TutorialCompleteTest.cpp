/*
 * Runs the tutorial's completion scene and checks its texts, its stars, the way on and the ad
 * request. What the screen shows and where OnNext leads depend on the stored playedTutorial key: 1
 * gives the second text and the gun selection, 0 the first text and the loading scene. Values the
 * screen uses on opening have to be stored before the scene loads.
 */
#include "game/ads/AdManager.h"
#include "game/menus/SavedKeys.h"
#include "game/menus/TutorialComplete.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"
#include "platform/render/ScreenTexture.h"

namespace vx {
namespace {

// The tutorial's completion screen on its real scene.
class TutorialCompleteTest : public ::testing::Test {
  protected:
    void Open() {
        ASSERT_TRUE(engine.LoadSceneNow("0_TutorialLevelComplete"));
        // One step lets the components start before the tests look at them.
        engine.Step();
        screen = engine.FindObjectOfType<TutorialComplete>();
        ASSERT_NE(screen, nullptr);
    }
    bool Shown(const Ref<GameObject>& g) const { return g && g->activeInHierarchy(); }

    Engine engine;
    TutorialComplete* screen = nullptr;
};

TEST_F(TutorialCompleteTest, ThePlayedTutorialShowsTheSecondTextAndLeadsToTheGunSelection) {
    const struct {
        int played;
        bool firstText;
        const char* next;
    } rows[] = {{1, false, "0_GunSelection"}, {0, true, "0_Loading"}};
    for (const auto& r : rows) {
        // A new engine for each row, so neither row sees keys or objects of the other; the row
        // relies on SavedKeys writing to this engine and not to the fixture's.
        Engine e;
        SavedKeys::Set(SavedKeys::playedTutorial, r.played);
        // Set on purpose, so that the checks below show the screen clearing it.
        GameManager::istutorial2 = true;
        ASSERT_TRUE(e.LoadSceneNow("0_TutorialLevelComplete"));
        e.Step();
        auto* tc = e.FindObjectOfType<TutorialComplete>();
        SCOPED_TRACE("playedTutorial " + std::to_string(r.played));
        EXPECT_TRUE(Shown(tc->tutorialPage));
        EXPECT_EQ(Shown(tc->tutorial1Text), r.firstText);
        EXPECT_EQ(Shown(tc->tutorial2Text), !r.firstText);
        EXPECT_FALSE(GameManager::istutorial);
        EXPECT_FALSE(GameManager::istutorial2);
        tc->OnNext();
        // Nothing has changed after 0.25 s and the next scene is active by 0.35 s, which brackets
        // the fade.
        e.Advance(0.25);
        EXPECT_EQ(e.activeSceneName(), "0_TutorialLevelComplete");
        e.Advance(0.1);
        EXPECT_EQ(e.activeSceneName(), r.next);
    }
}

TEST_F(TutorialCompleteTest, ThreeStarsDropInAndTheThirdBurstShowsAt2_4Seconds) {
    Open();
    EXPECT_EQ(screen->starsAchieved, 3);
    for (const auto& s : screen->stars) EXPECT_FALSE(Shown(s));
    // The third star is already visible at 2.35 s but its burst isn't; by 2.45 s both are, so the
    // burst follows its star.
    engine.Advance(2.35);
    EXPECT_TRUE(Shown(screen->stars[2]));
    EXPECT_FALSE(Shown(screen->particles[2]));
    engine.Advance(0.1);
    EXPECT_TRUE(Shown(screen->particles[2]));
    for (const auto& s : screen->stars) EXPECT_TRUE(Shown(s));
}

TEST_F(TutorialCompleteTest, NextFadesTheBackgroundFirst) {
    Open();
    auto* overlay = engine.Find("BgFadeObj")->GetComponent<ScreenTexture>();
    engine.Advance(1);
    // The overlay must be clear first, or the opacity measured below could be left over from the
    // scene's start.
    ASSERT_LT(overlay->color.a, 0.01f) << "cleared when the scene started";
    screen->OnNext();
    engine.Advance(0.2);
    EXPECT_GT(overlay->color.a, 0.5f);
}

TEST_F(TutorialCompleteTest, AsksForThePageAdWithTheStoredScore) {
    // Created before Open because the request is made while the screen starts.
    AdManager* ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
    SavedKeys::Set(SavedKeys::totalScore, 40);
    Open();
    // An ASSERT, since the lines below index the first call.
    ASSERT_EQ(ads->calls().size(), 1u);
    EXPECT_EQ(ads->calls()[0].page, AdManager::PageType::LC);
    EXPECT_EQ(ads->calls()[0].level, 0);
    EXPECT_EQ(ads->calls()[0].score, 40);
}

}  // namespace
}  // namespace vx
