#pragma once
#include "game/weapons/QX_BulletHiter.h"

namespace vx {

// A zombie's head: one hit kills at once and counts a head shot, but not toward the area's
// target.
class Hit_Head : public QX_BulletHiter {
  public:
    Ref<GameObject> HeadShotTxt;
    Prefab headSkull;

    static constexpr int kHeadShotReward = 150;
    static constexpr float kSkullLifetime = 2.0f;

    void OnHit(const RaycastHit& hit, QX_Bullet* bullet) override;
};

}  // namespace vx
