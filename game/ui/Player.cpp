#include "game/ui/Player.h"

#include "platform/anim/Animator.h"

namespace vx {

void Player::Start() {
    if (auto* animator = GetComponent<Animator>()) animator->SetInteger("playerCount", 0);
    Invoke("checkCurrentGun", kGunCheckDelay);
}

VX_REFLECT(Player) {
    t.Field("currentGun", &Player::currentGun);
    t.Method("checkCurrentGun", &Player::checkCurrentGun);
}

}  // namespace vx
