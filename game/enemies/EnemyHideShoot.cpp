/*
 * Decides when this runner may open fire and supplies its endless firing cycle: a burst, a duck, a
 * second burst and a reload. Movement, alert handling and the hit reaction come from RunnerBase.
 */
#include "game/enemies/EnemyHideShoot.h"

#include "game/enemies/EnemyActions.h"

namespace vx {

bool EnemyHideShoot::ReadyToFire() {
    // With yRot at 90 the window runs from 89 to 90 degrees, so a yaw of 90.5 is refused.
    return EnemyActions::LocalYawWithin(*transform(), yRot, -1, 0);
}

Routine EnemyHideShoot::StartShooting() {
    for (;;) {
        co_await WaitSeconds{shootStartTime};
        EnemyActions::ShotStep(Myself, *this);
        co_await EnemyActions::VolleyRest(Myself, *this);
        EnemyActions::SetTrigger(Myself, *this, "hide");
        co_await WaitSeconds{kHideTime};
        EnemyActions::ShotStep(Myself, *this);
        // This burst hurts twice, here with its first shot and again inside VolleyRest, while the
        // burst before the duck hurts once.
        EnemyActions::HurtStep();
        co_await EnemyActions::VolleyRest(Myself, *this);
        EnemyActions::SetTrigger(Myself, *this, "reload");
        co_await WaitSeconds{2};
    }
}

VX_REFLECT(EnemyHideShoot) {
    t.Field("Myself", &EnemyHideShoot::Myself);
    t.Field("target", &EnemyHideShoot::target);
    t.Field("speed", &EnemyHideShoot::speed);
    t.Field("distance", &EnemyHideShoot::distance);
    t.Field("isAlert", &EnemyHideShoot::isAlert);
    t.Field("isRunning", &EnemyHideShoot::isRunning);
    t.Field("isReached", &EnemyHideShoot::isReached);
    t.Field("yRot", &EnemyHideShoot::yRot);
    t.Field("yRot2", &EnemyHideShoot::yRot2);
    t.Field("shootStartTime", &EnemyHideShoot::shootStartTime);
    t.Method("HurtAndShootAgain", &EnemyHideShoot::HurtAndShootAgain);
    t.Sequence("StartShooting", &EnemyHideShoot::StartShooting);
}

}  // namespace vx
