#pragma once
#include "platform/core/Core.h"

namespace vx {

class QX_Bullet;

// One setting of a scene's bullet-time action camera: the look-ahead lengths that shots take
// from it, and the notices a shot sends while it flies. The base keeps a tally of the notices;
// a camera kit derives from it to place its camera and slow time.
class ActionPreset : public Component {
  public:
    float BulletRaylength = 20;
    float RunningRaylength = 40;
    float FirstRaylength = 2000;

    int shotsFired = 0;
    int targetsDetected = 0;
    int targetsHit = 0;
    int shotsEnded = 0;
    Ref<GameObject> lastTarget;

    virtual void Initialize() {}
    virtual void ShotFired(QX_Bullet& bullet);
    virtual void TargetDetected(QX_Bullet& bullet, GameObject* target);
    virtual void TargetHit(QX_Bullet& bullet, GameObject* target);
    virtual void ShotEnded(QX_Bullet& bullet);
};

}  // namespace vx
