#pragma once
#include "platform/core/Core.h"

namespace vx {

// The tank zombie; for now the flags the HUD, the level's travel and the tank's hit zone use.
class EnemyTank : public Component {
  public:
    static inline Ref<EnemyTank> instance;
    bool isAlert = false;
    bool isActive = false;
    bool isHitByTankBullet = false;
    void Awake() override { instance = this; }
    // Alive from the scene's start until its hit zone blasts it.
    void Start() override { isActive = true; }
};

}  // namespace vx
