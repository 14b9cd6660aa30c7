#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace vx {

class ActionPreset;
class Collider;
class QX_BulletHiter;
struct RaycastHit;

// One shot fired by a player gun. It looks a short way ahead every frame and physics step and
// hands what it reaches to that target's hit zone; its kill ray is the only place where kills
// are counted; with a trigger volume (the grenade) it also acts on what it touches.
class QX_Bullet : public Component {
  public:
    Prefab ParticleHit;
    float ForceShoot = 1500;
    int LifeTime = 3;
    int HitForce = 3000;
    int HitCountMax = 10;
    bool IgnoreLocalPlayer = true;
    bool DestroyWhenHit = true;
    float BulletRaylength = 20;
    float RunningRaylength = 40;
    float FirstRaylength = 2000;
    std::vector<std::string> IgnoreTag{"Player"};
    std::vector<std::string> DestroyerTag{"scene"};
    bool destroyed = false;
    bool TargetLocked = false;
    std::vector<Ref<GameObject>> objectHittedList;
    Ref<GameObject> targetLookat;
    Vector3 targetLookatOffset;
    bool hited = false;
    bool cameraLook = false;
    int hitcount = 0;
    int targetcount = 0;
    Ref<ActionPreset> actionPreset;
    float runningLength = 0;
    Vector3 pointShoot;
    Ref<GameObject> cameraparent;

    // Every layer but 2, 4, 26, 27 and 29.
    static constexpr unsigned int kShotLayers = 0xD3FFFFEBu;
    static constexpr float kMinRaylength = 0.5f;
    static constexpr float kEndDelay = 2.0f;
    static constexpr float kImpactLifetime = 2.0f;
    static constexpr float kBloodLifetime = 1.5f;
    static constexpr float kShowDistance = 5.0f;
    static constexpr int kKillReward = 500;
    static constexpr float kRestingTolerance = 1e-3f;
    static constexpr float kGrenadeShakeDuration = 0.5f;
    static constexpr float kGrenadeShakeAmount = 0.05f;
    static constexpr int kGrenadeTankDamage = 30;
    static constexpr int kGrenadeHelicopterDamage = 300;
    static inline const std::string kGrenadeCopyName = "QX_Granade(Clone)";

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider* other) override;

    // The short ray test; true when it reached at least one target.
    bool RayShoot(bool first);
    // The long ray that kills the zombie body it meets first and counts the kill; once the shot
    // has stopped on a surface, that surface shields whatever lies behind it.
    void KillRay();

  private:
    bool Accepts(const RaycastHit& hit) const;
    bool AlreadyHit(const GameObject* object) const;
    // The hit is the surface of a target this shot reached and moved onto.
    bool RestsOn(const RaycastHit& hit) const;
    void TargetSearch(float length);
    void SpawnImpact(const Prefab& effect, const RaycastHit& hit, float lifetime);
    static QX_BulletHiter* ZoneOf(GameObject* object);
    void ShakeMainCamera();
    void HideRenderer(bool hide);
    // The notices go to the action camera's preset only when a scene has one.
    ActionPreset* Preset() const;
};

}  // namespace vx
