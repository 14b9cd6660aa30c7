#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/BodyRotateSegmentEnemy.h"
#include "game/enemies/DamageManager.h"
#include "game/enemies/EnemyHiding.h"
#include "game/enemies/EnemyMachineGun.h"
#include "game/enemies/EnemyShoot.h"
#include "game/enemies/OnDestroyEnemy.h"
#include "game/enemies/TrainMovement.h"
#include "game/ui/RandomlyActivate.h"
#include "game/weapons/QX_Bullet.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/ScreenTexture.h"
#include "tests/game/play/InGameFixture.h"

namespace vx::testing {
namespace {

// ---------------------------------------------------------------- zombie templates

struct ZombieCase {
    const char* file;
    const char* behaviour;
    int enemyType;
    bool counted;  // pose picked by "animCount" rather than by the triggers
};

void PrintTo(const ZombieCase& c, std::ostream* os) {
    *os << c.file;
}

const ZombieCase kZombies[] = {
    {"templates/ZombiePatrol.json", "EnemyPatrol", 3, false},
    {"templates/ZombieRunner.json", "Enemy", 1, false},
    {"templates/ZombieHideShoot.json", "EnemyHideShoot", 5, false},
    {"templates/ZombieMachineGun.json", "EnemyMachineGun", 2, false},
    {"templates/ZombieHiding.json", "EnemyHiding", 4, false},
    {"templates/ZombieShotGun.json", "EnemyShotGun", 0, true},
    {"templates/ZombieSniper.json", "EnemySniper", 0, true},
};

class ZombieTemplateTest : public ::testing::TestWithParam<ZombieCase> {
  protected:
    // A live copy, far from anything, its first frame run.
    GameObject* Spawn() {
        GameObject* z = engine.Instantiate(engine.GetPrefab(GetParam().file), {0, 0, 500},
                                           Quaternion::identity());
        engine.Step();
        return z;
    }
    Engine engine;
};

std::set<std::string> ChildNames(const GameObject* g) {
    std::set<std::string> names;
    for (const GameObject* c : g->children()) names.insert(c->name);
    return names;
}

TEST_P(ZombieTemplateTest, CarriesItsBehaviourRecordMuzzleAndHitZones) {
    const ZombieCase& c = GetParam();
    GameObject* z = Spawn();
    ASSERT_NE(z, nullptr) << c.file;
    EXPECT_NE(z->GetComponent(c.behaviour), nullptr) << c.behaviour;
    // The body the kill ray counts and the head zone, both from the shared body.
    EXPECT_EQ(z->tag, "Enemy");
    ASSERT_NE(z->GetComponent<Collider>(), nullptr);
    EXPECT_EQ(z->transform()->Find("Head")->gameObject()->tag, "Head");

    auto* record = z->GetComponent<DamageManager>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->EnemyType, c.enemyType) << "routes hits to " << c.behaviour;
    EXPECT_EQ(record->hp, 10);
    EXPECT_TRUE(record->healthBar) << "the bar the body zone shortens";

    auto* muzzle = z->GetComponentInChildren<EnemyShoot>(true);
    ASSERT_NE(muzzle, nullptr);
    EXPECT_TRUE(muzzle->projectile);
    EXPECT_EQ(muzzle->projectile.file, "templates/EnemyProjectile.json");

    auto* aim = z->GetComponentInChildren<BodyRotateSegmentEnemy>(true);
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(aim->enabled()) << "the behaviour switches the held aim on in its stance";
    EXPECT_TRUE(aim->rotateSegment);
}

// Every dead body's parts have a namesake on the live body, so the whole pose carries over.
TEST_P(ZombieTemplateTest, DeadBodiesMatchTheLiveBodysParts) {
    GameObject* z = Spawn();
    auto* record = z->GetComponent<DamageManager>();
    ASSERT_GE(record->deadbody.size(), 2u) << "a fall is picked at random";
    const std::set<std::string> live = ChildNames(z);
    for (const Prefab& body : record->deadbody) {
        ASSERT_TRUE(body) << body.file;
        const std::set<std::string> dead = ChildNames(body.get());
        EXPECT_FALSE(dead.empty()) << body.file;
        for (const std::string& part : dead)
            EXPECT_TRUE(live.count(part)) << body.file << " " << part;
    }
}

// The graph takes every trigger the behaviours and the hit zones set and shows its pose; the
// shotgun and sniper zombies pick theirs by "animCount", each with its own numbering.
TEST_P(ZombieTemplateTest, TheGraphReachesEveryPoseTheBehavioursAskFor) {
    const ZombieCase& c = GetParam();
    GameObject* z = Spawn();
    // The copy's own behaviour would drive the graph too; the test alone drives it here.
    z->GetComponent(c.behaviour)->SetEnabled(false);
    z->GetComponent(c.behaviour)->StopAllCoroutines();
    auto* anim = z->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    auto shows = [&](const std::string& state) {
        engine.Step();
        return anim->GetCurrentAnimatorStateInfo(0).IsName(state);
    };
    struct Pose {
        const char* trigger;
        const char* state;
    };
    if (!c.counted) {
        // A trigger for the pose already shown would wait for the next change; the first one
        // is neither graph's starting pose.
        const Pose poses[] = {
            {"run", "Run"},   {"idle", "Idle"},   {"walk", "Walk"}, {"shootIdle", "ShootIdle"},
            {"hide", "Hide"}, {"shoot", "Shoot"}, {"hurt", "Hurt"}, {"reload", "Reload"},
            {"Dead", "Dead"}};
        for (const Pose& p : poses) {
            anim->SetTrigger(p.trigger);
            EXPECT_TRUE(shows(p.state)) << p.trigger;
        }
        return;
    }
    const bool shotgun = std::string(c.behaviour) == "EnemyShotGun";
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "it starts idle";
    const std::vector<std::pair<int, const char*>> counts =
        shotgun ? std::vector<std::pair<int, const char*>>{{0, "Shoot"},
                                                           {1, "Hurt"},
                                                           {2, "Reload"},
                                                           {4, "Run"},
                                                           {3, "Idle"}}
                : std::vector<std::pair<int, const char*>>{
                      {0, "Shoot"}, {1, "Reload"}, {3, "Hurt"}, {2, "Idle"}};
    for (const auto& [value, state] : counts) {
        anim->SetInteger("animCount", value);
        EXPECT_TRUE(shows(state)) << "animCount " << value;
    }
    // The shared shot step's trigger is taken without leaving the pose.
    anim->SetTrigger("shoot");
    EXPECT_TRUE(shows("Idle"));
    anim->SetTrigger("Dead");
    EXPECT_TRUE(shows("Dead"));
}

INSTANTIATE_TEST_SUITE_P(Zombies, ZombieTemplateTest, ::testing::ValuesIn(kZombies),
                         [](const ::testing::TestParamInfo<ZombieCase>& info) {
                             return std::string(info.param.behaviour);
                         });

// ---------------------------------------------------------------- levels 2 to 20

// A level's zombies by kind: its groups of alternative machine gunners and its cover-taking
// zombies, areas and train stations together, and whether it is a train level.
struct LevelZombies {
    int level;
    int picks, covers;
    bool train;
};

void PrintTo(const LevelZombies& c, std::ostream* os) {
    *os << "level " << c.level;
}

const LevelZombies kLevelZombies[] = {
    {2, 1, 1, false},  {3, 1, 1, false},  {4, 1, 1, false},  {5, 1, 1, false},  {6, 1, 1, true},
    {7, 1, 1, false},  {8, 1, 1, true},   {9, 2, 2, false},  {10, 3, 3, false}, {11, 3, 3, false},
    {12, 3, 4, false}, {13, 3, 4, false}, {14, 4, 5, false}, {15, 4, 5, false}, {16, 5, 7, false},
    {17, 5, 7, false}, {18, 3, 2, true},  {19, 4, 5, true},  {20, 5, 9, false},
};

// The zombies as the levels place them, read from the spawned groups.
class LevelZombiesTest : public InGameFixture, public ::testing::WithParamInterface<LevelZombies> {
  protected:
    void Load() { InGameFixture::Load(GetParam().level); }
    Vector3 Hover(int area) const { return Heli()->HoverPose(area)->transform()->position(); }
    // The train level's controller; its stations belong to the level's last area.
    TrainMovement* Train() const {
        for (TrainMovement* t : engine.FindObjectsOfType<TrainMovement>()) return t;
        return nullptr;
    }
    int Areas() const { return static_cast<int>(Heli()->allTargetsList.size()); }
    // A group of zombies, the pose the helicopter shoots them from and the kills that move
    // the level on there (-1 where nothing is counted: the last station).
    struct Group {
        GameObject* group;
        Vector3 pose;
        int target = -1;
        bool train = false;
    };
    // Each area's group from its hover pose; then, on the train level, each later station's
    // group from the pose the train controller moves the helicopter to (station 1 comes with
    // the area's group).
    std::vector<Group> Groups() const {
        std::vector<Group> groups;
        HelicopterManager* hm = Heli();
        TrainMovement* train = Train();
        auto stationTarget = [&](size_t i) {
            return train && i + 1 < train->allEnemies.size() && i < train->allTargetList.size()
                       ? train->allTargetList[i]
                       : -1;
        };
        for (int k = 1; k <= Areas(); ++k) {
            const bool onTrain = train && k == Areas();
            groups.push_back(
                {hm->allEnemiesChild[static_cast<size_t>(k - 1)].get(), Hover(k),
                 onTrain ? stationTarget(0) : hm->allTargetsList[static_cast<size_t>(k - 1)],
                 onTrain});
        }
        if (train) {
            for (size_t i = 1; i < train->allEnemies.size(); ++i) {
                const bool posed =
                    i - 1 < train->allPositionsList.size() && train->allPositionsList[i - 1];
                EXPECT_TRUE(train->allEnemies[i] && posed) << "station " << i + 1;
                if (train->allEnemies[i] && posed)
                    groups.push_back({train->allEnemies[i].get(),
                                      train->allPositionsList[i - 1]->position(), stationTarget(i),
                                      true});
            }
        }
        return groups;
    }
    // Every group's entries: an area's as the area travel lists them, a station's its children.
    std::vector<GameObject*> Entries() const {
        std::vector<GameObject*> entries;
        HelicopterManager* hm = Heli();
        for (int k = 1; k <= static_cast<int>(hm->allTargetsList.size()); ++k)
            for (const auto& entry : *hm->AreaEnemies(k)) entries.push_back(entry.get());
        if (TrainMovement* train = Train())
            for (size_t i = 1; i < train->allEnemies.size(); ++i)
                if (train->allEnemies[i])
                    for (GameObject* entry : train->allEnemies[i]->children())
                        entries.push_back(entry);
        return entries;
    }
    // Beyond the shot's short ray, with the autopilot's margin: the kill ray counts it.
    static constexpr float kCounted = 20.5f;
};

TEST_P(LevelZombiesTest, EveryZombieAndEveryPointItWalksToIsBeyondTheShortRay) {
    Load();
    ASSERT_GT(QX_Bullet::kMinRaylength, 0);
    for (const auto& [group, hover, target, train] : Groups()) {
        for (DamageManager* z : group->GetComponentsInChildren<DamageManager>(true)) {
            EXPECT_GT(Vector3::Distance(z->transform()->position(), hover), kCounted)
                << z->gameObject()->Path();
        }
        // Entries with points: every child that is not a zombie is a point a mover goes to.
        for (GameObject* entry : group->children()) {
            for (GameObject* point : entry->children()) {
                if (point->GetComponent<DamageManager>()) continue;
                EXPECT_GT(Vector3::Distance(point->transform()->position(), hover), kCounted)
                    << point->Path();
            }
        }
    }
}

// What the area travel reaches to clear the alert flags: the machine gunners of a
// RandomlyActivate entry and the cover-taking zombie as child 0 of its entry, with its three
// cover areas. The train's stations are laid out the same way.
TEST_P(LevelZombiesTest, GroupsAndCoverZombiesAreWhereTheAreaTravelLooks) {
    Load();
    int picks = 0, covers = 0;
    std::set<std::string> kinds;
    for (GameObject* entry : Entries()) {
        for (const auto& c : entry->GetComponentsInChildren<Component>(true))
            if (c->typeName().rfind("Enemy", 0) == 0 && c->typeName() != "EnemyShoot" &&
                c->typeName() != "EnemyHealth")
                kinds.insert(c->typeName());
        if (auto* pick = entry->GetComponent<RandomlyActivate>()) {
            ++picks;
            EXPECT_TRUE(pick->machineGunEnemyType);
            ASSERT_GE(pick->allObjects.size(), 2u) << entry->Path();
            for (const auto& body : pick->allObjects) {
                ASSERT_TRUE(body) << entry->Path();
                EXPECT_EQ(body->parent(), entry);
                EXPECT_NE(body->GetComponent<EnemyMachineGun>(), nullptr) << body->Path();
            }
        }
        if (entry->transform()->childCount() == 0) continue;
        auto* hiding = entry->transform()->GetChild(0)->GetComponent<EnemyHiding>();
        if (!hiding) continue;
        ++covers;
        EXPECT_EQ(hiding->totalAreas, 3);
        EXPECT_TRUE(hiding->target1 && hiding->target2 && hiding->runningTarget);
        for (const auto* route :
             {&hiding->wayPointList, &hiding->wayPointListArea2, &hiding->wayPointListArea3}) {
            ASSERT_FALSE(route->empty());
            for (const auto& p : *route) EXPECT_TRUE(p);
        }
        // Each cover stands at the end of the route that leads to it.
        EXPECT_EQ(hiding->area1TweenObj->transform()->position(),
                  hiding->wayPointList.back()->position());
        EXPECT_EQ(hiding->area2TweenObj->transform()->position(),
                  hiding->wayPointListArea2.back()->position());
        EXPECT_EQ(hiding->area3TweenObj->transform()->position(),
                  hiding->wayPointListArea3.back()->position());
    }
    EXPECT_EQ(picks, GetParam().picks) << "groups of alternative machine gunners";
    EXPECT_EQ(covers, GetParam().covers) << "cover-taking zombies";
    EXPECT_GE(kinds.size(), 6u) << "zombies of several types";
}

// Entries of the group that hold a zombie; alternative bodies share one.
int ZombieEntries(const GameObject* group) {
    int n = 0;
    for (const GameObject* entry : group->children())
        n += !entry->GetComponentsInChildren<DamageManager>(true).empty();
    return n;
}

// A group short of its target would leave the level stuck there: each holds a spare. On the
// train the stations' targets are the controller's, and the last area's own target is for all
// the stations together.
TEST_P(LevelZombiesTest, EachGroupHoldsMoreZombiesThanItsTarget) {
    Load();
    const std::vector<Group> groups = Groups();
    int onTrain = 0;
    for (const Group& g : groups) {
        const int zombies = ZombieEntries(g.group);
        if (g.train) onTrain += zombies;
        if (g.target >= 0) {
            EXPECT_GT(zombies, g.target) << g.group->Path();
        } else {
            EXPECT_GT(zombies, 0) << g.group->Path() << ", the last station";
        }
    }
    EXPECT_EQ(Train() != nullptr, GetParam().train);
    if (Train()) {
        EXPECT_GT(onTrain, Heli()->allTargetsList.back()) << "the stations together";
    }
}

// The train counts a station's kills as their dead bodies go, so on the train every fall of
// every zombie carries the destroy notice; elsewhere none does.
TEST_P(LevelZombiesTest, DeadBodiesCarryTheDestroyNoticeOnTheTrainOnly) {
    Load();
    int records = 0;
    for (const Group& g : Groups()) {
        for (DamageManager* z : g.group->GetComponentsInChildren<DamageManager>(true)) {
            ++records;
            ASSERT_FALSE(z->deadbody.empty()) << z->gameObject()->Path();
            for (const Prefab& body : z->deadbody) {
                ASSERT_TRUE(body) << z->gameObject()->Path() << " " << body.file;
                EXPECT_EQ(body.get()->GetComponent<OnDestroyEnemy>() != nullptr, g.train)
                    << z->gameObject()->Path() << " " << body.file;
            }
        }
    }
    EXPECT_GT(records, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelZombiesTest, ::testing::ValuesIn(kLevelZombies),
                         [](const ::testing::TestParamInfo<LevelZombies>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// ---------------------------------------------------------------- the ladder

// What a level puts up against the player: its zombies by behaviour (alternative bodies once),
// its machines, its combat areas with the train's extra stations, and its kill targets.
struct Opposition {
    std::map<std::string, int> kinds;
    int stops = 0, kills = 0;
};

class LadderContentTest : public InGameFixture {
  protected:
    Opposition Of(int level) {
        Load(level);
        Opposition o;
        HelicopterManager* hm = Heli();
        std::vector<GameObject*> places{gm->ActiveLevelRoot()};
        for (const auto& g : hm->allEnemiesChild) places.push_back(g.get());
        for (GameObject* place : places) {
            for (const Component* c : place->GetComponentsInChildren<Component>(true)) {
                const std::string& type = c->typeName();
                const bool zombie = c->gameObject()->GetComponent<DamageManager>() &&
                                    type.rfind("Enemy", 0) == 0 && type != "EnemyShoot" &&
                                    type != "EnemyHealth";
                const bool machine = type == "HelicopterAi" || type == "EnemyTank" ||
                                     type == "ShipTank" || type == "SpeedBoats" ||
                                     type == "JeepMovement" || type == "TrainMovement";
                // An alternative body counts once, with the first of its group.
                const GameObject* parent = c->gameObject()->parent();
                const auto* pick = parent ? parent->GetComponent<RandomlyActivate>() : nullptr;
                if (zombie && pick && pick->allObjects.front().get() != c->gameObject()) continue;
                if (zombie || machine) ++o.kinds[type];
            }
        }
        o.stops = static_cast<int>(hm->allTargetsList.size());
        if (auto* train = gm->ActiveLevelRoot()->GetComponentInChildren<TrainMovement>(true))
            o.stops += static_cast<int>(train->allEnemies.size()) - 1;
        for (int t : hm->allTargetsList) o.kills += t;
        return o;
    }
};

// Every zombie type and every machine stands on several levels of the ladder.
TEST_F(LadderContentTest, EveryZombieTypeAndMachineComesOnSeveralLevels) {
    std::map<std::string, int> levels;
    for (int n = 2; n <= 20; ++n)
        for (const auto& [kind, count] : Of(n).kinds) levels[kind] += count > 0;
    for (const char* kind :
         {"EnemyPatrol", "Enemy", "EnemyHideShoot", "EnemyMachineGun", "EnemyHiding",
          "EnemyShotGun", "EnemySniper", "EnemyTank", "HelicopterAi", "ShipTank", "SpeedBoats",
          "JeepMovement", "TrainMovement"})
        EXPECT_GE(levels[kind], 3) << kind;
}

// From world to world the levels get harder: more stops on the way, more kills to make, and
// more of the zombies and machines that hurt most (machine gunners, snipers, cover-taking
// zombies, tanks) on each level on average.
TEST_F(LadderContentTest, TheLadderGetsHarderFromWorldToWorld) {
    struct Band {
        int from, to;
        double stops = 0, kills = 0, heavy = 0;
    };
    Band bands[] = {{2, 6}, {7, 10}, {11, 15}, {16, 20}};
    for (Band& b : bands) {
        for (int n = b.from; n <= b.to; ++n) {
            Opposition o = Of(n);
            b.stops += o.stops;
            b.kills += o.kills;
            b.heavy += o.kinds["EnemyMachineGun"] + o.kinds["EnemySniper"] +
                       o.kinds["EnemyHiding"] + o.kinds["EnemyTank"];
        }
        const double levels = b.to - b.from + 1;
        b.stops /= levels;
        b.kills /= levels;
        b.heavy /= levels;
    }
    for (size_t i = 1; i < std::size(bands); ++i) {
        const Band& easier = bands[i - 1];
        const Band& harder = bands[i];
        EXPECT_GT(harder.stops, easier.stops) << "levels " << harder.from << " to " << harder.to;
        EXPECT_GT(harder.kills, easier.kills) << "levels " << harder.from << " to " << harder.to;
        EXPECT_GT(harder.heavy, easier.heavy) << "levels " << harder.from << " to " << harder.to;
    }
}

}  // namespace
}  // namespace vx::testing
