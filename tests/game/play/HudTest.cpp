/*
 * Checks what the player reads off the screen during a level: the health bar and blood overlay,
 * the crosshair colour, the clock and the civilians' bar, along with the defeat that an empty bar
 * starts. Hits enter through HurtPlayer, which lowers the controller's playerHealth, redraws the
 * bar and, at zero, hands over to the controller's defeat sequence unless the level is already
 * won. The HUD is hidden during the intro and starts when first shown, so tests that need it
 * running call EnableHud and then step once.
 */
#include "game/menus/SavedKeys.h"
#include "game/play/CivilianHealthManager.h"
#include "game/play/HUD.h"
#include "game/play/Timer.h"
#include "platform/anim/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/play/LevelFixture.h"

namespace vx {
namespace {

using testing::LevelFixture;

class HudTest : public LevelFixture {
  protected:
    // Goes through the canvas because a path lookup does not find the HUD while it is hidden.
    HUD* Hud() { return Obj("/Canvas")->transform()->Find("HUD")->GetComponent<HUD>(); }
};

TEST_F(HudTest, HealthAndOverlayGrades) {
    // The bar is the remaining health over 100, capped at full: 52 - 3 = 49 gives 0.49, and 110
    // still gives 1. Health of exactly 50 keeps the faint overlay of 0.4, while 49 already gets
    // 0.6.
    const struct {
        float health, hurt, after, bar, alpha;
    } cases[] = {{100, 4.0f, 96, 0.96f, 0.4f},
                 {52, 3.0f, 49, 0.49f, 0.6f},
                 {21, 2.5f, 18.5f, 0.185f, 0.8f},
                 {50, 0, 50, 0.5f, 0.4f},
                 {120, 10, 110, 1.0f, 0.8f}};
    for (const auto& c : cases) {
        Engine e(Config());
        LevelSelection::selectedLevel = 2;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        GameManager* g = GameManager::_instance.get();
        HUD* hud = g->Hud();
        g->playerHealth = c.health;
        hud->HurtPlayer(c.hurt);
        EXPECT_FLOAT_EQ(g->playerHealth, c.after);
        EXPECT_NEAR(hud->healthBar->fillAmount(), c.bar, 1e-5) << c.health;
        // The overlay holds its strength at 0.2 s; by 0.9 s the hold of 0.5 s and the fade of 0.3
        // s are both over.
        e.Advance(0.2);
        EXPECT_NEAR(hud->bloodSplatter->color.a, c.alpha, 1e-4) << c.health;
        e.Advance(0.7);
        EXPECT_NEAR(hud->bloodSplatter->color.a, 0, 1e-4) << "cleared after 0.5 + 0.3 s";
        EXPECT_FALSE(g->prelvlfail);
    }
}

TEST_F(HudTest, CurrentFindsTheScenesHudBeforeItHasStarted) {
    Load(2);
    ASSERT_FALSE(HUD::_instance) << "the HUD is hidden during the intro and has not started";
    // With no started instance to return, Current has to find the hidden HUD in the scene; after
    // the start both ways give the same object.
    EXPECT_EQ(HUD::Current(), Hud());
    gm->EnableHud();
    engine.Step();
    EXPECT_EQ(HUD::_instance.get(), Hud());
    EXPECT_EQ(HUD::Current(), Hud());
}

TEST_F(HudTest, LastHitStartsTheDefeat) {
    Load(2);
    gm->playerHealth = 2.5f;
    // The hit equals the health left, so zero itself must count as dead.
    Hud()->HurtPlayer(2.5f);
    EXPECT_FLOAT_EQ(gm->playerHealth, 0);
    EXPECT_TRUE(Obj("/Canvas/CiviliansKilled"));
    engine.Advance(4.05);
    EXPECT_TRUE(gm->prelvlfail);
}

// After the last area's target is met, neither a stray enemy hit nor the civilians' bar running
// out shows the killed panel or starts the defeat; the level completes as won.
TEST_F(HudTest, AFatalBlowAfterVictoryShowsNoPanelAndTheLevelStaysWon) {
    // Runs the same won level twice, first with an enemy hit and then with the civilians' bar
    // running out.
    for (const bool civilians : {false, true}) {
        Engine e(Config());
        LevelSelection::selectedLevel = 1;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        GameManager* g = GameManager::_instance.get();
        // Starts the flight without going through the intro card; the 600 steps are an upper limit
        // for reaching area 1.
        HelicopterManager::_instance->isGameStarted = true;
        for (int i = 0; i < 600 && g->currentArea == 0; ++i) e.Step();
        ASSERT_EQ(g->currentArea, 1);
        GameManager::EnemyCount = 1;
        g->CheckTargets();
        ASSERT_TRUE(GameManager::isLevelComplete);
        e.Advance(3.05);
        ASSERT_TRUE(e.Find("/Canvas/Victory")) << "the victory banner is up";

        if (civilians) {
            GameObject* bar = e.CreateObject("CivilianBar");
            // A full bar lasts 200 s, so it loses 0.005 a second and this remainder is gone within
            // the 1.05 s wait.
            bar->AddComponent<Image>()->SetFillAmount(0.005f);
            bar->AddComponent<CivilianHealthManager>();
            e.Advance(1.05);
            EXPECT_LE(bar->GetComponent<Image>()->fillAmount(), 1e-5f);
        } else {
            g->playerHealth = 2;
            g->Hud()->HurtPlayer(4);
            EXPECT_FLOAT_EQ(g->playerHealth, -2) << "the hit still lands";
        }
        EXPECT_FALSE(e.Find("/Canvas/CiviliansKilled")) << (civilians ? "civilians" : "hit");
        EXPECT_TRUE(e.Find("/Canvas/Victory"));
        EXPECT_TRUE(GameManager::isLevelComplete);
        // 27 is the pose a defeat sets on the player figure.
        EXPECT_NE(e.Find("/Helicopter/Player")->GetComponent<Animator>()->GetInteger("playerCount"),
                  27);
        // At most 3.05 + 1.05 + 1.5 = 5.6 s have passed since the win, still before the result
        // scene at 6 s, so the controller can be read here. The next wait crosses that point, and
        // g must not be used after it.
        e.Advance(1.5);
        EXPECT_FALSE(g->prelvlfail);
        EXPECT_FALSE(e.Find("/Canvas/CiviliansKilled"));
        e.Advance(2.5);  // the controller goes with its scene
        EXPECT_EQ(e.activeSceneName(), "0_LevelCompleted");
    }
}

TEST_F(HudTest, CursorColourFollowsTheStoredChoice) {
    const struct {
        int index;
        Color expected;
    } cases[] = {{0, Color::white()},  {1, Color::red()},   {2, Color::blue()},
                 {3, Color::yellow()}, {4, Color::green()}, {5, Color(0.5f, 0.5f, 0.5f, 1)}};
    for (const auto& c : cases) {
        Engine e(Config());
        // Stored before the scene loads, so that the HUD finds the choice when it starts.
        SavedKeys::Set(SavedKeys::cursorIndx, c.index);
        LevelSelection::selectedLevel = 2;
        ASSERT_TRUE(e.LoadSceneNow("level"));
        e.Step();
        GameManager::_instance->EnableHud();  // the HUD starts when it is first shown
        e.Step();
        for (const char* part : {"Cursor1", "Cursor2", "Cursor3"}) {
            auto* r = e.Find(part)->GetComponent<Renderer>();
            EXPECT_EQ(r->material()->color, c.expected) << c.index << " " << part;
        }
    }
}

TEST_F(HudTest, TimerShowsOneMinuteOneAfter61Seconds) {
    Load(2);
    Text* clock = Obj("/Canvas")->transform()->Find("HUD/Timer")->GetComponent<Text>();
    gm->EnableHud();
    engine.Step();
    // The clock sits under the HUD in this scene, so it begins when the HUD is shown.
    EXPECT_EQ(clock->text, "0:00");
    engine.Advance(9.0);
    EXPECT_EQ(clock->text, "0:09");
    engine.Advance(52.0);
    EXPECT_EQ(clock->text, "1:01");
    EXPECT_FLOAT_EQ(Timer::Minutes, 1);
    // The static value runs one second ahead of the text: the clock shows 1:01 while Seconds is
    // already 2.
    EXPECT_FLOAT_EQ(Timer::Seconds, 2) << "holds the value to show next";
}

TEST(TimerFormatTest, Forms) {
    // Seconds are padded to two digits and minutes are not.
    EXPECT_EQ(Timer::Format(0, 0), "0:00");
    EXPECT_EQ(Timer::Format(0, 9), "0:09");
    EXPECT_EQ(Timer::Format(0, 10), "0:10");
    EXPECT_EQ(Timer::Format(1, 5), "1:05");
}

TEST(CivilianHealthTest, FullBarLasts200Seconds) {
    Engine engine;
    GameObject* bar = engine.CreateObject("CivilianBar");
    auto* img = bar->AddComponent<Image>();
    auto* drain = bar->AddComponent<CivilianHealthManager>();
    engine.Step();
    // 199.5 s and then 200.5 s bracket the moment the bar runs out.
    engine.Advance(199.5);
    EXPECT_GT(img->fillAmount(), 0.0f);
    engine.Advance(1.0);
    EXPECT_LE(img->fillAmount(), 1e-5f);
    EXPECT_FALSE(drain->IsRunning("Drain")) << "the drain ends when the bar runs out";
}

}  // namespace
}  // namespace vx
