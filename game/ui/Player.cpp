/*
 * On start, puts the figure's animator, if it has one, into the rifle idle state and schedules the
 * gun check by name.
 */
#include "game/ui/Player.h"

#include "game/play/PlayerPose.h"
#include "platform/anim/Animator.h"

namespace vx {

void Player::Start() {
    if (auto* animator = GetComponent<Animator>())
        animator->SetInteger(PlayerPose::kParameter, PlayerPose::kRifleIdle);
    Invoke("checkCurrentGun", kGunCheckDelay);
}

VX_REFLECT(Player) {
    t.Field("currentGun", &Player::currentGun);
    t.Method("checkCurrentGun", &Player::checkCurrentGun);
}

}  // namespace vx
