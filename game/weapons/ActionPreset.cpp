/*
 * Counts the four notices of a shot and remembers the object of the latest detection or hit. Both
 * write the same lastTarget, so a hit replaces the target detected before it. The bullet is not
 * used here; an override that does not call the base leaves the tally unchanged.
 */
#include "game/weapons/ActionPreset.h"

namespace vx {

void ActionPreset::ShotFired(QX_Bullet& /*bullet*/) {
    shotsFired += 1;
}

void ActionPreset::TargetDetected(QX_Bullet& /*bullet*/, GameObject* target) {
    targetsDetected += 1;
    lastTarget = target;
}

void ActionPreset::TargetHit(QX_Bullet& /*bullet*/, GameObject* target) {
    targetsHit += 1;
    lastTarget = target;
}

void ActionPreset::ShotEnded(QX_Bullet& /*bullet*/) {
    shotsEnded += 1;
}

VX_REFLECT(ActionPreset) {
    t.Field("BulletRaylength", &ActionPreset::BulletRaylength);
    t.Field("RunningRaylength", &ActionPreset::RunningRaylength);
    t.Field("FirstRaylength", &ActionPreset::FirstRaylength);
    t.Field("shotsFired", &ActionPreset::shotsFired);
    t.Field("targetsDetected", &ActionPreset::targetsDetected);
    t.Field("targetsHit", &ActionPreset::targetsHit);
    t.Field("shotsEnded", &ActionPreset::shotsEnded);
    t.Field("lastTarget", &ActionPreset::lastTarget);
}

}  // namespace vx
