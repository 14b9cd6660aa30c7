#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/vantorix/Narrator.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyShoot.h"
#include "game/menus/SavedKeys.h"
#include "game/play/HUD.h"
#include "game/weapons/CurrentGunHandling.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Rdx.h"
#include "platform/ui/Image.h"
#include "tests/game/play/InGameFixture.h"

namespace vx {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

// Polls a narrator over the real level scene while the test plays it.
class NarratorTest : public testing::InGameFixture {
  protected:
    void LoadNarrated(int n) {
        narrator = std::make_unique<Narrator>(engine, out);
        Load(n);
        narrator->Poll();
    }
    // Steps with the narrator polling each frame, as the play command does.
    bool Run(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            engine.Step();
            narrator->Poll();
        }
        return done();
    }
    void Press(GameObject* button) {
        ASSERT_TRUE(Run([&] { return button->activeInHierarchy(); }, 15));
        ASSERT_TRUE(engine.system<UISystem>()->Click(button));
    }
    // The lines without their time stamps; without the zombies' fire and the hurts it deals
    // unless `withFire`. The level's shotgun and sniper zombies fire from the moment their group
    // is shown, whatever the test does.
    std::vector<std::string> Events(bool withFire = false) const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) {
            l = l.substr(l.find("] ") + 2);
            const bool fire = l.starts_with("enemy fire from ") ||
                              (l.starts_with("health ") && l.find(" (hurt ") != std::string::npos);
            if (withFire || !fire) lines.push_back(l);
        }
        return lines;
    }
    // Hides an area's zombies, so that none of them fires while the test hurts the player.
    void SilenceArea(int area) {
        Heli()->allEnemiesChild[static_cast<size_t>(area - 1)]->SetActive(false);
    }

    std::ostringstream out;
    std::unique_ptr<Narrator> narrator;
};

TEST_F(NarratorTest, NarratesTheIntroFlightKillsAndVictory) {
    LoadNarrated(2);
    Press(gm->ContinueGameBtn.get());
    Press(SecondCardContinue());
    ASSERT_TRUE(Run([&] { return gm->currentArea == 1; }, 15));
    for (int i = 0; i < 3; ++i) Kill();
    narrator->Poll();
    ASSERT_TRUE(Run([&] { return gm->currentArea == 2; }, 15));
    // Several kills between polls, then two at once that overshoot the target: every kill
    // gets its own line.
    for (int i = 0; i < 3; ++i) Kill();
    narrator->Poll();
    GameManager::EnemyCount += 2;
    GameManager::enemiesKilled += 2;
    GameManager::levelReward += 1000;
    gm->CheckTargets();
    const std::string victory =
        "victory: level complete (health " + Narrator::Number(gm->playerHealth) + ")";
    ASSERT_TRUE(Run([&] { return narrator->levelEnded(); }, 8));

    EXPECT_EQ(narrator->endScene(), "0_LevelCompleted");
    EXPECT_LT(std::stof(victory.substr(victory.find("health ") + 7)), 100)
        << "the shotgun zombie of area 1 hurt the player";
    EXPECT_THAT(
        Events(),
        ElementsAre(
            "scene 0_InGame", "level 2: 2 combat areas, kill targets 3, 4; hurt per enemy hit 1",
            "intro title \"Mission Objective:\"",
            "intro objective \"Kill the Zombies around the city.\"", "health 100",
            "intro continue button shown", "intro card closed",
            "second card \"Drag on the left of the screen to aim and hold the fire button to "
            "shoot.\"",
            "helicopter sets off", "second card closed", "hud shown", "area 1 reached (target 3)",
            "kill 1 (area 1: 1/3)", "kill 2 (area 1: 2/3)", "kill 3 (area 1: 3/3)",
            "target met in area 1 (3/3)", "area 2 reached (target 4)", "kill 4 (area 2: 1/4)",
            "kill 5 (area 2: 2/4)", "kill 6 (area 2: 3/4)", "kill 7 (area 2: 4/4)",
            "kill 8 (area 2: 5/4)", "target met in area 2 (5/4), the last area", "hud hidden",
            victory, "victory banner shown", "scene 0_LevelCompleted"));

    out.str("");
    narrator->Summary();
    EXPECT_THAT(
        Events(),
        IsSupersetOf({"final GameManager.enemiesKilled = 8", "final GameManager.headShot = 0",
                      "final GameManager.levelReward = 4000", "stored unlockLevels = 3"}));
}

TEST_F(NarratorTest, NarratesHealthAndTheDefeatSequence) {
    LoadNarrated(4);
    Press(gm->ContinueGameBtn.get());
    Press(Level4Continue());
    ASSERT_TRUE(Run([&] { return gm->currentArea == 1; }, 15));
    SilenceArea(1);
    HUD* hud = gm->_hud->GetComponent<HUD>();
    hud->HurtPlayer(60);
    narrator->Poll();
    hud->HurtPlayer(39.5f);
    narrator->Poll();
    hud->HurtPlayer(GameManager::PlayerHurtValueForEnemies);
    ASSERT_TRUE(Run([&] { return narrator->levelEnded(); }, 10));

    EXPECT_EQ(narrator->endScene(), "0_LevelFailed");
    const auto events = Events(true);
    const std::vector<std::string> tail(events.end() - 8, events.end());
    EXPECT_THAT(tail,
                ElementsAre("health 40 (hurt 60)", "health 0.5 (hurt 39.5)", "health -2 (hurt 2.5)",
                            "hud hidden", "defeat: game over (health -2)",
                            "continue offer: countdown running", "defeat: level failed",
                            "scene 0_LevelFailed"));
}

// The weapons as the narrator sees them on level 4, where the launcher is offered: hits on a
// zombie and on breakable props, a zombie going down without a kill, the launcher's rounds, the
// rifle coming back, its shots and its reload.
TEST_F(NarratorTest, NarratesHitsTheLauncherShotsAndReloads) {
    LoadNarrated(4);
    Press(gm->ContinueGameBtn.get());
    Press(Level4Continue());
    ASSERT_TRUE(Run([&] { return gm->currentArea == 1; }, 15));
    const auto wait = [&](double seconds) { Run([] { return false; }, seconds); };
    wait(0.5);  // the zombies' records start
    out.str("");

    auto* zombie = (*Heli()->AreaEnemies(1))[0]->GetComponentInChildren<DamageManager>();
    ASSERT_NE(zombie, nullptr);
    zombie->hp = 7;
    narrator->Poll();
    auto* board = engine.Find("/Levels/Level04/Props/Board1")->GetComponent<Hit_Board>();
    board->objectHealth = 2;
    narrator->Poll();
    board->objectHealth = 0;
    narrator->Poll();
    engine.Find("/Levels/Level04/Props/Box1")->GetComponent<Hit_Rdx>()->BlastObject();
    zombie->hp = 0;
    wait(0.1);

    auto* ui = engine.system<UISystem>();
    HUD* hud = gm->_hud->GetComponent<HUD>();
    ASSERT_TRUE(ui->Click(hud->gunChangeButton->gameObject()));
    wait(0.1);
    ASSERT_TRUE(ui->Press(hud->shootButton->gameObject()));
    auto* guns = CurrentGunHandling::instance.get();
    ASSERT_TRUE(Run([&] { return guns->selectedGun == 0; }, 5)) << "the launcher is used up";
    guns->ActiveGun()->Clip = 1;
    ASSERT_TRUE(Run([&] { return guns->ActiveGun()->gunState != Gun::Ready; }, 2));
    ASSERT_TRUE(ui->Release(hud->shootButton->gameObject()));
    ASSERT_TRUE(Run([&] { return guns->ActiveGun()->Clip > 0; }, 3));
    wait(0.5);

    EXPECT_THAT(Events(),
                ElementsAre("hit Zombie1_1 (hp 7)", "hit Board1 (2 left)", "hit Board1 (0 left)",
                            "Board1 breaks", "Box1 blasts", "Zombie1_1 is down",
                            "launcher taken (3 rounds)", "grenade 1, 2 left", "grenade 2, 1 left",
                            "grenade 3, 0 left", "launcher used up", "gun 0 back in hand",
                            "shot 1 from gun 0 (0/30)", "shot 2 from gun 0 (0/30)", "gun 0 reloads",
                            "gun 0 reloaded (29/30)"));
    EXPECT_EQ(GameManager::enemiesKilled, 0) << "a zombie that dies by its hit points is no kill";
}

// Enemy fire as the narrator sees it: each muzzle's projectile told once, under the path of the
// zombie holding the muzzle, counted per shooter; a projectile of no muzzle's kind is no fire.
TEST_F(NarratorTest, NarratesEnemyFireByTheShootersPath) {
    LoadNarrated(2);
    auto shooter = [&](const std::string& name, Vector3 at) {
        GameObject* zombie = engine.CreateObject(name);
        zombie->transform()->SetPosition(at);
        zombie->AddComponent<DamageManager>();
        GameObject* gun = engine.CreateObject("Gun", zombie);
        GameObject* tip = engine.CreateObject("Muzzle", gun);
        auto* muzzle = tip->AddComponent<EnemyShoot>();
        muzzle->projectile = engine.GetPrefab("templates/EnemyProjectile.json");
        muzzle->range = 1000;
        return muzzle;
    };
    EnemyShoot* a = shooter("GunnerA", {0, 0, 30});
    EnemyShoot* b = shooter("GunnerB", {4, 0, 30});
    const auto wait = [&](double seconds) { Run([] { return false; }, seconds); };
    wait(0.1);  // the muzzles find the player and face it
    ASSERT_TRUE(a->onRange && b->onRange);
    out.str("");

    a->Shoot();
    wait(0.05);
    b->Shoot();
    a->Shoot();
    wait(0.05);
    engine.Instantiate(engine.GetPrefab("templates/BulletCase.json"), {0, 0, 29},
                       Quaternion::identity());
    wait(0.05);
    gm->_hud->GetComponent<HUD>()->HurtPlayer(2.5f);
    wait(0.05);

    EXPECT_THAT(Events(true),
                ElementsAre("enemy fire from /GunnerA (1)", "enemy fire from /GunnerB (1)",
                            "enemy fire from /GunnerA (2)", "health 97.5 (hurt 2.5)"));
}

TEST_F(NarratorTest, SaysSoWhenTheSceneHasNoRootForTheLevel) {
    // Level 1 is played in the tutorial scene; the level scene holds no root for it.
    LoadNarrated(1);
    EXPECT_THAT(out.str(), HasSubstr("] level 1: no level root in this scene; hurt per enemy hit "
                                     "4\n"));
    EXPECT_THAT(out.str(), HasSubstr("intro objective \"Eliminate all Zombies that have taken over "
                                     "the city.\""));
}

TEST(NarratorText, NumbersAndLinesArePlain) {
    const struct {
        double value;
        const char* text;
    } numbers[] = {{96, "96"}, {18.5, "18.5"}, {0.005, "0.005"},
                   {-2, "-2"}, {-0.0001, "0"}, {1e9, "1000000000"}};
    for (const auto& n : numbers) EXPECT_EQ(Narrator::Number(n.value), n.text) << n.value;
    EXPECT_EQ(Narrator::OneLine("Subway Mode:\nStop the train.\r\n"),
              "Subway Mode: / Stop the train. / ");
}

}  // namespace
}  // namespace vx
