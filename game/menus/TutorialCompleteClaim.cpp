/*
 * Pays the tutorial reward and closes its pop-up. The stored rewardClaimed value guards the
 * payment, so the guard holds across restarts as well as repeated presses.
 */
#include "game/menus/TutorialCompleteClaim.h"

#include "game/menus/LevelSelection.h"
#include "game/menus/SavedKeys.h"
#include "platform/ui/Text.h"

namespace vx {

void TutorialCompleteClaim::Start() {
    _instance = this;
}

void TutorialCompleteClaim::ClaimReward() {
    // A second press in the frame the pop-up closes must not pay twice.
    if (SavedKeys::Get(SavedKeys::rewardClaimed) == 1) return;
    SavedKeys::Set(SavedKeys::rewardClaimed, 1);
    if (claimParticle) claimParticle->SetActive(true);
    // Add returns the balance after its clamp, so the label matches what was stored: 200 coins
    // become 700.
    const int balance = SavedKeys::Add(SavedKeys::totalMoney, kReward);
    if (LevelSelection* ls = LevelSelection::_instance.get(); ls && ls->totalCoinsTxt)
        ls->totalCoinsTxt->text = std::to_string(balance);
    gameObject()->SetActive(false);
    // Static, so hiding the object does not reset it.
    claimPopUpIshowing = false;
}

VX_REFLECT(TutorialCompleteClaim) {
    t.Field("claimParticle", &TutorialCompleteClaim::claimParticle);
    t.Static("_instance", &TutorialCompleteClaim::_instance);
    t.Static("claimPopUpIshowing", &TutorialCompleteClaim::claimPopUpIshowing);
    t.Method("ClaimReward", &TutorialCompleteClaim::ClaimReward);
}

}  // namespace vx
