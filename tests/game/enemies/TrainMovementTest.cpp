/*
 * Drives a TrainMovement controller from station to station and checks when the helicopter, the
 * enemy groups, the jeep and the alert change. Train builds the scene and steps once, Kill raises
 * the static enemyCount by destroying enemies, and Moving reads the helicopter's running tween.
 * The tests let about 2.1 s pass, just over the reachTime of 2, before they start killing.
 * enemyCount and sendAlert are static and outlive a controller, so tests set them before checking
 * a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/OnDestroyEnemy.h"
#include "game/enemies/TrainMovement.h"
#include "game/play/GameManager.h"
#include "platform/tween/Tweener.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

// A train controller tagged "enemiesTrain" with one helicopter pose per station change and a
// number of enemy groups, the first one live; enemies carry the destroy notice.
class TrainMovementTest : public EnemyFixture {
  protected:
    TrainMovement* Train(std::vector<int> targets, int groups) {
        helicopter = engine.CreateObject("Helicopter");
        jeep = engine.CreateObject("Jeep");
        jeep->SetActive(false);
        GameObject* g = engine.CreateObject("TrainController");
        g->tag = "enemiesTrain";
        train = g->AddComponent<TrainMovement>();
        train->Helicopter = helicopter;
        train->jeep = jeep;
        train->reachTime = 2;
        train->smoothPosition = 5;
        train->smoothRotation = 3;
        train->allTargetList = std::move(targets);
        for (int i = 0; i < 3; ++i) {
            // Pose i belongs to station i + 2, since station 1 has none: the first move ends at
            // pose 0, x = 10, and the second at pose 1, x = 20. Three poses are made whatever the
            // group count, so poses do not limit the moves unless a test clears the list.
            Transform* pose = engine.CreateObject("Station" + std::to_string(i + 2))->transform();
            pose->SetPosition({10.0f * static_cast<float>(i + 1), 12, 0});
            pose->SetEulerAngles({0, 30.0f * static_cast<float>(i + 1), 0});
            train->allPositionsList.push_back(pose);
        }
        for (int i = 0; i < groups; ++i) {
            GameObject* group = engine.CreateObject("Group" + std::to_string(i));
            group->SetActive(i == 0);
            train->allEnemies.push_back(group);
        }
        // One step lets the controller start with its fields already set; tests read currentArea
        // and enemyCount right after it.
        engine.Step();
        return train;
    }
    // Destroys n enemies, each with the destroy notice, and lets the frame end.
    void Kill(int n) {
        // Each enemy gets a frame alive before it is destroyed and another for the notice to
        // arrive, so Kill(n) also advances the clock by 2n frames.
        for (int i = 0; i < n; ++i) {
            GameObject* e = engine.CreateObject("TrainEnemy");
            e->AddComponent<OnDestroyEnemy>();
            engine.Step();
            engine.Destroy(e);
            engine.Step();
        }
    }
    bool Moving() const { return Tweener::FindRunning(helicopter) != nullptr; }
    bool GroupActive(int i) const {
        return train->allEnemies[static_cast<size_t>(i)]->activeSelf();
    }

    GameObject* helicopter = nullptr;
    GameObject* jeep = nullptr;
    TrainMovement* train = nullptr;
};

TEST_F(TrainMovementTest, StartsAtStationOneAndRaisesTheAlertWhenTheHelicopterArrives) {
    // A count left by an earlier controller must not carry over: 9 has to become 0 at the start.
    TrainMovement::enemyCount = 9;
    Train({3, 5}, 3);
    EXPECT_EQ(train->currentArea, 1);
    EXPECT_EQ(TrainMovement::enemyCount, 0);
    EXPECT_FLOAT_EQ(train->speed, 0);
    GameManager::sendAlert = false;
    // The helicopter is still gliding in when the train is reached: it stops where it is.
    TweenOptions glide;
    // Ten seconds is longer than the test runs, so a helicopter that stands still after about 2 s
    // was stopped and has not simply finished.
    glide.Duration(10).Ease(EaseType::linear);
    Tweener::MoveTo(helicopter, {0, 0, 100}, glide);
    engine.Advance(1.9);
    EXPECT_FALSE(GameManager::sendAlert);
    engine.Advance(0.2);
    EXPECT_TRUE(GameManager::sendAlert);
    const Vector3 stopped = helicopter->transform()->position();
    engine.Advance(2);
    EXPECT_TRUE(Close(helicopter->transform()->position(), stopped));
}

TEST_F(TrainMovementTest, ThreeGroupsMoveTheHelicopterTwiceAndTwoGroupsOnce) {
    struct Case {
        int groups;
        int moves;
    };
    // The targets {3, 5} and the three poses stay the same, so only the group count decides
    // whether the second target is used.
    for (const Case c : {Case{3, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.groups);
        Train({3, 5}, c.groups);
        engine.Advance(2.1);
        Kill(2);
        EXPECT_FALSE(Moving()) << "2 of 3";
        Kill(1);
        ASSERT_TRUE(Moving()) << "3 of 3";
        EXPECT_FALSE(train->enabled()) << "paused during the move";
        EXPECT_EQ(TrainMovement::enemyCount, 0);
        EXPECT_FALSE(GroupActive(1));
        GameManager::sendAlert = false;
        engine.Advance(2.1);  // smoothPosition - 3 after the move began
        EXPECT_TRUE(GroupActive(1));
        EXPECT_EQ(train->currentArea, 2);
        EXPECT_TRUE(train->enabled());
        EXPECT_TRUE(GameManager::sendAlert);
        // 2.1 + 3.5 = 5.6 s, past the smoothPosition of 5: the glide outlasts the station change
        // and has ended here.
        engine.Advance(3.5);
        EXPECT_TRUE(Close(helicopter->transform()->position(), {10, 12, 0}));
        EXPECT_FALSE(jeep->activeSelf()) << "the jeep waits for a kill at station 2";
        Kill(1);
        EXPECT_TRUE(jeep->activeSelf());
        Kill(4);
        if (c.moves == 2) {
            ASSERT_TRUE(Moving()) << "5 more at station 2";
            engine.Advance(5.5);
            EXPECT_TRUE(GroupActive(2));
            EXPECT_EQ(train->currentArea, 3);
            EXPECT_TRUE(Close(helicopter->transform()->position(), {20, 12, 0}));
        }
        // At the last station the count no longer moves the helicopter.
        Kill(10);
        EXPECT_FALSE(Moving());
        EXPECT_EQ(train->currentArea, c.groups);
        // Three groups: the second move reset the count, leaving the last 10. Two groups: nothing
        // reset it after the first move, so 1 + 4 + 10 = 15.
        EXPECT_EQ(TrainMovement::enemyCount, c.moves == 2 ? 10 : 15);
        for (GameObject* g : {helicopter, jeep, train->gameObject()}) engine.Destroy(g);
        for (auto& g : train->allEnemies) engine.Destroy(g.get());
        engine.Step();
    }
}

TEST_F(TrainMovementTest, KillsDuringTheMoveCountTowardTheNextStation) {
    Train({3, 5}, 3);
    engine.Advance(2.1);
    Kill(3);
    ASSERT_TRUE(Moving());
    // Three more during the move would meet station 1's target again; they only count on.
    Kill(3);
    EXPECT_EQ(TrainMovement::enemyCount, 3);
    engine.Advance(2.1);
    EXPECT_EQ(train->currentArea, 2);
    EXPECT_FALSE(GroupActive(2)) << "one move, not two";
    // 6.1 s after the move began its 5 s tween is over, so a running tween from here on means a
    // new move.
    engine.Advance(4);
    Kill(1);
    EXPECT_FALSE(Moving()) << "4 of 5";
    Kill(1);
    EXPECT_TRUE(Moving()) << "5 of 5, two of them made during the first move";
}

TEST_F(TrainMovementTest, EmptyListsNeverChangeStation) {
    struct Case {
        std::vector<int> targets;
        int groups;
    };
    // No targets with three groups, then targets with no groups. Eight kills exceed both 3 and 5,
    // so a usable pair of lists would have moved the helicopter.
    for (const Case& c : {Case{{}, 3}, Case{{3, 5}, 0}}) {
        Train(c.targets, c.groups);
        engine.Advance(2.1);
        Kill(8);
        EXPECT_FALSE(Moving());
        EXPECT_EQ(train->currentArea, 1);
        EXPECT_TRUE(train->enabled());
        EXPECT_TRUE(Logged("train target"));
        engine.Destroy(train->gameObject());
        engine.Step();
    }
}

TEST_F(TrainMovementTest, AMissingPoseChangesStationWithoutMovingTheHelicopter) {
    Train({1}, 2);
    // The list is emptied after the start; the kill still has to open station 2 after the usual
    // smoothPosition - 3 = 2 s.
    train->allPositionsList.clear();
    engine.Advance(2.1);
    Kill(1);
    EXPECT_FALSE(Moving());
    EXPECT_TRUE(Logged("no helicopter pose for station 1"));
    engine.Advance(2.1);
    EXPECT_EQ(train->currentArea, 2);
    EXPECT_TRUE(GroupActive(1));
}

}  // namespace
}  // namespace vx::testing
