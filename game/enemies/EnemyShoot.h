#pragma once
#include "platform/core/Core.h"

namespace vx {

// A zombie's muzzle: faces the player while in range and, when a firing routine asks, launches
// a visible projectile. The projectile does no harm; the routines hurt the player.
class EnemyShoot : public Component {
  public:
    Ref<Transform> player;
    float range = 50;
    float bulletImpulse = 20;
    bool onRange = false;
    Prefab projectile;

    static constexpr const char* kPlayerTag = "Player";
    static constexpr float kSpawnAhead = 1.0f;
    static constexpr float kProjectileLifetime = 1.0f;

    void Start() override;
    void Update() override;
    void Shoot();

  private:
    bool reportedNoProjectile_ = false;  // a volley asks many times; one line says it
};

}  // namespace vx
