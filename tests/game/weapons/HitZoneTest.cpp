/*
 * Hit zones on zombies, boards, explosives and vehicles are driven here through hand-made ray hits
 * passed straight to OnHit, so no bullet has to fly. A typical test places a target, steps the
 * engine so that its components start, strikes it, then reads health, bars, particles and
 * rigidbodies. Damage comes from per-gun tables that a zone reads a fraction of a second after
 * starting, so tests that depend on a gun create the weapon set first and let time pass before the
 * first hit. Nothing advances by itself: follow-up effects appear only after further engine steps.
 */
#include <gtest/gtest.h>

#include <optional>

#include "game/enemies/EnemyTank.h"
#include "game/enemies/HelicopterAi.h"
#include "game/weapons/Hit_Board.h"
#include "game/weapons/Hit_Body.h"
#include "game/weapons/Hit_Head.h"
#include "game/weapons/Hit_Helicopter.h"
#include "game/weapons/Hit_Object.h"
#include "game/weapons/Hit_Rdx.h"
#include "game/weapons/Hit_Tank.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Renderer.h"
#include "tests/game/weapons/ShotFixture.h"

namespace vx::testing {
namespace {

class HitZoneTest : public ShotFixture {
  protected:
    // A hit as the shot's ray test hands it over, on `zone`'s own collider.
    static RaycastHit HitOn(Component* zone) {
        RaycastHit hit;
        hit.point = zone->transform()->position();
        hit.transform = zone->transform();
        return hit;
    }
    // Hits land back to back without an engine step between them, so whatever a target does in its
    // per-frame check cannot happen between two hits of one call. Callers step the engine
    // themselves when they need that check.
    template <class Z>
    static void Hit(Z* zone, int times = 1) {
        for (int i = 0; i < times; ++i) zone->OnHit(HitOn(zone), nullptr);
    }
    ScreenTexture* NewBar(float width) {
        auto* bar = engine.CreateObject("Bar")->AddComponent<ScreenTexture>();
        bar->pixelInset = Rect(10, 20, width, 8);
        return bar;
    }
    GameObject* Inactive(const std::string& name, GameObject* parent = nullptr) {
        GameObject* g = engine.CreateObject(name, parent);
        g->SetActive(false);
        return g;
    }
};

// ---------------------------------------------------------------- shared rules

TEST_F(HitZoneTest, CountdownTakesOnePointWhileAnyIsLeftAndBlastsFromZeroOn) {
    // The health is passed by reference and lowered before the test for zero: 1 becomes 0 and
    // blasts at once. At 0 or below it is left alone, so -4 stays -4, yet the answer is still a
    // blast.
    struct Case {
        int before, after;
        bool blasts;
    } cases[] = {{3, 2, false}, {2, 1, false}, {1, 0, true}, {0, 0, true}, {-4, -4, true}};
    for (const Case& c : cases) {
        int health = c.before;
        EXPECT_EQ(QX_BulletHiter::CountDown(health), c.blasts) << c.before;
        EXPECT_EQ(health, c.after) << c.before;
    }
}

TEST_F(HitZoneTest, GunPowerTablesPerRosterIndex) {
    using P = std::optional<QX_BulletHiter::GunPower>;
    // Body rows are plain values because Power for the body answers any index, with 9 and -1 both
    // giving {5, 2}. Helicopter and tank rows are optional because those two have no entry outside
    // 0 to 8.
    struct Row {
        int gun;
        QX_BulletHiter::GunPower body;
        P helicopter, tank;
    } rows[] = {
        {0, {1, 10}, P{{1, 500}}, P{{15, 33.33f}}}, {1, {2, 5}, P{{2, 350}}, P{{20, 25}}},
        {2, {3, 3.4f}, P{{4, 250}}, P{{20, 25}}},   {3, {3, 3.4f}, P{{4, 250}}, P{{20, 25}}},
        {4, {3, 3.4f}, P{{4, 250}}, P{{20, 25}}},   {5, {5, 2}, P{{25, 20}}, P{{25, 20}}},
        {6, {5, 2}, P{{4, 250}}, P{{25, 20}}},      {7, {5, 2}, P{{4, 250}}, P{{25, 20}}},
        {8, {5, 2}, P{{4, 250}}, P{{25, 20}}},      {9, {5, 2}, std::nullopt, std::nullopt},
        {-1, {5, 2}, std::nullopt, std::nullopt},
    };
    // Two empty rows count as equal. Presence is compared first, so once `a` is known to hold a
    // value, `b` holds one too and both can be dereferenced.
    auto same = [](const P& a, const P& b) {
        return a.has_value() == b.has_value() &&
               (!a || (a->damage == b->damage && a->barSteps == b->barSteps));
    };
    for (const Row& r : rows) {
        const auto body = Hit_Body::Power(r.gun);
        EXPECT_EQ(body.damage, r.body.damage) << r.gun;
        EXPECT_EQ(body.barSteps, r.body.barSteps) << r.gun;
        EXPECT_TRUE(same(Hit_Helicopter::Power(r.gun), r.helicopter)) << r.gun;
        EXPECT_TRUE(same(Hit_Tank::Power(r.gun), r.tank)) << r.gun;
    }
    // With the zombie's 10 points the body rows take 10, 5, 4 or 2 hits, as the bar does.
    for (int gun = 0; gun <= 8; ++gun) {
        const auto p = Hit_Body::Power(gun);
        // Integer division rounded up gives the hits needed for 10 points: damage 3 gives (10 + 2)
        // / 3 = 4, matching 3.4 bar steps rounded up to 4. Changing a damage without its bar steps
        // breaks this agreement.
        const int hits = (10 + p.damage - 1) / p.damage;
        EXPECT_EQ(hits, static_cast<int>(std::ceil(p.barSteps))) << gun;
    }
}

TEST_F(HitZoneTest, ZonesTakeTheActiveGunShortlyAfterTheyStartAndKeepIt) {
    // Gun 5 is selected before any zone exists, so the value is in place when the zones read it.
    // The checks then fall at about 0.15, 0.35 and 0.55 s, one on each side of the 0.3 s and 0.5 s
    // reads.
    CurrentGunHandling* guns = Guns(5);
    GameObject* z = Zombie({0, 0, 10});
    auto* body = z->GetComponent<Hit_Body>();
    GameObject* heli = engine.CreateObject("Heli");
    auto* h = heli->AddComponent<Hit_Helicopter>();
    h->healthBar = NewBar(100);
    auto* t = engine.CreateObject("Tank")->AddComponent<Hit_Tank>();
    t->healthBar = NewBar(100);
    engine.Advance(0.15);
    EXPECT_EQ(h->healthDecreaseFactor, 25);
    EXPECT_EQ(t->healthDecreaseFactor, 25);
    EXPECT_EQ(body->healthDecreaseFactor, 0) << "the body waits 0.3 s";
    EXPECT_EQ(h->healthBarDecreaseValue, 0) << "bar steps come at 0.5 s";
    engine.Advance(0.2);
    EXPECT_EQ(body->healthDecreaseFactor, 5);
    engine.Advance(0.2);
    // A bar step is the bar's width divided by the gun's step count: 100 / 20 = 5 for both
    // vehicles, and 64 / 2 = 32 for the body.
    EXPECT_FLOAT_EQ(h->healthBarDecreaseValue, 100.0f / 20);
    EXPECT_FLOAT_EQ(t->healthBarDecreaseValue, 100.0f / 20);
    EXPECT_FLOAT_EQ(body->healthBarDecreaseValue, 64.0f / 2);
    // Back to the rifle: the zones keep the launcher's rows.
    guns->selectedGun = 0;
    engine.Advance(1);
    EXPECT_EQ(body->healthDecreaseFactor, 5);
    EXPECT_EQ(h->healthDecreaseFactor, 25);
}

TEST_F(HitZoneTest, WithoutAWeaponSetZonesKeepTheirSceneValues) {
    // No weapon set is created in this test. The factors 7 and 9 are written before the first
    // step, so they would be overwritten if the delayed read put in a default instead of leaving
    // the fields alone.
    GameObject* z = Zombie({0, 0, 10});
    auto* body = z->GetComponent<Hit_Body>();
    body->healthDecreaseFactor = 7;
    auto* t = engine.CreateObject("Tank")->AddComponent<Hit_Tank>();
    t->healthDecreaseFactor = 9;
    SettleZones();
    EXPECT_EQ(body->healthDecreaseFactor, 7);
    EXPECT_EQ(body->healthBarDecreaseValue, 0) << "no bar steps, no division";
    EXPECT_EQ(t->healthDecreaseFactor, 9);
}

TEST_F(HitZoneTest, SoundHitPlaysOneClipAtTheGamesPaceAndGoes) {
    auto* board = FromTemplate("templates/Board.json", {0, 1, 5})->GetComponent<Hit_Board>();
    engine.Step();
    // Pitch follows the time scale at 1 and 0.8, but a scale of 0.2 gives 0.5, so strong slow
    // motion does not drag the sound all the way down.
    struct Case {
        float timeScale, pitch;
    } cases[] = {{1, 1}, {0.8f, 0.8f}, {0.2f, 0.5f}};
    for (const Case& c : cases) {
        engine.SetTimeScale(c.timeScale);
        board->AddAudio({1, 2, 3});
        GameObject* sound = engine.Find("SoundHit");
        ASSERT_NE(sound, nullptr);
        EXPECT_TRUE(Near(sound->transform()->position(), {1, 2, 3}));
        auto* source = sound->GetComponent<AudioSource>();
        EXPECT_FLOAT_EQ(source->pitch, c.pitch);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->clip->name(), "woodHit");
        // The wait for the sound object to go runs at normal time scale. It must be gone before
        // the next case, because Find looks it up by name and could otherwise return the earlier
        // one.
        engine.SetTimeScale(1);
        engine.Advance(3.05);
        EXPECT_EQ(Count("SoundHit"), 0);
    }
    // The key works as a mute switch: 1 means silent and 0 means sound on, as the blast sound test
    // also relies on.
    SavedKeys::Set(SavedKeys::soundKey, 1);
    board->AddAudio({1, 2, 3});
    EXPECT_EQ(Count("SoundHit"), 0);
}

// ---------------------------------------------------------------- zombie body and head

TEST_F(HitZoneTest, BodyHitsFlinchThenTakeTheDamageAndTheRecordDiesAtItsNextCheck) {
    // Gun 6 takes 5 points from a body, so a zombie with 10 goes to 5 and then to 0 in two hits.
    Guns(6);
    GameObject* z = Zombie({0, 0, 10});
    SettleZones();
    auto* body = z->GetComponent<Hit_Body>();
    // Drops the lines logged during start-up, so that the count after the hit covers the hit
    // alone.
    engine.log().TakeNew();
    Hit(body);
    EXPECT_EQ(Record(z)->hp, 5);
    EXPECT_EQ(engine.log().TakeNew().size(), 1u) << "one hurt line per hit";
    Hit(body);
    EXPECT_EQ(Record(z)->hp, 0);
    EXPECT_TRUE(z->activeSelf()) << "not inside the hit";
    // The hit only lowers hp. Hiding the zombie and spawning the dead body is left to the record's
    // own check in the next frame, so code that hits a zombie still finds it active afterwards.
    engine.Step();
    EXPECT_FALSE(z->activeSelf());
    GameObject* dead = engine.Find("ZombieDeadBody(Clone)");
    ASSERT_NE(dead, nullptr);
    EXPECT_TRUE(Near(dead->transform()->position(), {0, 0, 10}));
    // The dead body takes the live one's pose, child by child.
    EXPECT_TRUE(Near(dead->transform()->Find("Head")->position(), {0, 1.62f, 10}));
    engine.Advance(8.1);
    EXPECT_EQ(Count("ZombieDeadBody(Clone)"), 0);
}

TEST_F(HitZoneTest, HeadShotAlwaysLeavesTheFirstDeadBody) {
    GameObject* a = Inactive("DeadA");
    GameObject* b = Inactive("DeadB");
    GameObject* c = Inactive("DeadC");
    // Six zombies with three bodies each make a lucky pass unlikely: an even random pick would
    // choose the first one every time only once in 3^6 = 729 runs.
    for (int i = 0; i < 6; ++i) {
        GameObject* z = Zombie({static_cast<float>(i), 0, 10});
        Record(z)->deadbody = {Prefab{"", a}, Prefab{"", b}, Prefab{"", c}};
    }
    engine.Step();
    for (auto* head : engine.FindObjectsOfType<Hit_Head>()) Hit(head);
    EXPECT_EQ(Count("DeadA(Clone)"), 6);
    EXPECT_EQ(GameManager::headShot, 6);
    // Each head shot pays 150, so six pay 900. Both totals are static members compared with
    // absolute values, so they have to be zero when the test begins.
    EXPECT_EQ(GameManager::levelReward, 6 * 150);
}

TEST_F(HitZoneTest, RecordWithoutDeadBodiesOnlyHidesItsBarAndStaysQuiet) {
    GameObject* z = Zombie({0, 0, 10});
    engine.Step();
    Record(z)->deadbody.clear();
    Record(z)->hp = 0;
    engine.log().TakeNew();
    // Several frames are run because the record would meet the empty list again in each of them; a
    // line logged per frame would show up here.
    engine.Step(5);
    EXPECT_TRUE(z->activeSelf());
    EXPECT_FALSE(Bar(z)->enabled());
    EXPECT_TRUE(engine.log().TakeNew().empty());
}

TEST_F(HitZoneTest, ZoneOnAZombieWithoutARecordStillSoundsAndCountsTheHeadShot) {
    GameObject* z = Zombie({0, 0, 10});
    engine.Step();
    engine.Destroy(Record(z));
    engine.Step();
    Hit(z->GetComponent<Hit_Body>());
    Hit(z->transform()->Find("Head")->gameObject()->GetComponent<Hit_Head>());
    // With no record there is no hp to lower, so the zombie stays up, while the head shot is
    // counted by the zone without needing the record.
    EXPECT_TRUE(z->activeSelf());
    EXPECT_EQ(GameManager::headShot, 1);
}

// ---------------------------------------------------------------- boards and explosives

TEST_F(HitZoneTest, BoardBreaksAtTheHitThatEmptiesItAndAgainOnEveryLaterHit) {
    GameObject* g = FromTemplate("templates/Board.json", {0, 1, 5});
    auto* board = g->GetComponent<Hit_Board>();
    GameObject* splinters = board->blastParticle.get();
    engine.Step();
    // Two hits leave the board whole and the third brings its health to 0, which is the hit that
    // breaks it.
    Hit(board, 2);
    EXPECT_FALSE(splinters->activeSelf());
    EXPECT_EQ(g->GetComponent<Renderer>()->sharedMaterial()->name, "Wood");
    Hit(board);
    EXPECT_EQ(board->objectHealth, 0);
    EXPECT_TRUE(splinters->activeSelf());
    EXPECT_EQ(g->GetComponent<Renderer>()->sharedMaterial()->name, "BrokenWood");
    // The splinters are hidden by hand, so finding them active again proves that the hit at zero
    // health showed them once more.
    splinters->SetActive(false);
    Hit(board);
    EXPECT_TRUE(splinters->activeSelf());
}

TEST_F(HitZoneTest, ExplosiveObjectBlowsItselfUpAndAway) {
    GameObject* g = FromTemplate("templates/ExplosiveBarrel.json", {0, 0, 5});
    engine.Step();
    Hit(g->GetComponent<Hit_Object>());
    EXPECT_TRUE(g->transform()->Find("Blast")->gameObject()->activeSelf());
    auto* body = g->GetComponent<Rigidbody>();
    EXPECT_EQ(body->mass, 100);
    EXPECT_EQ(g->GetComponent<Renderer>()->sharedMaterial()->name, "Charred");
    // The blast's push shows up as upward velocity only after physics has run, hence the steps
    // before the check.
    engine.Step(3);
    EXPECT_GT(body->velocity().y, 0);
}

class RdxTest : public HitZoneTest {
  protected:
    // The box is placed but not stepped, so each test can add neighbours or a speaker before the
    // first frame, and has to step the engine itself before hitting.
    void SetUp() override {
        box = FromTemplate("templates/ExplosiveBox.json", {0, 0.5f, 10});
        rdx = box->GetComponent<Hit_Rdx>();
        collider = box->GetComponent<BoxCollider>();
    }
    GameObject* box = nullptr;
    Hit_Rdx* rdx = nullptr;
    BoxCollider* collider = nullptr;
};

TEST_F(RdxTest, BlastsOnceAtItsSecondHitAndBecomesABlastZone) {
    engine.Step();
    Hit(rdx);
    EXPECT_TRUE(rdx->isAlive);
    EXPECT_FALSE(rdx->blastParticle->activeSelf());
    Hit(rdx);
    EXPECT_FALSE(rdx->isAlive);
    EXPECT_TRUE(rdx->objectBlasted);
    EXPECT_TRUE(rdx->blastParticle->activeSelf());
    EXPECT_FALSE(box->GetComponent<Renderer>()->enabled());
    EXPECT_EQ(box->GetComponent<Rigidbody>()->mass, 5);
    EXPECT_TRUE(collider->isTrigger());
    // The blast turns the box's own collider into the danger zone: it becomes a trigger and grows
    // to 6 units a side, while the renderer is switched off.
    EXPECT_TRUE(Near(collider->size(), {6, 6, 6}));
    Hit(rdx);
    EXPECT_TRUE(Near(collider->size(), {6, 6, 6})) << "a third hit causes no second explosion";
}

TEST_F(RdxTest, FollowUpBlastsComeHalfASecondApart) {
    engine.Step();
    Hit(rdx, 2);
    auto shown = [&] {
        int n = 0;
        for (const auto& p : rdx->multiBlastParticles) n += p->activeSelf() ? 1 : 0;
        return n;
    };
    // Entry i is checked before the clock moves on, so the counts belong to 0, 0.5, 1, 1.5 and 2
    // s. None shows at the moment of the blast, and the last entry repeats 3 because all
    // follow-ups are out by then.
    const int expected[] = {0, 1, 2, 3, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shown(), expected[i]) << "after " << i * 0.5 << " s";
        engine.Advance(0.5);
    }
}

TEST_F(RdxTest, BlastZoneKillsZombiesUncountedAndSetsOffItsNeighbours) {
    // Measured from the box at z 10, a zone 6 units wide reaches 3 units each way. The zombie at x
    // 2, the barrel at x -2 and the neighbour at z 12 lie within it; the zombie at z 20 does not.
    GameObject* inside = Zombie({2, 0, 10});
    GameObject* outside = Zombie({0, 0, 20});
    GameObject* barrel = FromTemplate("templates/ExplosiveBarrel.json", {-2, 0, 10});
    GameObject* neighbour = FromTemplate("templates/ExplosiveBox.json", {0, 0.5f, 12});
    auto* other = neighbour->GetComponent<Hit_Rdx>();
    engine.Step(3);
    EXPECT_EQ(Record(inside)->hp, 10) << "an intact box is no zone";
    // Gravity is off on an intact box, so finding it on later shows that the neighbour was thrown.
    EXPECT_FALSE(neighbour->GetComponent<Rigidbody>()->useGravity);

    Hit(rdx, 2);
    engine.Step(3);
    EXPECT_FALSE(inside->activeSelf());
    EXPECT_EQ(Bar(inside)->pixelInset.width, 0);
    EXPECT_TRUE(outside->activeSelf());
    EXPECT_EQ(Record(outside)->hp, 10);
    // A zombie killed by the zone leaves both counters at 0, unlike a kill that counts towards the
    // level.
    EXPECT_EQ(GameManager::EnemyCount, 0);
    EXPECT_EQ(GameManager::enemiesKilled, 0);
    EXPECT_TRUE(barrel->transform()->Find("Blast")->gameObject()->activeSelf());
    // The neighbour is thrown as a falling body but does not blast by itself.
    auto* thrown = neighbour->GetComponent<Rigidbody>();
    EXPECT_TRUE(thrown->useGravity);
    EXPECT_EQ(thrown->mass, 1);
    EXPECT_FALSE(neighbour->GetComponent<BoxCollider>()->isTrigger());
    EXPECT_GT(thrown->velocity().y, 0);
    EXPECT_TRUE(other->isAlive);
    // The neighbour, never blasted, threw nothing back.
    EXPECT_FALSE(box->GetComponent<Rigidbody>()->useGravity);

    EXPECT_TRUE(Near(collider->size(), {6, 6, 6}));
    // The zone shrinks to 1 unit a side after the delay but stays a trigger, so the spent box does
    // not turn solid again.
    engine.Advance(1.5);
    EXPECT_TRUE(Near(collider->size(), {1, 1, 1})) << "normalised 1.5 s after the contacts";
    EXPECT_TRUE(collider->isTrigger());
}

TEST_F(RdxTest, BlastSoundPlaysOnlyWithSoundOn) {
    GameObject* speaker = engine.CreateObject("rdxBlast");
    auto* source = speaker->AddComponent<AudioSource>();
    // With automatic playback off, isPlaying can become true only through a blast.
    source->playOnAwake = false;
    source->clip = std::make_shared<AudioClip>("rdxBlast", 1.0f);
    // A second box is needed because the first one is used up by the muted blast.
    GameObject* second = FromTemplate("templates/ExplosiveBox.json", {5, 0.5f, 10});
    engine.Step();
    SavedKeys::Set(SavedKeys::soundKey, 1);
    rdx->BlastObject();
    EXPECT_FALSE(source->isPlaying());
    SavedKeys::Set(SavedKeys::soundKey, 0);
    second->GetComponent<Hit_Rdx>()->BlastObject();
    EXPECT_TRUE(source->isPlaying());
}

// ---------------------------------------------------------------- vehicles

class VehicleTest : public HitZoneTest {
  protected:
    // A helicopter with its behaviour (active or not) and a hit zone of `health`.
    Hit_Helicopter* Helicopter(int gun, int health, bool active) {
        // The gun is chosen before the zone is added, and the zone is settled before it is
        // returned, so callers get one whose factor and bar step are already loaded.
        Guns(gun);
        heli = engine.CreateObject("EnemyHelicopter");
        heli->tag = "HelicopterAi";
        heli->AddComponent<Rigidbody>()->useGravity = false;
        ai = heli->AddComponent<HelicopterAi>();
        auto* zone = heli->AddComponent<Hit_Helicopter>();
        zone->objectHealth = health;
        zone->healthBar = NewBar(100);
        zone->blastParticle = Inactive("HeliBlast");
        SettleZones();
        // Set only after settling, so the flag the test asked for holds whatever the behaviour did
        // during those 0.6 s.
        ai->isActive = active;
        return zone;
    }
    // A tank with its behaviour and a hit zone of `health`.
    Hit_Tank* Tank(int gun, int health) {
        Guns(gun);
        tank = engine.CreateObject("Tank");
        tank->tag = "TankAi";
        tank->AddComponent<Rigidbody>()->useGravity = false;
        tank->AddComponent<EnemyTank>();
        GameObject* hull = engine.CreateObject("Hull", tank);
        hull->AddComponent<Renderer>();
        GameObject* turret = engine.CreateObject("Turret", tank);
        turret->AddComponent<Renderer>();
        auto* zone = tank->AddComponent<Hit_Tank>();
        zone->objectHealth = health;
        zone->healthBar = NewBar(100);
        // The turret is named as the gun part, so a blast should give it the gun material and the
        // hull the other one. Two differently named materials let a test tell them apart.
        zone->gunMaterial = turret;
        zone->objectBlastMaterial = std::make_shared<Material>("BurntHull");
        zone->objectBlastMaterialGun = std::make_shared<Material>("BurntGun");
        SettleZones();
        return zone;
    }
    GameObject* heli = nullptr;
    HelicopterAi* ai = nullptr;
    GameObject* tank = nullptr;
};

TEST_F(VehicleTest, HelicopterShotHitsTakeTheFactorAndCountDown) {
    Hit_Helicopter* zone = Helicopter(2, 20, true);
    ASSERT_EQ(zone->healthDecreaseFactor, 4);
    Hit(zone);
    // A shot costs the gun's factor plus the one point of the countdown: 4 + 1 = 5. Four hits
    // therefore run 20, 15, 10, 5, 0, and the last one blasts.
    EXPECT_EQ(zone->objectHealth, 20 - 4 - 1);
    EXPECT_FLOAT_EQ(zone->healthBar->pixelInset.width, 100 - 100.0f / 250);
    Hit(zone, 3);
    EXPECT_EQ(zone->objectHealth, 0);
    EXPECT_TRUE(zone->blastParticle->activeSelf());
    EXPECT_FALSE(zone->HelicopterActive());
    EXPECT_FALSE(ai->enabled());
    auto* body = heli->GetComponent<Rigidbody>();
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(body->mass, 10);
    EXPECT_EQ(body->interpolation, RigidbodyInterpolation::Interpolate);
    // Four hits at 0.4 each would leave the bar at 98.4, so a width of 0 shows that the blast
    // empties it outright.
    EXPECT_EQ(zone->healthBar->pixelInset.width, 0);
    const float roll = heli->transform()->eulerAngles().z;
    EXPECT_GT(roll, 0);
    EXPECT_LT(roll, 20);
}

TEST_F(VehicleTest, GrenadeOnAHelicopterBlastsOnlyWhileItsBehaviourIsActive) {
    Hit_Helicopter* zone = Helicopter(5, 5000, true);
    ASSERT_EQ(zone->healthDecreaseFactor, 25);
    zone->DamageHeli(300);
    // 300 times the factor of 25 is 7500, leaving -2500. No extra point goes, because the
    // countdown does not touch a health already below zero.
    EXPECT_EQ(zone->objectHealth, 5000 - 7500);
    EXPECT_TRUE(zone->blastParticle->activeSelf());
    EXPECT_FALSE(zone->HelicopterActive());

    // Already down: contact damage does not blast it again, a shot hit does.
    zone->blastParticle->SetActive(false);
    zone->DamageHeli(300);
    EXPECT_FALSE(zone->blastParticle->activeSelf());
    Hit(zone);
    EXPECT_TRUE(zone->blastParticle->activeSelf());
}

TEST_F(VehicleTest, GrenadeOnATankDealsThirtyTimesItsFactorAndThirtyBarSteps) {
    Hit_Tank* zone = Tank(0, 1000);
    ASSERT_EQ(zone->healthDecreaseFactor, 15);
    zone->DamageTank(30);
    // 30 times 15 is 450, and since 550 is still above zero the countdown takes one more, leaving
    // 549. The bar loses 30 steps of about 3, ending near 10.
    EXPECT_EQ(zone->objectHealth, 1000 - 450 - 1);
    EXPECT_NEAR(zone->healthBar->pixelInset.width, 100 - 30 * (100 / 33.33f), 1e-3f);
    EXPECT_TRUE(tank->activeSelf());
}

TEST_F(VehicleTest, TankAtZeroStopsItsBehaviourAndIsBlownAway) {
    Hit_Tank* zone = Tank(1, 40);
    EnemyTank* behaviour = tank->GetComponent<EnemyTank>();
    ASSERT_TRUE(behaviour->isActive);
    Hit(zone);
    // Gun 1 takes 20 plus the countdown's point, so 40 drops to 19. The second hit goes to -1,
    // which counts as empty and blasts.
    EXPECT_EQ(zone->objectHealth, 19);
    Hit(zone);
    EXPECT_FALSE(behaviour->isActive);
    EXPECT_FALSE(behaviour->enabled());
    EXPECT_FALSE(tank->activeSelf());
    EXPECT_EQ(zone->healthBar->pixelInset.width, 0);
    EXPECT_EQ(tank->transform()
                  ->Find("Hull")
                  ->gameObject()
                  ->GetComponent<Renderer>()
                  ->sharedMaterial()
                  ->name,
              "BurntHull");
    EXPECT_EQ(tank->transform()
                  ->Find("Turret")
                  ->gameObject()
                  ->GetComponent<Renderer>()
                  ->sharedMaterial()
                  ->name,
              "BurntGun");
    EXPECT_TRUE(tank->GetComponent<Rigidbody>()->useGravity);
}

TEST_F(VehicleTest, TankWhoseBehaviourIsGoneIsNeverBlasted) {
    Hit_Tank* zone = Tank(8, 10);
    // Health falls below zero at the first hit (10 - 25), so only the inactive behaviour holds the
    // blast back. A helicopter differs: a shot hit blasts it again even when it is down.
    tank->GetComponent<EnemyTank>()->isActive = false;
    Hit(zone, 3);
    zone->DamageTank(30);
    EXPECT_LE(zone->objectHealth, 0);
    EXPECT_TRUE(tank->activeSelf());
}

}  // namespace
}  // namespace vx::testing
