/*
 * Turns a hit on the player into lost health and blood on the screen. The health itself lives in
 * GameManager: HurtPlayer lowers it there, redraws the bar from it and passes a blow that leaves
 * none to FatalHit. The blood takes one of two paths, a short flash of bloodSplatter in a level
 * without a tank, or a timed showing of bloodSplatter_2 after a tank shell. Start also colours the
 * crosshair parts from the saved choice.
 */
#include "game/play/HUD.h"

#include "game/enemies/EnemyTank.h"
#include "game/menus/SavedKeys.h"
#include "game/play/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

// The result is null when no HUD has registered and no GameManager exists, so callers have to test
// it.
HUD* HUD::Current() {
    if (_instance) return _instance.get();
    GameManager* gm = GameManager::_instance.get();
    return gm ? gm->Hud() : nullptr;
}

// The two overlays rest differently: bloodSplatter stays active at alpha 0 so that HurtPlayer can
// fade it in directly, while bloodSplatter_2 is switched off until its coroutine wakes it.
void HUD::Awake() {
    if (bloodSplatter) bloodSplatter->CrossFadeAlpha(0, 0.01f, false);
    if (bloodSplatter_2) bloodSplatter_2->gameObject()->SetActive(false);
}

void HUD::Start() {
    _instance = this;
    Color tint;
    switch (SavedKeys::Get(SavedKeys::cursorIndx)) {
        case 0:
            tint = Color::white();
            break;
        case 1:
            tint = Color::red();
            break;
        case 2:
            tint = Color::blue();
            break;
        case 3:
            tint = Color::yellow();
            break;
        case 4:
            tint = Color::green();
            break;
        default:
            return;  // other values keep the authored colour
    }
    for (const auto* part : {&cursor1, &cursor2, &cursor3}) {
        if (!*part) continue;
        if (auto* r = (*part)->GetComponent<Renderer>())
            if (auto m = r->material()) m->color = tint;
    }
}

// Each limit belongs to the lighter band: 50 gives 0.4, 49 and 20 give 0.6, 19 gives 0.8. Health
// below zero after a lethal blow also gives 0.8.
float HUD::BloodAlphaFor(float health) {
    if (health >= 50 && health <= 100) return 0.4f;
    if (health >= 20 && health < 50) return 0.6f;
    return 0.8f;
}

void HUD::HurtPlayer(float hurtValue) {
    GameManager* gm = GameManager::_instance.get();
    if (!gm) return;
    gm->playerHealth -= hurtValue;
    const float health = gm->playerHealth;
    if (healthBar) healthBar->SetFillAmount(health / 100.0f);
    // Health is not clamped, so further hits at or below zero call this again; FatalHit has to
    // ignore the repeats.
    if (health <= 0) gm->FatalHit();
    if (!EnemyTank::instance) {
        if (bloodSplatter) bloodSplatter->CrossFadeAlpha(BloodAlphaFor(health), 0.1f, false);
    } else if (EnemyTank::instance->isHitByTankBullet) {
        StartCoroutine(BloodSpatterWhenTankFired(0.1f), "BloodSpatterWhenTankFired");
    }
    Invoke("DisableBlood", 0.5f);
}

void HUD::DisableBlood() {
    if (bloodSplatter) bloodSplatter->CrossFadeAlpha(0, 0.3f, false);
}

Routine HUD::BloodSpatterWhenTankFired(float waitTime) {
    co_await WaitSeconds{waitTime};
    // The image is tested again after each wait, because it may have gone in the meantime.
    if (!bloodSplatter_2) co_return;
    bloodSplatter_2->gameObject()->SetActive(true);
    co_await WaitSeconds{0.1};
    if (!bloodSplatter_2) co_return;
    bloodSplatter_2->CrossFadeAlpha(0, 1.5f, false);
    // Cleared so that a later hit from another weapon does not replay the shell effect.
    if (EnemyTank::instance) EnemyTank::instance->isHitByTankBullet = false;
    co_await WaitSeconds{1.5};
    if (!bloodSplatter_2) co_return;
    bloodSplatter_2->gameObject()->SetActive(false);
    // The fade left alpha at 0; restoring it while the object is hidden lets the next shell show
    // the overlay at once.
    bloodSplatter_2->CrossFadeAlpha(1, 0, false);
}

VX_REFLECT(HUD) {
    t.Field("healthBar", &HUD::healthBar);
    t.Field("bloodSplatter", &HUD::bloodSplatter);
    t.Field("bloodSplatter_2", &HUD::bloodSplatter_2);
    t.Field("bulletShoot", &HUD::bulletShoot);
    t.Field("granadeShoot", &HUD::granadeShoot);
    t.Field("gunDisplay", &HUD::gunDisplay);
    t.Field("launcherDisplay", &HUD::launcherDisplay);
    t.Field("shootButton", &HUD::shootButton);
    t.Field("weaponDisplay", &HUD::weaponDisplay);
    t.Field("gunChangeButton", &HUD::gunChangeButton);
    t.Field("zoomBtn", &HUD::zoomBtn);
    t.Field("cursor1", &HUD::cursor1);
    t.Field("cursor2", &HUD::cursor2);
    t.Field("cursor3", &HUD::cursor3);
    t.Field("bulletsText", &HUD::bulletsText);
    t.Field("qx_actionCamera", &HUD::qx_actionCamera);
    t.Method("HurtPlayer", &HUD::HurtPlayer);
    t.Method("DisableBlood", &HUD::DisableBlood);
    t.Static("_instance", &HUD::_instance);
}

}  // namespace vx
