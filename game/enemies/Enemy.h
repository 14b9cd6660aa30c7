#pragma once
#include "platform/core/Core.h"

namespace vx {

// The runner: on the level's alert runs to its cover point, takes its stance and fires
// three-shot volleys.
class Enemy : public Component {
  public:
    Ref<GameObject> Myself;
    Ref<Transform> target;
    int speed = 0;
    float distance = 0;
    static inline Ref<Enemy> instance;
    bool isAlert = false;
    bool isRunning = false;
    bool isReached = false;
    float yRot = 0;
    float yRot2 = 0;
    Ref<GameObject> targetPlayer;
    float damping = 0;
    bool isEnemyRotate = false;
    bool startShooting = false;
    float shootStartTime = 0;

    static constexpr const char* kPlayerTag = "HelicopterObj";
    static constexpr const char* kFireSound = "enemyFire1";

    void Awake() override;
    void Start() override;
    void Update() override;

    void HurtAndShootAgain();
    // For an animation event: fire from wherever the runner stands.
    void MakeEnemyShoot();
    Routine StartShooting();

  private:
    void Arrive(float dt);
};

}  // namespace vx
