#pragma once
#include <memory>

#include "game/weapons/QX_BulletHiter.h"
#include "platform/render/Material.h"

namespace vx {

// An explosive object (tag "blastObject"): counted down by hits, it blows itself up and away.
class Hit_Object : public QX_BulletHiter {
  public:
    Ref<GameObject> blastParticle;
    int objectHealth = 0;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;

    static constexpr float kBlastMass = 100;
    static constexpr float kUpwardsModifier = 3;
    static constexpr float kLift = 1000;

    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void BlastObject();
};

}  // namespace vx
