#pragma once
#include <memory>
#include <vector>

#include "game/weapons/QX_BulletHiter.h"
#include "platform/render/Material.h"

namespace vx {

class Collider;

// An explosive box (tag "rdxBox"). It blasts once, when hits count it down or a grenade touches
// it; its box collider then becomes a trigger five units larger, the blast zone, which kills
// zombies, sets off explosive objects and throws neighbouring boxes.
class Hit_Rdx : public QX_BulletHiter {
  public:
    Ref<GameObject> blastParticle;
    std::vector<Ref<GameObject>> multiBlastParticles;
    int objectHealth = 0;
    float radius = 1000;
    float power = 1000;
    std::shared_ptr<Material> objectBlastMaterial;
    bool objectBlasted = false;
    bool multiBlast = false;
    bool isAlive = true;

    static constexpr float kBlastMass = 5;
    static constexpr float kUpwardsModifier = 3;
    static constexpr float kLift = 10;
    static constexpr float kZoneGrowth = 5;
    static constexpr float kFollowUpStep = 0.5f;
    static constexpr float kNormaliseDelay = 1.5f;
    static constexpr float kThrownMass = 1;
    static constexpr float kThrowLift = 100;

    void Start() override;
    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
    void OnTriggerEnter(Collider* other) override;
    void BlastObject();
    void NormaliseObject();
    Routine MultiBlast();

  private:
    void Throw(GameObject* box);
};

}  // namespace vx
