/*
 * Keeps the stored energy count within its cap and shows it as text and bar. Start schedules
 * AssignHealth, which seeds, caps and then draws the count. Add changes only the stored number, so
 * the display follows at the next AssignHealth, which RefreshShown can trigger.
 */
#include "game/rewards/TotalEnergy.h"

#include "game/ads/CallbacksController.h"
#include "game/menus/SavedKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vx {

void TotalEnergy::Start() {
    Invoke("AssignHealth", kFirstRefreshDelay);
}

void TotalEnergy::AssignHealth() {
    // The marker key makes the seeding happen once, and the seed replaces whatever count was
    // stored before it.
    if (SavedKeys::Get(SavedKeys::energyAssignKey) == 0) {
        SavedKeys::Set(SavedKeys::NoOfEnergies, kFirstEnergy);
        SavedKeys::Set(SavedKeys::energyAssignKey, 1);
    }
    if (SavedKeys::Get(SavedKeys::NoOfEnergies) > kStoredMax - 1)
        SavedKeys::Set(SavedKeys::NoOfEnergies, kStoredMax);
    // Read after the seeding and the cap, so 12 stored shows as 10/10 when maxEnergy is 10.
    const int count = SavedKeys::Get(SavedKeys::NoOfEnergies);
    if (totalEnergy) totalEnergy->text = std::to_string(count) + "/" + std::to_string(maxEnergy);
    // A scene-set maximum of 0 or less has no share to show.
    if (energyBar)
        energyBar->SetFillAmount(
            maxEnergy > 0 ? static_cast<float>(count) / static_cast<float>(maxEnergy) : 0.0f);
}

void TotalEnergy::RefreshShown() {
    GameObject* bar = GameObject::Find("EnergyBar");
    if (auto* display = bar ? bar->GetComponent<TotalEnergy>() : nullptr) display->AssignHealth();
}

void TotalEnergy::Add(int count) {
    SavedKeys::Add(SavedKeys::NoOfEnergies, count);
}

VX_REFLECT(TotalEnergy) {
    t.Field("totalEnergy", &TotalEnergy::totalEnergy);
    t.Field("maxEnergy", &TotalEnergy::maxEnergy);
    t.Field("energyBar", &TotalEnergy::energyBar);
    t.Method("AssignHealth", &TotalEnergy::AssignHealth);
}

}  // namespace vx
