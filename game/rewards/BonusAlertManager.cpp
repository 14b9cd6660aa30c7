/*
 * Stores a bonus's readiness as 1 or 0 under a key named by prefToSave, and runs the animation to
 * match. Both timer callbacks stop early when that name is empty.
 */
#include "game/rewards/BonusAlertManager.h"

#include "game/menus/SavedKeys.h"
#include "platform/anim/Animation.h"

namespace vx {

bool BonusAlertManager::HasFlag() const {
    if (!prefToSave.empty()) return true;
    engine().log().Write("BonusAlertManager on " + gameObject()->Path() +
                         ": no flag name is set; the bonus flag is not kept");
    return false;
}

void BonusAlertManager::GainSomethingByTime() {
    if (!HasFlag()) return;
    // The flag is saved before the animation is checked, so a bonus without one still becomes
    // ready.
    SavedKeys::Set(IntKey{prefToSave}, 1);
    if (!anim) return;
    anim->SetEnabled(true);
    anim->Play();
}

void BonusAlertManager::TimeResetUpdateYourStuff() {
    if (!HasFlag()) return;
    SavedKeys::Set(IntKey{prefToSave}, 0);
    if (anim) anim->SetEnabled(false);
}

// Tests the name itself instead of calling HasFlag, so asking never writes to the log.
bool BonusAlertManager::IsGain() const {
    return !prefToSave.empty() && SavedKeys::Get(IntKey{prefToSave}) > 0;
}

VX_REFLECT(BonusAlertManager) {
    t.Field("anim", &BonusAlertManager::anim);
    t.Field("prefToSave", &BonusAlertManager::prefToSave);
    t.Method("GainSomethingByTime", &BonusAlertManager::GainSomethingByTime);
    t.Method("TimeResetUpdateYourStuff", &BonusAlertManager::TimeResetUpdateYourStuff);
}

}  // namespace vx
