/*
 * Fires rifle shots and grenades into small scenes and checks what they do to zombies, boards,
 * boxes, a tank, the camera and the kill counters. A test places its targets, runs a frame or
 * settles the zones, fires, changes the shot's fields if it must, and then steps the engine,
 * because the shot makes its first ray tests in that next step. Targets within 20 units meet the
 * short ray at once, while farther ones meet the kill ray first and the flying shot later. The
 * counters are static members of GameManager, and the expected values take them to be zero when a
 * test begins. A shot that may end during a step is held by a Ref, which turns false when its
 * object is gone.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyTank.h"
#include "game/weapons/ActionCamera.h"
#include "game/weapons/ActionPreset.h"
#include "game/weapons/CameraShakeNew.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Body.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Renderer.h"
#include "tests/CaseName.h"
#include "tests/game/weapons/ShotFixture.h"

namespace vx::testing {
namespace {

// An empty subclass gives the plain tests their own suite name, while the parameterised suites
// below derive from the same ShotFixture.
class ShotTest : public ShotFixture {};

// ---------------------------------------------------------------- the kill ray

TEST_F(ShotTest, FarZombieDiesFromTheKillRayInTheShotsFirstFrameAndIsCountedOnce) {
    GameObject* z = Zombie({0, 0, 40});
    engine.Step();
    Fire({0, 1, 0});
    engine.Step();
    EXPECT_EQ(Record(z)->hp, 0);
    EXPECT_FALSE(z->GetComponent<Collider>()->enabled());
    EXPECT_EQ(GameManager::EnemyCount, 1);
    EXPECT_EQ(GameManager::enemiesKilled, 1);
    EXPECT_EQ(GameManager::levelReward, 500);

    engine.Advance(1);  // the same shot flies on and the body is swapped for a dead one
    // The counters must still read 1, 1 and 500 after the shot has flown on: a body already killed
    // by the ray may not be counted again when the shot gets there or when the dead body appears.
    EXPECT_FALSE(z->activeSelf());
    EXPECT_EQ(Count("ZombieDeadBody(Clone)"), 1);
    EXPECT_EQ(GameManager::EnemyCount, 1);
    EXPECT_EQ(GameManager::enemiesKilled, 1);
    EXPECT_EQ(GameManager::levelReward, 500);
}

TEST_F(ShotTest, EveryCountedKillAsksForTheAreaTarget) {
    // The first area asks for 2 kills, so the first kill must leave the count at 1 with nothing
    // scheduled, and the second must trigger the change of area.
    GameManager* gm = Level({2, 5});
    GameObject* a = Zombie({-3, 0, 40});
    GameObject* b = Zombie({3, 0, 40});
    engine.Step();

    Fire({-3, 1, 0});
    engine.Step();
    EXPECT_EQ(GameManager::EnemyCount, 1);
    EXPECT_FALSE(gm->IsInvoking("ActivateHelicopterWayPoints"));

    Fire({3, 1, 0});
    engine.Step();
    // The second kill meets the target of 2: the controller restarts the count and moves on.
    EXPECT_EQ(GameManager::EnemyCount, 0);
    // EnemyCount belongs to the current area and restarts, while enemiesKilled and levelReward run
    // on: two kills at 500 each give 1000.
    EXPECT_TRUE(gm->IsInvoking("ActivateHelicopterWayPoints"));
    EXPECT_EQ(GameManager::enemiesKilled, 2);
    EXPECT_EQ(GameManager::levelReward, 1000);
    EXPECT_EQ(Record(a)->hp, 0);
    EXPECT_EQ(Record(b)->hp, 0);
}

TEST_F(ShotTest, KillRayIgnoresWhatIsNotAnEnemyBody) {
    GameObject* z = Zombie({0, 0, 40});
    // The wall's near face is at 29.5, beyond the short ray, so the first frame tests the kill ray
    // alone. The wall takes that ray and the zombie behind it keeps its full health of 10.
    Box("Wall", {0, 1, 30}, {4, 4, 1});
    engine.Step();
    Fire({0, 1, 0});
    engine.Step();
    EXPECT_EQ(Record(z)->hp, 10);
    EXPECT_EQ(GameManager::EnemyCount, 0);
}

// ---------------------------------------------------------------- body and head

TEST_F(ShotTest, NearZombieTakesBodyDamageFirstAndTheShotEndsOnItsSurface) {
    // Gun 0 takes one point of the zombie's 10, so the zombie survives and the body hit shows as
    // 9, whereas a kill by the ray would show as 0.
    Guns(0);
    GameObject* z = Zombie({0, 0, 10});
    SettleZones();
    // The shot is destroyed within the step, so a raw pointer could not be tested afterwards.
    Ref<QX_Bullet> shot = Fire({0, 1, 0});
    engine.Step();
    EXPECT_EQ(Record(z)->hp, 9);
    EXPECT_TRUE(engine.log().Contains("hurt, EnemyType 0"));
    GameObject* dust = engine.Find("BulletImpact(Clone)");
    ASSERT_NE(dust, nullptr);
    // The body's surface lies 0.4 in front of the zombie's position at 10, and the effect sits on
    // that surface, not at the centre.
    EXPECT_NEAR(dust->transform()->position().z, 9.6f, 1e-3f);
    // The kill ray of that frame starts on the body's surface, which its zone has dealt with.
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_FALSE(shot) << "a shot that reached its target ends with the frame";
}

// The number of hits follows from 10 health and the gun's whole-number damage, rounded up. Four
// hits fit a damage of 3: health goes 7, 4, 1 and then -2.
struct BodyHitsCase {
    int gun;
    int hitsToKill;
};

// GoogleTest finds this function through the argument's namespace, so it must stay beside the
// struct; without it a failing case would be shown as raw bytes.
void PrintTo(const BodyHitsCase& c, std::ostream* os) {
    *os << "gun " << c.gun << ", " << c.hitsToKill << " hits";
}

class BodyHitsTest : public ShotFixture, public ::testing::WithParamInterface<BodyHitsCase> {};

TEST_P(BodyHitsTest, BodyHitsTakeTheGunsPowerAndTheDeathIsNotCounted) {
    const BodyHitsCase& c = GetParam();
    Guns(c.gun);
    GameObject* z = Zombie({0, 0, 10});
    SettleZones();
    // The damage comes from the game's own table while the number of hits is fixed in the cases,
    // so a change of power that alters how many shots a kill takes fails here.
    const int damage = Hit_Body::Power(c.gun).damage;
    // Runs up to the hit before the last. It asserts rather than expects, since one wrong step
    // would make all the later health values wrong too.
    for (int i = 1; i < c.hitsToKill; ++i) {
        FireAndStep({0, 1, 0});
        ASSERT_EQ(Record(z)->hp, 10 - i * damage) << "hit " << i;
        ASSERT_TRUE(z->activeSelf());
    }
    FireAndStep({0, 1, 0});
    // The last hit may take more than is left, as with 3 points off a health of 1, so zero or
    // below is accepted.
    EXPECT_LE(Record(z)->hp, 0);
    EXPECT_FALSE(z->activeSelf());
    EXPECT_EQ(Count("ZombieDeadBody(Clone)"), 1);
    // A death by body hits swaps in the dead body just as the kill ray's does, but leaves both
    // counters alone.
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
}

// The last argument names each case after its gun. These names must be unique within the suite, so
// a gun can be listed only once.
INSTANTIATE_TEST_SUITE_P(Guns, BodyHitsTest,
                         ::testing::Values(BodyHitsCase{0, 10}, BodyHitsCase{1, 5},
                                           BodyHitsCase{2, 4}, BodyHitsCase{4, 4},
                                           BodyHitsCase{5, 2}, BodyHitsCase{8, 2}),
                         [](const auto& info) { return "Gun" + std::to_string(info.param.gun); });

TEST_F(ShotTest, BodyHitShortensTheBarByTheGunsStep) {
    Guns(1);
    GameObject* z = Zombie({0, 0, 10});
    SettleZones();
    const float width = Bar(z)->pixelInset.width;  // 64: five steps of 12.8 with gun 1
    FireAndStep({0, 1, 0});
    // One hit takes a fifth of the full width, from 64 to 51.2. The step depends on the gun, which
    // is why the gun is chosen before the zombie is made and its zones settle.
    EXPECT_NEAR(Bar(z)->pixelInset.width, width - width / 5, 1e-3f);
    // With the shot above these make five, which is also the number of hits that kills with gun 1,
    // so the bar runs out together with the zombie's health.
    for (int i = 0; i < 4; ++i) FireAndStep({0, 1, 0});
    // Five steps of 64 / 5 leave float noise at most: the bar is empty and collapses.
    EXPECT_EQ(Bar(z)->pixelInset.width, 0);
    EXPECT_EQ(Bar(z)->pixelInset.x, 0);
    EXPECT_EQ(Bar(z)->pixelInset.y, 0);
    EXPECT_EQ(Bar(z)->pixelInset.height, 0);
}

TEST_F(ShotTest, HeadShotKillsAtOnceAndCountsAHeadShotButNotTheTarget) {
    GameObject* z = Zombie({0, 0, 10});
    engine.Step();
    // A height of 1.62 puts the line of fire through the head; the body tests fire at height 1.
    Fire({0, 1.62f, 0});
    engine.Step();
    EXPECT_FALSE(z->activeSelf()) << "the head kills within the hit";
    EXPECT_EQ(Count("ZombieDeadBody(Clone)"), 1);
    EXPECT_EQ(Count("HeadSkull(Clone)"), 1);
    EXPECT_FALSE(Bar(z)->enabled());
    EXPECT_EQ(Bar(z)->pixelInset.width, 0);
    // A head shot has its own counter and a reward of 150 in place of the 500 of a counted kill,
    // and it does not move the area's target forward.
    EXPECT_EQ(GameManager::headShot, 1);
    EXPECT_EQ(GameManager::levelReward, 150);
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
}

TEST_F(ShotTest, FarHeadIsNoKillForTheKillRayButDiesWhenTheShotArrives) {
    GameObject* z = Zombie({0, 0, 40});
    engine.Step();
    Fire({0, 1.62f, 0});
    engine.Step();
    // The kill ray passes along the head's height in this frame and must leave the zombie alone,
    // although the same ray at height 1 would have killed it.
    EXPECT_TRUE(z->activeSelf());
    // The shot flies at 30 units a second, so 1.5 seconds cover 45 units, enough to bring a head
    // at 40 within reach.
    engine.Advance(1.5);
    EXPECT_FALSE(z->activeSelf());
    EXPECT_EQ(GameManager::headShot, 1);
    EXPECT_EQ(GameManager::EnemyCount, 0);
}

// What a shot stops on shields what stands behind it, within the short ray's reach or beyond.
struct ShieldCase {
    const char* shield;
    float at;  // distance of the shield from the muzzle; the zombie stands 2 units behind it
};

void PrintTo(const ShieldCase& c, std::ostream* os) {
    *os << c.shield << " at " << c.at;
}

class ShieldTest : public ShotFixture, public ::testing::WithParamInterface<ShieldCase> {
  protected:
    // The thing the shot stops on, across the line of fire at distance `at`.
    void PlaceShield(const ShieldCase& c) {
        const std::string kind = c.shield;
        if (kind == "intact board" || kind == "broken board") {
            board = FromTemplate("templates/Board.json", {0, 1, c.at});
            // The template starts with a health of 3. Setting it to 0 leaves the object standing
            // in the line of fire, and the shot is expected to stop on it just the same.
            if (kind == "broken board") board->GetComponent<Hit_Board>()->objectHealth = 0;
        } else if (kind == "wall") {
            Box("Wall", {0, 1, c.at}, {4, 4, 0.5f});
        } else {
            // Any kind not named above ends up here, so a new kind of shield needs its own branch
            // or it will be tested as a zombie.
            Zombie({0, 0, c.at});
        }
    }
    // Stays null for walls and zombies, which tells the test to skip the check of the board's
    // health. GoogleTest builds a new fixture for each case, so no board is carried over.
    GameObject* board = nullptr;
};

TEST_P(ShieldTest, TheKillRayNeverCountsAZombieBehindWhatTheShotStoppedOn) {
    const ShieldCase& c = GetParam();
    // The weakest gun of the body cases takes 1 of 10, so a zombie used as a shield lives through
    // the hit and keeps its place in front of the other.
    Guns(0);
    PlaceShield(c);
    GameObject* behind = Zombie({0, 0, c.at + 2});
    SettleZones();
    Ref<QX_Bullet> shot = Fire({0, 1, 0});
    // Long enough for 45 units of flight, past the farthest zombie at 32, so a shot that had not
    // stopped would have reached it.
    engine.Advance(1.5);
    EXPECT_FALSE(shot) << "the shot stopped on the " << c.shield;
    EXPECT_EQ(Record(behind)->hp, 10);
    EXPECT_TRUE(behind->activeSelf());
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    if (board) {
        // An intact board drops from 3 to 2 and a broken one stays at 0 instead of going negative.
        // The first letter tells the two apart, so another board kind beginning with an i would be
        // held to the intact result.
        EXPECT_EQ(board->GetComponent<Hit_Board>()->objectHealth, c.shield[0] == 'i' ? 2 : 0);
    }
}

// Distance 8 lies within the short ray's 20 units and 30 beyond it, so the shield is met in the
// first frame in one case and only during the flight in the other.
INSTANTIATE_TEST_SUITE_P(Shields, ShieldTest,
                         ::testing::Values(ShieldCase{"intact board", 8},
                                           ShieldCase{"intact board", 30},
                                           ShieldCase{"broken board", 8}, ShieldCase{"wall", 8},
                                           ShieldCase{"wall", 30}, ShieldCase{"zombie", 8}),
                         test::PrintedName());

TEST_F(ShotTest, AShotThatGoesOnThroughABoardStillCountsTheZombieBehindIt) {
    FromTemplate("templates/Board.json", {0, 1, 8});
    GameObject* z = Zombie({0, 0, 30});
    engine.Step();
    QX_Bullet* shot = Fire({0, 1, 0});
    // Has to be set before the step, because the first ray tests run there and would end the shot
    // on the board at 8.
    shot->DestroyWhenHit = false;
    engine.Step();
    // The zombie stands at 30, out of the short ray's reach, so a death in this single frame shows
    // that the kill ray went on past the board.
    EXPECT_EQ(Record(z)->hp, 0);
    EXPECT_EQ(GameManager::EnemyCount, 1);
}

// ---------------------------------------------------------------- the short ray test

// Whether the short ray test reaches a target on each collision layer.
struct LayerCase {
    int layer;
    bool reached;
};

void PrintTo(const LayerCase& c, std::ostream* os) {
    *os << "layer " << c.layer << (c.reached ? ", reached" : ", skipped");
}

class ShotLayerTest : public ShotFixture, public ::testing::WithParamInterface<LayerCase> {};

// A board 5 units away is well within reach, so its layer alone decides whether it loses a point:
// 3 becomes 2 when reached and stays 3 when skipped.
TEST_P(ShotLayerTest, ShortRaySkipsLayers2_4_26_27And29) {
    const LayerCase& c = GetParam();
    GameObject* board = FromTemplate("templates/Board.json", {0, 1, 5});
    board->layer = c.layer;
    engine.Step();
    FireAndStep({0, 1, 0});
    EXPECT_EQ(board->GetComponent<Hit_Board>()->objectHealth, c.reached ? 2 : 3);
    // Checks the mask itself as well as its effect. The shift moves the layer's bit to the lowest
    // place: for layer 26 that bit is clear and the result is false, for layer 25 it is set and
    // the result is true.
    EXPECT_EQ((QX_Bullet::kShotLayers >> c.layer & 1u) != 0, c.reached);
}

// All 32 layers that the mask can hold are listed, so a bit changed by mistake fails under the
// name of its layer.
INSTANTIATE_TEST_SUITE_P(
    Layers, ShotLayerTest,
    ::testing::Values(
        LayerCase{0, true}, LayerCase{1, true}, LayerCase{2, false}, LayerCase{3, true},
        LayerCase{4, false}, LayerCase{5, true}, LayerCase{6, true}, LayerCase{7, true},
        LayerCase{8, true}, LayerCase{9, true}, LayerCase{10, true}, LayerCase{11, true},
        LayerCase{12, true}, LayerCase{13, true}, LayerCase{14, true}, LayerCase{15, true},
        LayerCase{16, true}, LayerCase{17, true}, LayerCase{18, true}, LayerCase{19, true},
        LayerCase{20, true}, LayerCase{21, true}, LayerCase{22, true}, LayerCase{23, true},
        LayerCase{24, true}, LayerCase{25, true}, LayerCase{26, false}, LayerCase{27, false},
        LayerCase{28, true}, LayerCase{29, false}, LayerCase{30, true}, LayerCase{31, true}),
    [](const auto& info) { return "Layer" + std::to_string(info.param.layer); });

TEST_F(ShotTest, ShotPassesThroughPlayerCollidersAndItsOwnTag) {
    // Both boxes stand across the line of fire in front of the board and differ from an ordinary
    // obstacle in their tag alone.
    Box("Cockpit", {0, 1, 2}, {2, 2, 0.5f}, "Player");
    Box("OtherShot", {0, 1, 3}, {2, 2, 0.5f}, "Bullet");
    GameObject* board = FromTemplate("templates/Board.json", {0, 1, 6});
    engine.Step();
    QX_Bullet* shot = Fire({0, 1, 0});
    shot->DestroyWhenHit = false;  // so it lives on to be read
    engine.Step();
    EXPECT_EQ(board->GetComponent<Hit_Board>()->objectHealth, 2);
    // Flight alone moves the shot about half a unit in a frame, so 5.95 shows that the hit carried
    // it forward to the board's surface.
    EXPECT_NEAR(shot->transform()->position().z, 5.95f, 1e-3f);
    // What the shot passed through must not be recorded, so the list holds the board and nothing
    // before it.
    ASSERT_EQ(shot->objectHittedList.size(), 1u);
    EXPECT_EQ(shot->objectHittedList[0].get(), board);
}

TEST_F(ShotTest, AShotNotEndedByHitsGoesOnThroughTargetsUntilASceneTaggedOne) {
    GameObject* b1 = FromTemplate("templates/Board.json", {0, 1, 4});
    GameObject* b2 = FromTemplate("templates/Board.json", {0, 1, 8});
    // The tag is what ends this shot: it has been told to survive hits, and it went through two
    // boards before coming here.
    Box("Rock", {0, 1, 12}, {2, 2, 1}, "scene");
    GameObject* b3 = FromTemplate("templates/Board.json", {0, 1, 16});
    engine.Step();
    QX_Bullet* shot = Fire({0, 1, 0});
    shot->DestroyWhenHit = false;
    // A second is 30 units of flight, so the last board at 16 would be hit if the rock did not
    // stop the shot.
    engine.Advance(1);
    // Each board loses exactly one point, although the shot spends many frames passing them: a
    // target is not hit again by the same shot.
    EXPECT_EQ(b1->GetComponent<Hit_Board>()->objectHealth, 2);
    EXPECT_EQ(b2->GetComponent<Hit_Board>()->objectHealth, 2);
    EXPECT_EQ(b3->GetComponent<Hit_Board>()->objectHealth, 3) << "the rock ends the shot";
}

TEST_F(ShotTest, ImpactEffectsFollowTheSurfaceAndGoByTimer) {
    Guns(0);
    Box("Wall", {0, 1, 6}, {4, 4, 1});
    engine.Step();
    FireAndStep({0, 1, 0}, Vector3::forward(), 1);
    GameObject* dust = engine.Find("BulletImpact(Clone)");
    ASSERT_NE(dust, nullptr);
    // The wall is centred at 6 and 1 deep, which puts its near face at 5.5.
    EXPECT_NEAR(dust->transform()->position().z, 5.5f, 1e-3f);
    // On a wall the effect points the way the shot was flying, into the surface. Ground, below, is
    // handled differently.
    EXPECT_NEAR(Vector3::Dot(dust->transform()->forward(), Vector3::forward()), 1, 1e-4f);
    engine.Advance(2.1);
    EXPECT_EQ(Count("BulletImpact(Clone)"), 0);

    // Ground faces the effect along its normal; a zone adds its blood, which goes sooner.
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform()->SetPosition({-50, 0, -50});
    ground->AddComponent<TerrainCollider>();
    Zombie({5, 0, 10});
    engine.Step();
    // The aim drops one unit for each unit forward, so from height 3 it reaches the ground's level
    // at z 3, before the wall's face at 5.5.
    FireAndStep({0, 3, 0}, Vector3(0, -1, 1), 1);
    GameObject* onGround = engine.Find("BulletImpact(Clone)");
    ASSERT_NE(onGround, nullptr);
    EXPECT_NEAR(Vector3::Dot(onGround->transform()->forward(), Vector3::up()), 1, 1e-4f);
    // At x 5 the shot passes beside the wall, which spans x from -2 to 2, and meets the zombie's
    // body.
    FireAndStep({5, 1, 0}, Vector3::forward(), 1);
    EXPECT_EQ(Count("BloodHit(Clone)"), 1);
    engine.Advance(1.6);
    EXPECT_EQ(Count("BloodHit(Clone)"), 0);
    // The ground and the body each left an impact effect. Both outlast the blood at 1.6 seconds,
    // while the check above shows that an impact is gone by 2.1.
    EXPECT_EQ(Count("BulletImpact(Clone)"), 2);
}

TEST_F(ShotTest, ShotLaunchesAlongItsAimHidesNearTheCameraAndEndsAfterItsLifetime) {
    QX_Bullet* shot = Fire({0, 1, 0}, Vector3::right());
    // The object is held by a Ref because the shot's raw pointer may not be used once its lifetime
    // has run out at the end of the test.
    Ref<GameObject> g = shot->gameObject();
    auto* r = shot->GetComponent<Renderer>();
    engine.Step();
    EXPECT_TRUE(Near(shot->pointShoot, Vector3(0, 1, 0)));
    EXPECT_FALSE(r->enabled()) << "still within 5 units of the camera at the origin";
    // By now the shot has flown for about a third of a second, roughly 10 units, so it is outside
    // the distance at which it is hidden.
    engine.Step(20);
    EXPECT_NEAR(shot->GetComponent<Rigidbody>()->velocity().x, 30, 1e-3f);
    EXPECT_TRUE(r->enabled());
    // Brings the flight to about 3.15 seconds with nothing in its way, so only the lifetime can
    // have ended it.
    engine.Advance(2.8);
    EXPECT_FALSE(g);
}

// ---------------------------------------------------------------- the grenade

TEST_F(ShotTest, GrenadeTouchingABoxBlastsIt) {
    GameObject* box = FromTemplate("templates/ExplosiveBox.json", {0, 1, 6});
    engine.Step();
    Fire({0, 1, 0}, Vector3::forward(), "templates/QX_Granade.json");
    engine.Advance(0.5);
    auto* rdx = box->GetComponent<Hit_Rdx>();
    EXPECT_FALSE(rdx->isAlive);
    EXPECT_TRUE(rdx->objectBlasted);
    EXPECT_EQ(rdx->objectHealth, 2) << "the contact blasts without counting down";
    // The blasted box is still there half a second later and its components can be read; its
    // collider has become a trigger.
    EXPECT_TRUE(box->GetComponent<BoxCollider>()->isTrigger());
}

TEST_F(ShotTest, GrenadeDealsThirtyTimesTheTanksFactor) {
    // The launcher must be active before the zones settle, because the tank's zone takes its
    // decrease factor from the gun then. The assertion below stops the test if that order is
    // broken.
    Guns(5);
    GameObject* tank = engine.CreateObject("Tank");
    tank->tag = "TankAi";
    tank->transform()->SetPosition({0, 1, 8});
    // With a depth of 4 around z 8, the face that the grenade reaches lies at z 6.
    tank->AddComponent<BoxCollider>()->SetSize({3, 2, 4});
    tank->AddComponent<EnemyTank>();
    auto* bar = engine.CreateObject("TankBar")->AddComponent<ScreenTexture>();
    bar->pixelInset = Rect(0, 0, 200, 10);
    auto* zone = tank->AddComponent<Hit_Tank>();
    // Large enough to outlast both blows: the contact takes 751 and the ray 26, which leaves 223,
    // so the tank must still be active at the end.
    zone->objectHealth = 1000;
    zone->healthBar = bar;
    SettleZones();
    ASSERT_EQ(zone->healthDecreaseFactor, 25) << "the factor taken with the launcher active";
    Ref<QX_Bullet> grenade = Fire({0, 1, 0}, Vector3::forward(), "templates/QX_Granade.json");
    engine.Advance(0.5);
    // The contact deals 30 hits at the factor; then the ray, from the face the grenade has
    // reached, meets the tank and ends the flight with one hit more. Each takes one off the
    // countdown as well.
    EXPECT_EQ(zone->objectHealth, 1000 - (30 * 25 + 1) - (25 + 1));
    EXPECT_FALSE(grenade) << "the flight ended on the tank";
    EXPECT_EQ(bar->pixelInset.width, 0) << "30 steps of 10 empty the bar of 200";
    EXPECT_EQ(bar->pixelInset.height, 0);
    EXPECT_TRUE(tank->activeSelf());
}

TEST_F(ShotTest, GrenadeGrazingAZombieKillsItUncounted) {
    // Stands 0.8 units beside the line of fire, so that the grenade brushes it in passing instead
    // of meeting it head on.
    GameObject* z = Zombie({0.8f, 0, 8});
    engine.Step();
    Fire({0, 1, 0}, Vector3::forward(), "templates/QX_Granade.json");
    engine.Advance(0.5);
    EXPECT_FALSE(z->activeSelf());
    EXPECT_EQ(Bar(z)->pixelInset.width, 0);
    // A kill by the grenade's touch empties the bar and removes the zombie, but like a body or
    // head kill it does not count toward the area.
    EXPECT_EQ(GameManager::EnemyCount, 0);
}

TEST_F(ShotTest, GrenadeLandingOnPlainSceneryShakesTheCameraAndExplodes) {
    // The shake component is put on the main camera's object before the shot is fired, so that it
    // is there when the grenade explodes.
    auto* shake = Camera::main()->gameObject()->AddComponent<CameraShakeNew>();
    Box("Wall", {0, 1, 6}, {4, 4, 1});
    engine.Step();
    Fire({0, 1, 0}, Vector3::forward(), "templates/QX_Granade.json");
    float seen = 0;
    // Stops in the very frame the blast appears, so the shake is read before it has had time to
    // run down. The limit of 30 frames keeps a grenade that never explodes from hanging the test.
    for (int i = 0; i < 30 && Count("GranadeBlast(Clone)") == 0; ++i) engine.Step();
    seen = shake->shakeDuration;
    EXPECT_EQ(Count("GranadeBlast(Clone)"), 1);
    EXPECT_GT(seen, 0.4f);
    EXPECT_FLOAT_EQ(shake->shakeAmount, 0.05f);
    // A rifle shot on the same wall does not shake.
    shake->shakeDuration = 0;
    FireAndStep({0, 1, 0});
    EXPECT_EQ(shake->shakeDuration, 0);
}

// ---------------------------------------------------------------- the action camera

TEST_F(ShotTest, WithoutAnActionCameraShotsKeepTheirLengthsAndTellNoOne) {
    QX_Bullet* shot = FireAndStep();
    EXPECT_EQ(shot->BulletRaylength, 20);
    EXPECT_EQ(shot->RunningRaylength, 40);
    EXPECT_EQ(shot->FirstRaylength, 2000);
    EXPECT_EQ(shot->actionPreset.get(), nullptr);
    EXPECT_EQ(shot->targetcount, 0);
}

TEST_F(ShotTest, AnActionCameraHandsShotsItsLengthsAndHearsTheirFlight) {
    GameObject* rig = engine.CreateObject("ActionCamera");
    auto* preset = rig->AddComponent<ActionPreset>();
    // All three lengths differ from the defaults of 20, 40 and 2000, so a shot that kept its own
    // would be noticed.
    preset->BulletRaylength = 30;
    preset->RunningRaylength = 35;
    preset->FirstRaylength = 100;
    auto* cam = rig->AddComponent<ActionCamera>();
    cam->presets = {preset};
    // At 25 the board is out of the default 20 but within the preset's 30, so hitting it in the
    // first frame proves that the longer ray was really used.
    GameObject* near = FromTemplate("templates/Board.json", {0, 1, 25});
    engine.Step();

    // Within the preset's 30 units: the first test reaches it.
    QX_Bullet* shot = Fire({0, 1, 0});
    shot->DestroyWhenHit = false;  // so it lives on to be read
    engine.Step();
    EXPECT_EQ(shot->BulletRaylength, 30);
    EXPECT_EQ(shot->RunningRaylength, 35);
    EXPECT_EQ(shot->FirstRaylength, 100);
    EXPECT_EQ(shot->actionPreset.get(), preset);
    EXPECT_TRUE(shot->cameraLook);
    EXPECT_EQ(near->GetComponent<Hit_Board>()->objectHealth, 2);
    EXPECT_EQ(preset->shotsFired, 1);
    EXPECT_EQ(preset->targetsHit, 0) << "the first test marks the camera look instead";
    EXPECT_GE(cam->stopFollowingCount, 1) << "its one target is reached";
    // Ends the first shot by hand, since it was told to survive its hit and would otherwise fly on
    // and add to the preset's counts.
    engine.Destroy(shot->gameObject());

    // Out of reach: the first search finds the target, a later test hits it.
    engine.Destroy(near);
    // At 80 the board is beyond the first test's 30 and the running test's 35, but within the
    // first search's 100.
    GameObject* far = FromTemplate("templates/Board.json", {5, 1, 80});
    engine.Step();
    QX_Bullet* second = Fire({5, 1, 0});
    engine.Step();
    // Read after a single frame, while the shot is sure to be flying; after the long advance below
    // its pointer is not used again.
    EXPECT_EQ(second->targetLookat.get(), far);
    EXPECT_GE(second->targetcount, 1);
    EXPECT_EQ(preset->lastTarget.get(), far);
    const int detected = preset->targetsDetected;
    EXPECT_GE(detected, 1);
    // Covers 75 units of flight, and the ray ahead of the shot makes up the rest of the way to 80.
    engine.Advance(2.5);
    EXPECT_EQ(far->GetComponent<Hit_Board>()->objectHealth, 2);
    // The count was still 0 after the first shot, so this one belongs to the hit made in flight.
    EXPECT_EQ(preset->targetsHit, 1);
    EXPECT_EQ(preset->shotsEnded, 1);
    EXPECT_EQ(preset->shotsFired, 2);
}

}  // namespace
}  // namespace vx::testing
