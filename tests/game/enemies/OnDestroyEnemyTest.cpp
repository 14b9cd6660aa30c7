/*
 * Enemies carrying OnDestroyEnemy are created and destroyed, and the effect is read in two places:
 * the static counter TrainMovement.enemyCount, looked up by name, and the log lines a train writes
 * when it is checked. Each test steps once after creating its enemies, takes the counter as its
 * baseline and compares differences, so the starting value does not matter. Destruction takes
 * effect at the end of a frame, so a step has to come between Destroy and the expectations.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/OnDestroyEnemy.h"
#include "game/enemies/TrainMovement.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

// Gives -1 when the counter is not registered under that name, which the first test rules out with
// its ASSERT_GE before it relies on differences.
int TrainCount() {
    const StaticInfo* s = Registry::Instance().FindStatic("TrainMovement.enemyCount");
    return s ? s->get().get<int>() : -1;
}

class OnDestroyEnemyTest : public EnemyFixture {
  protected:
    // A train without stations: each check it receives only logs its count.
    GameObject* Train() {
        GameObject* g = engine.CreateObject("Train");
        g->tag = "enemiesTrain";
        g->AddComponent<TrainMovement>();
        return g;
    }
    // Scans the whole log, so the result is a running total for the test. rfind with position 0
    // matches only at the start of a line.
    int Checks() {
        int n = 0;
        for (const std::string& line : engine.log().Lines())
            if (line.rfind("train target ", 0) == 0) ++n;
        return n;
    }
    std::vector<GameObject*> Enemies(int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            GameObject* g = engine.CreateObject("TrainEnemy" + std::to_string(i));
            g->AddComponent<OnDestroyEnemy>();
            out.push_back(g);
        }
        return out;
    }
};

TEST_F(OnDestroyEnemyTest, FiveDestroyedEnemiesAreCountedFiveTimes) {
    Train();
    auto enemies = Enemies(5);
    engine.Step();
    const int before = TrainCount();
    ASSERT_GE(before, 0);
    for (GameObject* g : enemies) engine.Destroy(g);
    EXPECT_EQ(TrainCount(), before) << "counted when gone, at the frame's end";
    engine.Step();
    EXPECT_EQ(TrainCount(), before + 5);
    EXPECT_EQ(Checks(), 5);
}

TEST_F(OnDestroyEnemyTest, DeactivationIsNoDestruction) {
    Train();
    auto enemies = Enemies(2);
    engine.Step();
    const int before = TrainCount();
    for (GameObject* g : enemies) g->SetActive(false);
    engine.Step(3);
    EXPECT_EQ(TrainCount(), before);
    EXPECT_EQ(Checks(), 0);
    // An enemy destroyed with its parent still counts.
    GameObject* group = engine.CreateObject("Group");
    // This enemy is still inactive from the loop above, and only its parent is passed to Destroy,
    // so the rise by one shows that neither state keeps it from being counted.
    enemies[0]->transform()->SetParent(group->transform());
    engine.Destroy(group);
    engine.Step();
    EXPECT_EQ(TrainCount(), before + 1);
    EXPECT_EQ(Checks(), 1);
}

// The counter belongs to the class and needs no train object, so three destructions add 3 while
// the log gains no check line.
TEST_F(OnDestroyEnemyTest, WithoutATrainTheCountStillRises) {
    auto enemies = Enemies(3);
    engine.Step();
    const int before = TrainCount();
    for (GameObject* g : enemies) engine.Destroy(g);
    engine.Step();
    EXPECT_EQ(TrainCount(), before + 3);
    EXPECT_EQ(Checks(), 0);
}

}  // namespace
}  // namespace vx::testing
