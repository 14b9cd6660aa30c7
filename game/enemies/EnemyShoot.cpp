/*
 * Tracks the player and turns toward them while they are in range, and launches a short-lived
 * projectile when asked. Shoot relies on the onRange flag and the facing left by the latest
 * Update, so it does no range test of its own.
 */
#include "game/enemies/EnemyShoot.h"

#include "platform/physics/Rigidbody.h"

namespace vx {

void EnemyShoot::Start() {
    // A scene-set player stays when the scene has none tagged.
    if (GameObject* p = engine().FindWithTag(kPlayerTag)) player = p->transform();
}

void EnemyShoot::Update() {
    if (!player) {
        onRange = false;
        return;
    }
    const Vector3 target = player->position();
    // The comparison is strict: at a range of 50, a player exactly 50 units away is out of range.
    onRange = Vector3::Distance(transform()->position(), target) < range;
    if (onRange) transform()->LookAt(target);
}

void EnemyShoot::Shoot() {
    if (!onRange) return;
    if (!projectile) {
        if (!reportedNoProjectile_)
            engine().log().Write("EnemyShoot " + gameObject()->Path() +
                                 ": no projectile to launch");
        reportedNoProjectile_ = true;
        return;
    }
    Transform* self = transform();
    const Vector3 forward = self->forward();
    GameObject* shot = engine().Instantiate(projectile, self->position() + forward * kSpawnAhead,
                                            self->rotation());
    if (!shot) return;
    // An impulse of 20 gives a body of mass 1 a speed of 20 units per second. A projectile without
    // a body stays where it spawned.
    if (auto* body = shot->GetComponent<Rigidbody>())
        body->AddForce(forward * bulletImpulse, ForceMode::Impulse);
    // The removal is delayed by the lifetime, so it also clears projectiles that hit nothing.
    engine().Destroy(shot, kProjectileLifetime);
}

VX_REFLECT(EnemyShoot) {
    t.Field("player", &EnemyShoot::player);
    t.Field("range", &EnemyShoot::range);
    t.Field("bulletImpulse", &EnemyShoot::bulletImpulse);
    t.Field("onRange", &EnemyShoot::onRange);
    t.Field("projectile", &EnemyShoot::projectile);
    t.Method("Shoot", &EnemyShoot::Shoot);
}

}  // namespace vx
