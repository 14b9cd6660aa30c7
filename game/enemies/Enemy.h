#pragma once
#include "game/enemies/RunnerBase.h"

namespace vx {

// The runner: on the level's alert runs to its cover point, takes its stance and fires
// three-shot volleys.
class Enemy : public RunnerBase {
  public:
    static inline Ref<Enemy> instance;
    Ref<GameObject> targetPlayer;
    float damping = 0;
    bool isEnemyRotate = false;
    bool startShooting = false;

    static constexpr const char* kPlayerTag = "HelicopterObj";
    static constexpr const char* kFireSound = "enemyFire1";

    void Awake() override;
    void Start() override;

    // For an animation event: fire from wherever the runner stands.
    void MakeEnemyShoot();
    Routine StartShooting();

  protected:
    // The cue is taken once; without it the runner holds its stance unfired.
    bool ReadyToFire() override;
};

}  // namespace vx
