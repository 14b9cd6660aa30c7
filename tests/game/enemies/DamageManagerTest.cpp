/*
 * Tests an enemy's hit-point record: how damage empties it, when and with which body the enemy
 * dies, how the body takes over the pose, and which behaviour a hit wakes. Zombie builds a record
 * with its bodies and health bar and steps once, so that it has started with 10 points. Death
 * comes by two paths, at once inside a call that names a body index, or at the next frame check,
 * which draws a body at random. Reactions are looked up by behaviour name, so registered probes
 * stand in for the behaviours and write their names to one shared list.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "game/enemies/DamageManager.h"
#include "game/menus/LevelSelection.h"
#include "game/weapons/Hit_Body.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ScreenTexture.h"
#include "tests/game/enemies/EnemyFixture.h"

// The record routes hit reactions to behaviours by name. The probes below extend the build's
// own behaviour class where one exists and take the bare name where none does yet.
#if __has_include("game/enemies/Enemy.h")
#include "game/enemies/Enemy.h"
// Defined only when the header exists; the matching #ifdef further down then picks the real class
// as the probe's base. The other four switches work the same way.
#define VX_REAL_ENEMY 1
#endif
#if __has_include("game/enemies/EnemyMachineGun.h")
#include "game/enemies/EnemyMachineGun.h"
#define VX_REAL_ENEMY_MACHINE_GUN 1
#endif
#if __has_include("game/enemies/EnemyPatrol.h")
#include "game/enemies/EnemyPatrol.h"
#define VX_REAL_ENEMY_PATROL 1
#endif
#if __has_include("game/enemies/EnemyHiding.h")
#include "game/enemies/EnemyHiding.h"
#define VX_REAL_ENEMY_HIDING 1
#endif
#if __has_include("game/enemies/EnemyHideShoot.h")
#include "game/enemies/EnemyHideShoot.h"
#define VX_REAL_ENEMY_HIDE_SHOOT 1
#endif

namespace vx::testing {
namespace {

// One list for all probes that lives as long as the process, so entries from an earlier call or
// test stay until cleared. Tests clear it just before the call they check.
std::vector<std::string>& HurtCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// The name is a template argument, so each probe is a type of its own without needing a field.
// Such an argument needs an array with static storage, so the names below are namespace-scope
// arrays and not literals.
template <class B, const char* Name>
struct HurtProbe : B {
    void Hurt() { HurtCalls().push_back(Name); }
};

template <class B, const char* Name>
bool DeclareProbe(const char* typeName) {
    using P = HurtProbe<B, Name>;
    return Registry::Declare<P>(typeName, [](TypeBuilder<P>& t) {
        // Only a real behaviour is declared as a base, which lets the probe count as that
        // behaviour; a probe built straight on Component skips the call at compile time.
        if constexpr (!std::is_same_v<B, Component>) t.template Base<B>();
        // Hurt is published under the method name that the record calls, so the C++ name does not
        // matter to the routing.
        t.Method("HurtAndShootAgain", &P::Hurt);
    });
}

constexpr char kEnemy[] = "Enemy";
constexpr char kMachineGun[] = "EnemyMachineGun";
constexpr char kPatrol[] = "EnemyPatrol";
constexpr char kHiding[] = "EnemyHiding";
constexpr char kHideShoot[] = "EnemyHideShoot";

#ifdef VX_REAL_ENEMY
using EnemyProbe = HurtProbe<Enemy, kEnemy>;
// The constant exists for its initialiser, which registers the probe type before the tests run.
// The probe needs a type name of its own here, since Enemy is taken by the real class; in the
// other branch it registers as Enemy itself.
[[maybe_unused]] const bool kEnemyProbe = DeclareProbe<Enemy, kEnemy>("EnemyHurtProbe");
#else
using EnemyProbe = HurtProbe<Component, kEnemy>;
[[maybe_unused]] const bool kEnemyProbe = DeclareProbe<Component, kEnemy>(kEnemy);
#endif
#ifdef VX_REAL_ENEMY_MACHINE_GUN
using MachineGunProbe = HurtProbe<EnemyMachineGun, kMachineGun>;
[[maybe_unused]] const bool kMachineGunProbe =
    DeclareProbe<EnemyMachineGun, kMachineGun>("EnemyMachineGunHurtProbe");
#else
using MachineGunProbe = HurtProbe<Component, kMachineGun>;
[[maybe_unused]] const bool kMachineGunProbe = DeclareProbe<Component, kMachineGun>(kMachineGun);
#endif
#ifdef VX_REAL_ENEMY_PATROL
using PatrolProbe = HurtProbe<EnemyPatrol, kPatrol>;
[[maybe_unused]] const bool kPatrolProbe =
    DeclareProbe<EnemyPatrol, kPatrol>("EnemyPatrolHurtProbe");
#else
using PatrolProbe = HurtProbe<Component, kPatrol>;
[[maybe_unused]] const bool kPatrolProbe = DeclareProbe<Component, kPatrol>(kPatrol);
#endif
#ifdef VX_REAL_ENEMY_HIDING
using HidingProbe = HurtProbe<EnemyHiding, kHiding>;
[[maybe_unused]] const bool kHidingProbe =
    DeclareProbe<EnemyHiding, kHiding>("EnemyHidingHurtProbe");
#else
using HidingProbe = HurtProbe<Component, kHiding>;
[[maybe_unused]] const bool kHidingProbe = DeclareProbe<Component, kHiding>(kHiding);
#endif
#ifdef VX_REAL_ENEMY_HIDE_SHOOT
using HideShootProbe = HurtProbe<EnemyHideShoot, kHideShoot>;
[[maybe_unused]] const bool kHideShootProbe =
    DeclareProbe<EnemyHideShoot, kHideShoot>("EnemyHideShootHurtProbe");
#else
using HideShootProbe = HurtProbe<Component, kHideShoot>;
[[maybe_unused]] const bool kHideShootProbe = DeclareProbe<Component, kHideShoot>(kHideShoot);
#endif

class DamageManagerTest : public EnemyFixture {
  protected:
    DamageManagerTest() {
        HurtCalls().clear();
        area = engine.CreateObject("Area");
        // The area stands away from the origin, so a body placed with local and world positions
        // mixed up would land 20 units off.
        area->transform()->SetPosition({0, 0, 20});
    }

    // A zombie of the given dead-body templates in the area, its record started (hp 10).
    DamageManager* Zombie(const std::vector<Prefab>& bodies, Vector3 at = {},
                          const std::string& name = "Zombie") {
        GameObject* z = engine.CreateObject(name, area);
        z->tag = "Enemy";
        z->transform()->SetPosition(at);
        auto* bar = engine.CreateObject("HealthBar", z)->AddComponent<ScreenTexture>();
        bar->pixelInset = Rect(-32, 40, 64, 8);
        auto* record = z->AddComponent<DamageManager>();
        record->deadbody = bodies;
        record->healthBar = bar;
        // Bodies and bar are set before this step, which starts the record and brings hp from 100
        // to 10. A test that wants other points has to write them afterwards.
        engine.Step();
        return record;
    }
    // The order gives the indexes that the suffix tests rely on: DeadA is 0, DeadB 1 and DeadC 2.
    std::vector<Prefab> ThreeBodies() {
        return {Template("DeadA"), Template("DeadB"), Template("DeadC")};
    }
    // Fills in only the point and the transform; the other fields of the hit keep their defaults.
    static RaycastHit HitOn(Component* zone) {
        RaycastHit hit;
        hit.point = zone->transform()->position();
        hit.transform = zone->transform();
        return hit;
    }

    GameObject* area = nullptr;
};

// ---------------------------------------------------------------- hit points and death

TEST_F(DamageManagerTest, RecordStartsWithTenHitPoints) {
    auto* record = engine.CreateObject("Zombie")->AddComponent<DamageManager>();
    // The field's own default, still there until the first frame runs.
    EXPECT_EQ(record->hp, 100);
    engine.Step();
    EXPECT_EQ(record->hp, 10);
}

TEST_F(DamageManagerTest, PointsEmptiedByAHitDieAtTheNextFrameCheckNotInsideTheHit) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*empty)(DamageManager*);
    };
    const Case cases[] = {
        {"two 5-point hits",
         [](DamageManager* r) {
             r->ApplyDamage(5, {}, 30);
             r->ApplyDamage(5, {}, 30);
         }},
        {"one hit past zero", [](DamageManager* r) { r->ApplyDamage(25, {}, 30); }},
        {"the kill ray's write", [](DamageManager* r) { r->hp = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageManager* record = Zombie({Template("Dead")});
        c.empty(record);
        // The cases leave 10 - 5 - 5 = 0, 10 - 25 = -15 and a written 0; zero and below both count
        // as empty.
        EXPECT_LE(record->hp, 0);
        EXPECT_TRUE(record->gameObject()->activeSelf());
        EXPECT_EQ(Count("Dead(Clone)"), 0);
        EXPECT_TRUE(record->healthBar->enabled());
        engine.Step();
        EXPECT_FALSE(record->gameObject()->activeSelf());
        EXPECT_EQ(Count("Dead(Clone)"), 1);
        EXPECT_FALSE(record->healthBar->enabled());
        // Outlasts the eight seconds that a dead body stays, so the next case counts its bodies
        // from zero again.
        engine.Advance(8.1);
    }
}

TEST_F(DamageManagerTest, DamageWithASuffixDiesInsideTheCallWithThatBody) {
    DamageManager* record = Zombie(ThreeBodies());
    record->ApplyDamage(4, {1, 0, 0}, 12.5f, 2);
    // 10 - 4 leaves 6, so the suffix has no effect yet. The next hit takes 6 - 6 = 0 and the
    // zombie is gone without a step in between.
    EXPECT_EQ(record->hp, 6);
    EXPECT_FLOAT_EQ(record->distancedamage, 12.5f);
    EXPECT_TRUE(record->gameObject()->activeSelf());
    record->ApplyDamage(6, {}, 3, 2);
    EXPECT_FALSE(record->gameObject()->activeSelf());
    EXPECT_EQ(Count("DeadC(Clone)"), 1);
    EXPECT_EQ(Count("DeadA(Clone)") + Count("DeadB(Clone)"), 0);
}

TEST_F(DamageManagerTest, DamageOnAnEmptiedRecordChangesNothing) {
    DamageManager* record = Zombie({Template("Dead")});
    record->ApplyDamage(10, {}, 7);
    ASSERT_EQ(record->hp, 0);
    // Neither form of the call may touch an emptied record: the distance stays 7 from the hit that
    // emptied it, and the form with a suffix must not cause a death either.
    record->ApplyDamage(5, {}, 99);
    record->ApplyDamage(5, {}, 99, 0);
    EXPECT_EQ(record->hp, 0);
    EXPECT_FLOAT_EQ(record->distancedamage, 7);
    EXPECT_EQ(Count("Dead(Clone)"), 0) << "no death inside a call on an emptied record";
}

TEST_F(DamageManagerTest, DeadWithSuffixZeroAlwaysLeavesTheFirstBody) {
    const std::vector<Prefab> bodies = ThreeBodies();
    std::vector<DamageManager*> records;
    // With a random draw among three bodies, twenty times DeadA would come up about once in 3.5
    // billion runs (3^20).
    for (int i = 0; i < 20; ++i) records.push_back(Zombie(bodies, {static_cast<float>(i), 0, 0}));
    for (DamageManager* r : records) r->Dead(0);
    EXPECT_EQ(Count("DeadA(Clone)"), 20);
    EXPECT_EQ(Count("DeadB(Clone)") + Count("DeadC(Clone)"), 0);
    // The zombies are gone before their check could draw another.
    engine.Step();
    EXPECT_EQ(Count("DeadA(Clone)"), 20);
}

TEST_F(DamageManagerTest, FrameCheckDrawsEveryTemplateAndNoneBeyondTheList) {
    const std::vector<Prefab> bodies = ThreeBodies();
    std::vector<DamageManager*> records;
    for (int i = 0; i < 60; ++i) records.push_back(Zombie(bodies, {static_cast<float>(i), 0, 0}));
    // Seeded after the zombies are made, so the draws start from a known state and the counts
    // repeat from run to run. With 60 draws over three bodies, about 20 of each are to be
    // expected.
    engine.random().Seed(20240611);
    for (DamageManager* r : records) r->hp = 0;
    engine.Step();
    // An index past the list would leave its zombie standing without a body.
    for (DamageManager* r : records) EXPECT_FALSE(r->gameObject()->activeSelf());
    const int a = Count("DeadA(Clone)"), b = Count("DeadB(Clone)"), c = Count("DeadC(Clone)");
    EXPECT_EQ(a + b + c, 60);
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_GT(c, 0);
}

TEST_F(DamageManagerTest, IndexOutsideTheListOnlyHidesTheBar) {
    // Valid indexes are 0 to 2, so these are one below, the first beyond and one far beyond.
    for (int suffix : {-1, 3, 40}) {
        SCOPED_TRACE(suffix);
        DamageManager* record = Zombie(ThreeBodies());
        record->Dead(suffix);
        EXPECT_TRUE(record->gameObject()->activeSelf());
        EXPECT_FALSE(record->healthBar->enabled());
        // Dead itself leaves the points alone, so the record still counts as alive for the frame
        // check.
        EXPECT_EQ(record->hp, 10);
    }
    EXPECT_EQ(Count("DeadA(Clone)") + Count("DeadB(Clone)") + Count("DeadC(Clone)"), 0);
}

TEST_F(DamageManagerTest, RecordWithoutBodiesKeepsItsZombieAndRepeatsHarmlessly) {
    DamageManager* record = Zombie({});
    record->hp = -3;
    // The points stay below zero, so the death check comes up again in each of the five frames and
    // must not change anything further.
    engine.Step(5);
    EXPECT_TRUE(record->gameObject()->activeSelf());
    EXPECT_FALSE(record->healthBar->enabled());
    EXPECT_EQ(record->hp, -3);
}

// ---------------------------------------------------------------- the dead body's pose

TEST_F(DamageManagerTest, DeadBodyTakesThePoseByChildNameAndVanishesAfterEightSeconds) {
    Prefab dead = Template("Ragdoll", {"Hips/Spine/Head", "Hips/LegL", "Blood"});
    Transform* blood = dead.get()->transform()->Find("Blood");
    blood->SetLocalPosition({0, 0.05f, 0.3f});
    blood->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // Turned away from the zombie's own spine, so the later comparison cannot hold unless the pose
    // was really copied.
    dead.get()->transform()->Find("Hips/Spine")->SetLocalRotation(Quaternion::Euler(0, 0, 80));

    DamageManager* record = Zombie({dead}, {2, 0, 5});
    GameObject* z = record->gameObject();
    z->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    GameObject* hips = Child(z, "Hips");
    hips->transform()->SetLocalPosition({0, 1, 0});
    GameObject* spine = Child(z, "Hips/Spine");
    spine->transform()->SetLocalPosition({0, 0.4f, 0.1f});
    // The zombie's parts are turned and moved differently at each level, so a wrong parent or a
    // skipped child shows in the world poses below it.
    spine->transform()->SetLocalRotation(Quaternion::Euler(25, 0, 0));
    GameObject* head = Child(z, "Hips/Spine/Head");
    head->transform()->SetLocalPosition({0, 0.5f, 0});
    head->transform()->SetLocalRotation(Quaternion::Euler(0, -40, 10));
    Child(z, "Hips/LegL")->transform()->SetLocalPosition({-0.2f, -0.5f, 0});
    Child(z, "Gun");  // no namesake in the dead body

    record->hp = 0;
    engine.Step();
    GameObject* body = engine.Find("Ragdoll(Clone)");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform()->parent(), area->transform());
    EXPECT_TRUE(body->activeInHierarchy());
    // The empty path stands for the root object itself, which must take the zombie's place and
    // turn as well.
    for (const char* path : {"", "Hips", "Hips/Spine", "Hips/Spine/Head", "Hips/LegL"}) {
        SCOPED_TRACE(path);
        Transform* from = *path ? z->transform()->Find(path) : z->transform();
        Transform* to = *path ? body->transform()->Find(path) : body->transform();
        ASSERT_NE(to, nullptr);
        EXPECT_TRUE(Close(to->position(), from->position()));
        EXPECT_TRUE(SameTurn(to->rotation(), from->rotation()));
    }
    // Children without a namesake keep the template's pose.
    Transform* keptBlood = body->transform()->Find("Blood");
    EXPECT_TRUE(Close(keptBlood->localPosition(), {0, 0.05f, 0.3f}));
    EXPECT_TRUE(SameTurn(keptBlood->localRotation(), Quaternion::Euler(90, 0, 0)));
    // Only the poses of shared names are carried over; the zombie's extra child is not created in
    // the body.
    EXPECT_EQ(body->transform()->Find("Gun"), nullptr);

    // Brackets the eight seconds: still there after 7.9, gone after 7.9 + 0.2 = 8.1.
    engine.Advance(7.9);
    EXPECT_EQ(Count("Ragdoll(Clone)"), 1);
    engine.Advance(0.2);
    EXPECT_EQ(Count("Ragdoll(Clone)"), 0);
}

// ---------------------------------------------------------------- hit reactions

class HurtRoutingTest : public DamageManagerTest {
  protected:
    // A zombie carrying every behaviour the codes name, so a wrong route shows.
    DamageManager* ZombieWithAllBehaviours(int enemyType) {
        DamageManager* record = Zombie({Template("Dead")});
        GameObject* z = record->gameObject();
        z->AddComponent<EnemyProbe>();
        z->AddComponent<MachineGunProbe>();
        z->AddComponent<PatrolProbe>();
        z->AddComponent<HidingProbe>();
        z->AddComponent<HideShootProbe>();
        record->EnemyType = enemyType;
        // Gives the added behaviours a frame to start in, so their start is over before a test
        // sends a hit.
        engine.Step();
        return record;
    }
};

TEST_F(HurtRoutingTest, EachCodeReachesItsOwnBehaviourOnce) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"Enemy"}},
        {2, {"EnemyMachineGun"}},
        {3, {"EnemyPatrol"}},
        {4, {"EnemyHiding"}},
        {5, {"EnemyHideShoot"}},
        {0, {}},
        {6, {}},
        {-1, {}},
    };
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        DamageManager* record = ZombieWithAllBehaviours(code);
        HurtCalls().clear();
        // Drops the lines logged so far, so the next take holds only what HurtAnimation wrote.
        engine.log().TakeNew();
        record->HurtAnimation();
        EXPECT_EQ(HurtCalls(), expected);
        const auto lines = engine.log().TakeNew();
        // One line is written for each code, also for 0, 6 and -1, which wake nothing.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("EnemyType " + std::to_string(code)), std::string::npos)
            << lines[0];
        EXPECT_EQ(record->hp, 10);
    }
}

TEST_F(HurtRoutingTest, BodyHitOnCodeZeroTakesTheDamageWithoutAReaction) {
    DamageManager* record = ZombieWithAllBehaviours(0);
    auto* zone = record->gameObject()->AddComponent<Hit_Body>();
    engine.Step();
    zone->healthDecreaseFactor = 5;
    HurtCalls().clear();
    zone->OnHit(HitOn(zone), nullptr);
    // Two hits of 5 use up the 10 points. The zombie still stands after the second one, since a
    // body hit leaves the death to the next frame check.
    EXPECT_EQ(record->hp, 5);
    EXPECT_TRUE(HurtCalls().empty());
    zone->OnHit(HitOn(zone), nullptr);
    EXPECT_TRUE(HurtCalls().empty());
    engine.Step();
    EXPECT_FALSE(record->gameObject()->activeSelf());
}

TEST_F(HurtRoutingTest, BodyHitReactsBeforeItLowersThePoints) {
    DamageManager* record = ZombieWithAllBehaviours(3);
    auto* zone = record->gameObject()->AddComponent<Hit_Body>();
    engine.Step();
    zone->healthDecreaseFactor = 5;
    HurtCalls().clear();
    zone->OnHit(HitOn(zone), nullptr);
    zone->OnHit(HitOn(zone), nullptr);
    // The second hit starts with 5 points left and ends with 0. Lowering the points first would
    // have the reaction run on an emptied record.
    EXPECT_EQ(HurtCalls(), (std::vector<std::string>{"EnemyPatrol", "EnemyPatrol"}));
    EXPECT_EQ(record->hp, 0);
}

TEST_F(HurtRoutingTest, CodeWithoutItsBehaviourSaysSoAndStillTakesTheDamage) {
    DamageManager* record = Zombie({Template("Dead")});
    record->EnemyType = 3;
    // The zombie does have a behaviour, but not the one that code 3 names; it must not be used as
    // a substitute.
    record->gameObject()->AddComponent<EnemyProbe>();
    auto* zone = record->gameObject()->AddComponent<Hit_Body>();
    engine.Step();
    zone->healthDecreaseFactor = 4;
    engine.log().TakeNew();
    zone->OnHit(HitOn(zone), nullptr);
    EXPECT_TRUE(HurtCalls().empty());
    EXPECT_EQ(record->hp, 6);
    EXPECT_TRUE(Logged("no EnemyPatrol with HurtAndShootAgain"));
}

// ---------------------------------------------------------------- per-level switch

TEST_F(DamageManagerTest, LevelSwitchSetsPointsForTheFirstThreeLevelsOnly) {
    const std::pair<int, int> cases[] = {{1, 10}, {2, 20}, {3, 10}, {4, 7}, {20, 7}, {0, 7}};
    for (const auto& [level, hp] : cases) {
        SCOPED_TRACE(level);
        DamageManager* record = Zombie({});
        // 7 is neither the start value nor one the switch writes, so finding it again proves that
        // levels 4, 20 and 0 left the record alone, and finding 10 proves a write.
        record->hp = 7;
        // A static shared by the whole process; it is set before the call because the switch reads
        // it there.
        LevelSelection::selectedLevel = level;
        // Called by its registered name, so the spelling has to match the registration exactly.
        record->CallMethod("SwitchEnemeyLevelHealth");
        EXPECT_EQ(record->hp, hp);
    }
}

}  // namespace
}  // namespace vx::testing
