/*
 * Lowers a bar by a fixed step each second and reports the loss to the GameManager once the bar is
 * empty.
 */
#include "game/play/CivilianHealthManager.h"

#include "game/play/GameManager.h"
#include "platform/ui/Image.h"

namespace vx {

void CivilianHealthManager::Start() {
    healthBar = GetComponent<Image>();
}

void CivilianHealthManager::OnEnable() {
    StartCoroutine("Drain");
}

// Started by OnEnable. A full bar of 1 lasts 1 / 0.005 = 200 steps, about 200 seconds.
Routine CivilianHealthManager::Drain() {
    for (;;) {
        co_await WaitSeconds{1};
        if (!healthBar) healthBar = GetComponent<Image>();
        if (!healthBar) co_return;
        healthBar->SetFillAmount(healthBar->fillAmount() - kDrainPerSecond);
        // 200 float steps of 0.005 leave a few ulps above 0; the bar counts as empty there.
        if (healthBar->fillAmount() <= 1e-5f) {
            if (GameManager* gm = GameManager::_instance.get()) gm->FatalHit();
            co_return;
        }
    }
}

VX_REFLECT(CivilianHealthManager) {
    t.Field("healthBar", &CivilianHealthManager::healthBar);
    t.Sequence("Drain", &CivilianHealthManager::Drain);
}

}  // namespace vx
