/*
 * Starts an endless firing cycle on the first frame that sees GameManager::sendAlert; isAlert
 * keeps later frames from starting another. One muzzle effect also plays at Start, before any
 * alert.
 */
#include "game/enemies/ShipTank.h"

#include "game/enemies/EnemyActions.h"
#include "game/play/GameManager.h"

namespace vx {

void ShipTank::Start() {
    isAlert = false;
    EnemyActions::FireMuzzle(gameObject());
}

void ShipTank::Update() {
    if (GameManager::sendAlert && !isAlert) {
        isAlert = true;
        StartCoroutine("CheckAnimations");
    }
}

Routine ShipTank::CheckAnimations() {
    // Each pass is one cycle; the loop stands for the sequence restarting itself.
    for (;;) {
        co_await WaitSeconds{kFirstWait};
        for (int shot = 0; shot < 3; ++shot) {
            EnemyActions::FireMuzzle(gameObject());
            // Gives 4 to 7 whole seconds, so a cycle lasts between 1 + 3 x 4 = 13 and 1 + 3 x 7 =
            // 22 seconds.
            randomShootTime = engine().random().Range(kShortestWait, kLongestWaitExclusive);
            if (shot == 1) EnemyActions::HurtStep(kHurt);
            co_await WaitSeconds{static_cast<double>(randomShootTime)};
        }
    }
}

VX_REFLECT(ShipTank) {
    t.Field("isAlert", &ShipTank::isAlert);
    t.Field("isActive", &ShipTank::isActive);
    t.Field("randomShootTime", &ShipTank::randomShootTime);
    t.Sequence("CheckAnimations", &ShipTank::CheckAnimations);
}

}  // namespace vx
