#pragma once
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// One of several alternative enemy bodies, chosen at random half a second into the scene; the
// level's travel reads allObjects and machineGunEnemyType to reach the body in use.
class RandomlyActivate : public Component {
  public:
    std::vector<Ref<GameObject>> allObjects;
    std::vector<Ref<GameObject>> allHealthGui;
    int randomObjectNumber = 0;
    static inline Ref<RandomlyActivate> instance;
    bool machineGunEnemyType = true;
    Ref<Transform> targetPlayer;
    float damping = 0;
    bool isEnemyRotate = false;

    static constexpr float kChoiceDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void ActivateEnemiesRandomly();
};

}  // namespace vx
