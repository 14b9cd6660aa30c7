#pragma once
#include "platform/core/Core.h"

namespace vx {

// The tank zombie; for now the flags the HUD and the level's travel read.
class EnemyTank : public Component {
  public:
    static inline Ref<EnemyTank> instance;
    bool isAlert = false;
    bool isHitByTankBullet = false;
    void Awake() override { instance = this; }
};

}  // namespace vx
