/*
 * Offers energy for a video or for coins while the pop-up is shown. Enabling the object triggers
 * OnEnable, which slides it in, hides gunsObj and picks the panel to show; ClosePopUp reverses
 * this. Both ways of paying go through TotalEnergy and then refresh what is displayed.
 */
#include "game/rewards/RefillEnergyPopUp.h"

#include "game/ads/AdManager.h"
#include "game/menus/GunSelection.h"
#include "game/menus/LevelSelection.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/ui/Text.h"

namespace vx {

void RefillEnergyPopUp::Start() {
    _instance = this;
    // Starts the pop-up hidden, so it appears only once something activates the object again.
    ClosePopUp();
}

void RefillEnergyPopUp::OnEnable() {
    MenuSteps::SlideFrom(gameObject(), &Vector3::x, kSlideFromX, kSlideTime, 0,
                         EaseType::easeOutBack);
    MenuSteps::SetActive(gunsObj, false);
    refillPopUpIsShowing = true;
    // For whole numbers this means at least kStoredMax. RefillWithCash repeats the test, so change
    // both together or the panel and the purchase will disagree.
    const bool full = SavedKeys::Get(SavedKeys::NoOfEnergies) > TotalEnergy::kStoredMax - 1;
    MenuSteps::SetActive(BuyEnergyStuff, !full);
    MenuSteps::SetActive(EnergyFilledStuff, full);
}

void RefillEnergyPopUp::ClosePopUp() {
    MenuSteps::SetActive(gunsObj, true);
    gameObject()->SetActive(false);
    refillPopUpIsShowing = false;
}

void RefillEnergyPopUp::WatchVideoToFillEnergy() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        engine().log().Write("RefillEnergyPopUp: no AdManager in this run; no video");
        return;
    }
    // The lambda captures nothing and calls a static method, so the reward does not depend on this
    // pop-up still existing.
    ads->ShowRewardVideoWithCallback([](bool completed) {
        if (completed) GiveVideoEnergy();
    });
}

void RefillEnergyPopUp::GiveVideoEnergy() {
    TotalEnergy::Add(kVideoEnergy);
    TotalEnergy::RefreshShown();
    if (AdManager* ads = AdManager::instance.get())
        ads->ShowToast("Successfully you gained +1 energy");
}

// Both conditions are checked before anything is written, so a refusal costs nothing. Having
// exactly kCashPrice is enough and leaves 0 coins.
void RefillEnergyPopUp::RefillWithCash(GameObject*) {
    const int coins = SavedKeys::Get(SavedKeys::totalMoney);
    if (coins < kCashPrice || SavedKeys::Get(SavedKeys::NoOfEnergies) > TotalEnergy::kStoredMax - 1)
        return;
    SavedKeys::Set(SavedKeys::totalMoney, coins - kCashPrice);
    TotalEnergy::Add(kCashEnergy);
    // ShowCoins reads the total back from the store, so it has to follow the write above.
    ShowCoins();
    TotalEnergy::RefreshShown();
    ClosePopUp();
}

// Updates the label of the active scene if it is one of these two; elsewhere it does nothing.
void RefillEnergyPopUp::ShowCoins() const {
    const std::string coins = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
    const std::string& scene = engine().activeSceneName();
    if (scene == "0_GunSelection") {
        if (GunSelection* s = GunSelection::_instance.get(); s && s->totalMoneyTxt)
            s->totalMoneyTxt->text = coins;
    } else if (scene == "0_LevelSelection") {
        if (LevelSelection* s = LevelSelection::_instance.get(); s && s->totalCoinsTxt)
            s->totalCoinsTxt->text = coins;
    }
}

VX_REFLECT(RefillEnergyPopUp) {
    t.Static("refillPopUpIsShowing", &RefillEnergyPopUp::refillPopUpIsShowing);
    t.Static("_instance", &RefillEnergyPopUp::_instance);
    t.Field("BuyEnergyStuff", &RefillEnergyPopUp::BuyEnergyStuff);
    t.Field("EnergyFilledStuff", &RefillEnergyPopUp::EnergyFilledStuff);
    t.Field("gunsObj", &RefillEnergyPopUp::gunsObj);
    t.Method("ClosePopUp", &RefillEnergyPopUp::ClosePopUp);
    t.Method("WatchVideoToFillEnergy", &RefillEnergyPopUp::WatchVideoToFillEnergy);
    t.Method("RefillWithCash", &RefillEnergyPopUp::RefillWithCash);
}

}  // namespace vx
