/*
 * Checks when a muzzle turns to the player and launches, and how the projectile starts out. Muzzle
 * creates the tagged player, a zombie and the muzzle under it, then steps once, so the player link
 * and the range flag are ready on return. After the player or the zombie is moved, another step is
 * needed before the flag and the aim follow. Shots are counted by the name the engine gives to
 * copies of the projectile.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyShoot.h"
#include "platform/physics/Rigidbody.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace vx::testing {
namespace {

constexpr const char* kCopy = "EnemyProjectile(Clone)";

// A muzzle at the origin with the game's projectile template and a player object tagged
// "Player" somewhere along +x.
class EnemyShootTest : public EnemyFixture {
  protected:
    EnemyShoot* Muzzle(Vector3 playerAt) {
        player = engine.CreateObject("PlayerPosition");
        player->tag = "Player";
        player->transform()->SetPosition(playerAt);
        GameObject* zombie = engine.CreateObject("Zombie");
        GameObject* g = engine.CreateObject("Muzzle", zombie);
        auto* m = g->AddComponent<EnemyShoot>();
        m->projectile = engine.GetPrefab("templates/EnemyProjectile.json");
        engine.Step();
        return m;
    }
    GameObject* player = nullptr;
};

TEST_F(EnemyShootTest, FindsThePlayerByTagWithTheDefaultReach) {
    EnemyShoot* m = Muzzle({10, 0, 0});
    EXPECT_EQ(m->player.get(), player->transform());
    EXPECT_FLOAT_EQ(m->range, 50);
    EXPECT_FLOAT_EQ(m->bulletImpulse, 20);
}

TEST_F(EnemyShootTest, LaunchesOnlyWhenThePlayerIsStrictlyInsideTheRange) {
    const std::pair<float, bool> cases[] = {
        {10, true}, {49.9f, true}, {50, false}, {50.1f, false}, {200, false}};
    for (const auto& [distance, launches] : cases) {
        SCOPED_TRACE(distance);
        EnemyShoot* m = Muzzle({distance, 0, 0});
        EXPECT_EQ(m->onRange, launches);
        m->Shoot();
        EXPECT_EQ(Count(kCopy), launches ? 1 : 0);
        // Outlasting the projectile brings the count back to zero for the next distance.
        engine.Advance(1.1);
        EXPECT_EQ(Count(kCopy), 0) << "a projectile lives 1 s";
        // Destroying the zombie takes its child muzzle along. The player goes too, because the
        // next muzzle looks its player up by tag and must not find this one.
        engine.Destroy(m->gameObject()->transform()->parent()->gameObject());
        engine.Destroy(player);
        engine.Step();
    }
}

TEST_F(EnemyShootTest, FacesThePlayerOnlyWhileInRange) {
    EnemyShoot* m = Muzzle({60, 0, 0});
    Transform* self = m->transform();
    EXPECT_TRUE(SameTurn(self->rotation(), Quaternion::identity())) << "out of range: no turn";
    // About 42.4 units away, inside the reach of 50, and at 45 degrees so that the turn is
    // visible.
    player->transform()->SetPosition({30, 0, 30});
    engine.Step();
    EXPECT_TRUE(m->onRange);
    EXPECT_TRUE(Close(self->forward(), Vector3(1, 0, 1).normalized()));
    player->transform()->SetPosition({0, 0, -80});
    engine.Step();
    EXPECT_FALSE(m->onRange);
    EXPECT_TRUE(Close(self->forward(), Vector3(1, 0, 1).normalized())) << "keeps its last aim";
}

TEST_F(EnemyShootTest, ProjectileStartsOneUnitAheadWithTheMuzzleTurnAndFliesOnTheImpulse) {
    EnemyShoot* m = Muzzle({0, 0, 20});
    // Moving the parent carries the muzzle along. Facing +z from z = -2, one unit ahead is z = -1.
    m->gameObject()->transform()->parent()->SetPosition({3, 1, -2});
    player->transform()->SetPosition({3, 1, 30});
    engine.Step();
    ASSERT_TRUE(m->onRange);
    m->Shoot();
    GameObject* shot = engine.Find(kCopy);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Close(shot->transform()->position(), {3, 1, -1}));
    EXPECT_TRUE(SameTurn(shot->transform()->rotation(), m->transform()->rotation()));
    auto* body = shot->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The impulse takes effect in the next step, so a mass set after the launch still counts: 20 /
    // 2 = 10 units a second.
    body->mass = 2;  // an impulse, not a change of speed
    engine.Step();
    EXPECT_TRUE(Close(body->velocity(), {0, 0, 20 / body->mass}, 1e-2f));
}

TEST_F(EnemyShootTest, MuzzleWithoutAPlayerOrAProjectileDoesNothing) {
    auto* m = engine.CreateObject("Muzzle")->AddComponent<EnemyShoot>();
    m->projectile = engine.GetPrefab("templates/EnemyProjectile.json");
    engine.Step();
    EXPECT_FALSE(m->onRange);
    m->Shoot();
    EXPECT_EQ(Count(kCopy), 0);

    EnemyShoot* empty = Muzzle({5, 0, 0});
    empty->projectile = Prefab{};
    // Takes away the lines logged so far, so the size below covers just the two empty shots.
    engine.log().TakeNew();
    empty->Shoot();
    empty->Shoot();
    EXPECT_EQ(engine.log().TakeNew().size(), 1u) << "said once, not per shot";
}

}  // namespace
}  // namespace vx::testing
