#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/vantorix/Autopilot.h"
#include "game/enemies/HelicopterAi.h"
#include "game/enemies/JeepMovement.h"
#include "game/enemies/ShipTank.h"
#include "game/enemies/SpeedBoats.h"
#include "game/enemies/TrainMovement.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/core/Core.h"

namespace vx {
namespace {

// The machine levels of the level scene played by the autopilot alone, as in the other
// autopilot tests: the test only ticks the pilot and steps the engine.
class AutopilotMachinesTest : public ::testing::Test {
  protected:
    void Load(int level) {
        LevelSelection::selectedLevel = level;
        ASSERT_TRUE(engine.LoadSceneNow("0_InGame"));
        engine.Step();
        ASSERT_NE(GameManager::_instance.get(), nullptr);
    }
    // Steps until `done` holds, calling `watch` every frame; false after `seconds`.
    template <class Done, class Watch>
    bool Play(Done done, double seconds, Watch watch) {
        for (double t = 0; t <= seconds; t += engine.frameTime()) {
            if (done()) return true;
            pilot.Tick();
            for (auto& e : pilot.TakeEvents()) events.push_back(std::move(e));
            engine.Step();
            watch();
        }
        return done();
    }
    bool Complete() const { return engine.activeSceneName() == "0_LevelCompleted"; }
    template <class T>
    T* Live(const std::string& path) const {
        GameObject* g = engine.Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }

    Engine engine;
    Autopilot pilot{engine};
    std::vector<std::string> events;
};

TEST_F(AutopilotMachinesTest, WinsTheHelicopterLevelPastTheBoatsAndTheEnemyHelicopter) {
    Load(5);
    auto* gunBoat = Live<ShipTank>("/Levels/Level05/Harbour/ShipTank");
    auto* speedBoat = Live<SpeedBoats>("/Levels/Level05/Harbour/SpeedBoat1");
    ASSERT_NE(gunBoat, nullptr);
    ASSERT_NE(speedBoat, nullptr);
    const Vector3 boatStart = speedBoat->transform()->position();
    Ref<HelicopterAi> heli;
    bool heliFlew = false, boatLooped = false, gunBoatAlerted = false;
    bool heliDownOrFired = false;
    ASSERT_TRUE(Play([&] { return GameManager::isLevelComplete; }, 90,
                     [&] {
                         if (!heli)
                             for (HelicopterAi* h : engine.FindObjectsOfType<HelicopterAi>())
                                 heli = h;
                         if (heli) {
                             heliFlew = heliFlew || heli->distance > 0;
                             heliDownOrFired =
                                 heliDownOrFired || !heli->isActive || heli->isReached;
                         }
                         if (speedBoat->currentWayPoint != 0) boatLooped = true;
                         gunBoatAlerted = gunBoatAlerted || gunBoat->isAlert;
                     }))
        << "kills " << GameManager::enemiesKilled << ", health "
        << GameManager::_instance->playerHealth;
    // The zombies, the boats and the helicopter fought back, and the pilot still won.
    EXPECT_LT(GameManager::_instance->playerHealth, 100);
    EXPECT_GT(GameManager::_instance->playerHealth, 0);
    EXPECT_TRUE(heliFlew) << "the enemy helicopter came with area 1";
    EXPECT_TRUE(heliDownOrFired) << "and was shot down or strafed";
    EXPECT_TRUE(boatLooped);
    EXPECT_GT((speedBoat->transform()->position() - boatStart).magnitude(), 1);
    EXPECT_TRUE(gunBoatAlerted) << "the first shot alerts the gun boat";
    EXPECT_FALSE(GameManager::isLevelFailed);
    ASSERT_TRUE(Play([&] { return Complete(); }, 10, [] {}));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 6);
}

TEST_F(AutopilotMachinesTest, WinsTheTrainLevelStationByStation) {
    Load(6);
    auto* train = Live<TrainMovement>("/Levels/Level06/TrainController");
    ASSERT_NE(train, nullptr);
    GameObject* jeep = train->jeep.get();  // inactive until station 2
    ASSERT_NE(jeep, nullptr);
    const Vector3 jeepStart = jeep->transform()->position();
    std::vector<int> stations;
    ASSERT_TRUE(Play([&] { return GameManager::isLevelComplete; }, 120,
                     [&] {
                         if (stations.empty() || stations.back() != train->currentArea)
                             stations.push_back(train->currentArea);
                     }))
        << "kills " << GameManager::enemiesKilled << ", station " << train->currentArea;
    // The stations' zombies fought back, and the pilot still won.
    EXPECT_LT(GameManager::_instance->playerHealth, 100);
    EXPECT_GT(GameManager::_instance->playerHealth, 0);
    EXPECT_EQ(stations, (std::vector<int>{1, 2, 3})) << "one station at a time, to the last";
    EXPECT_TRUE(jeep->activeSelf()) << "the jeep drives up at station 2";
    EXPECT_LT(
        (jeep->transform()->position() -
         engine.Find("/Levels/Level06/JeepStop")->transform()->position())
            .magnitude(),
        (jeepStart - engine.Find("/Levels/Level06/JeepStop")->transform()->position()).magnitude());
    // The third group wakes 2 s into the 5 s move, so the last kills can come before it ends.
    const float second = engine.Find("/Levels/Level06/Station2Pose")->transform()->position().x;
    EXPECT_GT(engine.Find("/Helicopter")->transform()->position().x, second + 1)
        << "on the way to the third station";
    EXPECT_GE(GameManager::enemiesKilled, 10);
    ASSERT_TRUE(Play([&] { return Complete(); }, 10, [] {}));
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), 7);
}

// A pilot that never fires loses either machine level: the zombies that fire from the moment
// their group is shown (and, on the harbour, the enemy helicopter) wear the player's health
// down, with no kill to move the level on.
class AutopilotMachinesHoldFireTest : public AutopilotMachinesTest,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(AutopilotMachinesHoldFireTest, LosesTheLevel) {
    Load(GetParam());
    pilot.SetHoldFire(true);
    const int unlocked = SavedKeys::Get(SavedKeys::unlockLevels);
    float health = 100;
    ASSERT_TRUE(Play([&] { return engine.activeSceneName() == "0_LevelFailed"; }, 150,
                     [&] {
                         if (GameManager* now = GameManager::_instance.get())
                             health = now->playerHealth;
                     }))
        << "health " << health;
    EXPECT_LE(health, 0);
    EXPECT_TRUE(GameManager::isLevelFailed);
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    EXPECT_EQ(pilot.stats().firePresses, 0);
    EXPECT_EQ(SavedKeys::Get(SavedKeys::unlockLevels), unlocked) << "nothing unlocked";
}

INSTANTIATE_TEST_SUITE_P(Levels, AutopilotMachinesHoldFireTest, ::testing::Values(5, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace vx
