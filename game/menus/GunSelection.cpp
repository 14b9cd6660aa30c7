/*
 * Lets the player look through the guns, buy them with saved coins and choose the one to fight
 * with. Ownership, coins and the choice are kept in SavedKeys, and the labels and buttons are
 * refreshed from there. The next and previous buttons go through Browse and a gun shown from the
 * strip goes through DisplayGun; both leave myGunIndex and currentGunIndx equal, and BuyGun acts
 * on the latter. The numbered gun handlers end in MarkEquipped, which needs the gun's unlock to be
 * saved beforehand.
 */
#include "game/menus/GunSelection.h"

#include <limits>

#include "game/menus/MainMenu.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vx {

namespace {

constexpr float kOpenCameraTime = 0.35f;
constexpr float kBrowseCameraTime = 0.5f;
constexpr float kHomeCameraTime = 0.75f;
constexpr float kTweenInFromX = -1500;
constexpr float kTweenInTime = 0.5f;
// The unlock and lock loops run to this number, well past kLastGun, so they also write keys for
// guns this screen does not show.
constexpr int kLastNumberedGun = 17;
constexpr int kFirstLauncherSlot = 5;

// Gives null both for an index outside the list and for an empty entry, so callers need a single
// test before they use the result.
template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get()
                                                          : nullptr;
}

}  // namespace

std::optional<int> GunSelection::InGameSlot(int selectionIndex) {
    if (selectionIndex < 0 || selectionIndex > kLastCarouselGun) return std::nullopt;
    // Index 4 stays slot 4, while index 5 becomes slot 6 and index 7 becomes slot 8, which leaves
    // slot 5 free.
    return selectionIndex < kFirstLauncherSlot ? selectionIndex : selectionIndex + 1;
}

// A gun that is not owned, or has no slot, leaves the previously saved slot in place. Ownership is
// looked up by selection index, but the value written is the slot.
void GunSelection::EquipInGame(int selectionIndex) {
    const std::optional<int> slot = InGameSlot(selectionIndex);
    if (slot && SavedKeys::GunOwned(selectionIndex)) SavedKeys::Set(SavedKeys::selectedGun, *slot);
}

int GunSelection::StoredIndex(int value) {
    return value >= 0 && value <= kLastGun ? value : 0;
}

bool GunSelection::Owned(int gun) const {
    return SavedKeys::GunOwned(gun);
}

int GunSelection::Cost(int gun) const {
    // A gun without a price cannot be bought.
    if (gun < 0 || static_cast<size_t>(gun) >= allCosts.size())
        return std::numeric_limits<int>::max();
    return allCosts[static_cast<size_t>(gun)];
}

// Reads the saved total, so it has to be called after a purchase or reward has been stored.
void GunSelection::ShowCoins() {
    if (totalMoneyTxt) totalMoneyTxt->text = std::to_string(SavedKeys::Get(SavedKeys::totalMoney));
}

// The buy button and price are shown exactly when the select button is hidden. A gun without an
// entry in allCosts leaves the price text as it was.
void GunSelection::ShowOwnership(int gun) {
    const bool owned = Owned(gun);
    MenuSteps::SetActive(buyBtn, !owned);
    MenuSteps::SetActive(costDisplay, !owned);
    MenuSteps::SetActive(selectBtn, owned);
    if (costDisplayTxt && gun >= 0 && static_cast<size_t>(gun) < allCosts.size())
        costDisplayTxt->text = std::to_string(allCosts[static_cast<size_t>(gun)]);
}

void GunSelection::ShowName(int gun) {
    if (gunNameText && gun >= 0 && static_cast<size_t>(gun) < gunNames.size())
        gunNameText->text = gunNames[static_cast<size_t>(gun)];
}

void GunSelection::ShowSpecs(int gun) {
    for (int i = 0; static_cast<size_t>(i) < allSpecs.size(); ++i)
        MenuSteps::SetActive(allSpecs[static_cast<size_t>(i)], i == gun);
}

// Slides the camera sideways only, keeping its local y and z. Positions are stored with the
// opposite sign: an entry of 12 puts the camera at local x -12. An index without an entry leaves
// the camera where it is.
void GunSelection::MoveCamera(int gun, float duration) {
    if (!gunCamera || gun < 0 || static_cast<size_t>(gun) >= cameraPos.size()) return;
    Vector3 to = gunCamera->transform()->localPosition();
    to.x = -cameraPos[static_cast<size_t>(gun)];
    Tweener::MoveTo(gunCamera.get(), to,
                    TweenOptions{}.Duration(duration).Ease(EaseType::linear).Local().Replace());
}

void GunSelection::OnEnable() {
    ShowName(myGunIndex);
    if (PrevBtn) PrevBtn->interactable = false;
}

void GunSelection::Start() {
    if (SavedKeys::Get(SavedKeys::showTutorial) == 0) SavedKeys::Set(SavedKeys::showTutorial, 1);
    _instance = this;
    // Gun 0 is marked as owned at each start, so there is always a gun that can be equipped.
    SavedKeys::Set(SavedKeys::GunUnlocked(0), std::string(SavedKeys::kUnlocked));
    ShowCoins();
    const float strip = SavedKeys::Get(SavedKeys::CurrentPosition);
    // A stored 0 leaves the strip where the scene placed it. Otherwise just x is restored, since
    // that is the one coordinate Update saves.
    if (strip != 0.0f && content) {
        Transform* t = content->transform();
        t->SetLocalPosition({strip, t->localPosition().y, t->localPosition().z});
    }
    MainMenu::currentSceneLoaded = engine().activeSceneName();
    currentGunIndx = StoredIndex(SavedKeys::Get(SavedKeys::showLatestGunUnlocked));
    MoveCamera(currentGunIndx, kOpenCameraTime);
    // Set before DisplayGun, so that its branch for a changed gun is skipped and the 0.35 s camera
    // move begun above is not followed by a 0.5 s one. That branch would also have set the name
    // and the carousel buttons, which is why both are done separately here.
    myGunIndex = currentGunIndx;
    // The screen opens showing that gun: its name, specifications, price or select button, and
    // the carousel buttons that lead on from it.
    ShowName(myGunIndex);
    DisplayGun(myGunIndex);
    DisableNextAndPrevBtn();
    MenuSteps::ReportPage(AdManager::PageType::Upgrade, 1, 0);
}

// Saves the strip's x on every frame, so the next Start finds the last scroll position without any
// closing step.
void GunSelection::Update() {
    if (content)
        SavedKeys::Set(SavedKeys::CurrentPosition, content->transform()->localPosition().x);
}

void GunSelection::GunSelectionTweenIn(float delay) {
    MenuSteps::SlideFrom(gunSelectionSet.get(), &Vector3::x, kTweenInFromX, kTweenInTime, delay,
                         EaseType::easeOutBack);
}

// Previous is off at gun 0 and next is off from gun 7 on. Gun 8 can still be on show, through
// DisplayGun or a stored index; from there previous leads back to 7.
void GunSelection::DisableNextAndPrevBtn() {
    if (PrevBtn) PrevBtn->interactable = myGunIndex != 0;
    if (nextBtn) nextBtn->interactable = myGunIndex < kLastCarouselGun;
}

void GunSelection::Browse(int step) {
    const int from = myGunIndex;
    const int to = from + step;
    // Leaves before anything has changed, so a step past either end keeps the current gun on show.
    // At gun 7 a step of 1 gives 8 and is refused.
    if (to < 0 || to > kLastCarouselGun) return;
    myGunIndex = to;
    if (step > 0 && PrevBtn) PrevBtn->interactable = true;
    DisableNextAndPrevBtn();
    MoveCamera(to, kBrowseCameraTime);
    if (GameObject* specs = At(allSpecs, to)) specs->SetActive(true);
    if (GameObject* specs = At(allSpecs, from)) specs->SetActive(false);
    ShowName(to);
    ShowOwnership(to);
    // BuyGun reads this index, so it has to follow the carousel or the purchase would go to the
    // gun shown before.
    currentGunIndx = to;
}

void GunSelection::NextBtnClicked() {
    Browse(1);
}

void GunSelection::PrevBtnClicked() {
    Browse(-1);
}

// Shows a gun by its index, including 8, which the next button cannot reach. The gun's model is
// switched on and the other models are left as they are, while the specifications are switched so
// that one set remains.
void GunSelection::DisplayGun(int gunIndx) {
    if (gunIndx < 0 || gunIndx > kLastGun) return;
    if (GameObject* model = At(allGuns, gunIndx)) model->SetActive(true);
    // One gun's specifications at a time, and the carousel follows a gun shown from the strip.
    ShowSpecs(gunIndx);
    ShowOwnership(gunIndx);
    currentGunIndx = gunIndx;
    // Start sets myGunIndex before calling, so this runs when the shown gun differs from the
    // carousel's. The index is assigned first because DisableNextAndPrevBtn reads it.
    if (myGunIndex != gunIndx) {
        myGunIndex = gunIndx;
        MoveCamera(gunIndx, kBrowseCameraTime);
        ShowName(gunIndx);
        DisableNextAndPrevBtn();
    }
}

// Buys the gun on show and selects it for play in one step. An owned gun is turned away before the
// price is looked at, so a second press does not charge again. With 500 coins and a price of 300,
// gun 6 is unlocked under its own number, slot 7 is saved as the selected gun and 200 coins
// remain.
void GunSelection::BuyGun() {
    const int i = currentGunIndx;
    const std::optional<int> slot = InGameSlot(i);
    // A gun without an in-game slot cannot be taken into a level from the carousel.
    if (!slot || Owned(i)) return;
    const int price = Cost(i);
    const int coins = SavedKeys::Get(SavedKeys::totalMoney);
    if (coins < price) return;
    SavedKeys::Set(SavedKeys::GunUnlocked(i), std::string(SavedKeys::kUnlocked));
    selectedGun = *slot;
    SavedKeys::Set(SavedKeys::selectedGun, selectedGun);
    SavedKeys::Set(SavedKeys::totalMoney, coins - price);
    ShowCoins();
    MenuSteps::SetActive(buyBtn, false);
    MenuSteps::SetActive(costDisplay, false);
    MenuSteps::SetActive(selectBtn, true);
}

// Saves the choice in two numberings: currentGunSelected gets the selection index, and EquipInGame
// stores the slot. Gun 6 is saved as 6 and 7. Gun 8 has no slot, so it changes the first key and
// leaves the second alone.
void GunSelection::MarkEquipped(int gun) {
    selectedGun = gun;
    gunIndex = gun;
    SavedKeys::Set(SavedKeys::currentGunSelected, gun);
    EquipInGame(gun);
    if (Text* label = At(allEquipTexts, gun)) label->text = "Equiped";
}

void GunSelection::Gun0Selection() {
    // The unlock comes before MarkEquipped because EquipInGame ignores a gun that is not yet
    // owned.
    SavedKeys::Set(SavedKeys::GunUnlocked(0), std::string(SavedKeys::kUnlocked));
    MarkEquipped(0);
}

void GunSelection::Gun1Selection() {
    // Gun 1 costs nothing.
    SavedKeys::Set(SavedKeys::GunUnlocked(1), std::string(SavedKeys::kUnlocked));
    MarkEquipped(1);
}

// An owned gun goes straight to equipping; any other is paid for first. With too few coins it
// returns with gunIndex changed but with nothing bought, saved or equipped. A gun without a price
// costs the largest int, which makes the coin test refuse it.
void GunSelection::BuyOrEquip(int gun) {
    gunIndex = gun;
    if (!Owned(gun)) {
        const int price = Cost(gun);
        const int coins = SavedKeys::Get(SavedKeys::totalMoney);
        if (coins < price) return;
        SavedKeys::Set(SavedKeys::GunUnlocked(gun), std::string(SavedKeys::kUnlocked));
        SavedKeys::Set(SavedKeys::totalMoney, coins - price);
        ShowCoins();
    }
    MarkEquipped(gun);
}

// Takes the carousel index from the equipped gun, even when there is no camera, then slides the
// camera to local x 0 rather than to an entry of cameraPos.
void GunSelection::SetCameraToSelectedGunPos() {
    myGunIndex = StoredIndex(SavedKeys::Get(SavedKeys::currentGunSelected));
    if (!gunCamera) return;
    Vector3 to = gunCamera->transform()->localPosition();
    to.x = 0;
    Tweener::MoveTo(gunCamera.get(), to,
                    TweenOptions{}.Duration(kHomeCameraTime).Ease(EaseType::linear).Local());
}

void GunSelection::EnableEnergyDeductedAnim() {
    MenuSteps::SetActive(energyDeductedAnim, true);
}

// Starts at 1 because gun 0 is unlocked by Start and by Gun0Selection. No coins are taken and the
// equipped gun stays the same.
void GunSelection::UnlockAllGuns() {
    for (int n = 1; n <= kLastNumberedGun; ++n)
        SavedKeys::Set(SavedKeys::GunUnlocked(n), std::string(SavedKeys::kUnlocked));
}

// Gun 0 is left out, so one gun remains usable. The saved choice of gun is not touched, and
// buttons already on screen keep their state until ownership is shown again.
void GunSelection::LockAllGuns() {
    for (int n = 1; n <= kLastNumberedGun; ++n)
        SavedKeys::Set(SavedKeys::GunUnlocked(n), std::string(SavedKeys::kLocked));
}

// This just asks for the video. The coins are added in GiveReward, and there only when the video
// is reported as completed.
void GunSelection::GetFreeCoins() {
    PhoneRequests::ShowRewardVideo();
}

void GunSelection::GiveReward(bool completed, const std::string& /*advertiser*/) {
    if (!completed) return;
    SavedKeys::Add(SavedKeys::totalMoney, kFreeCoins);
    ShowCoins();
}

VX_REFLECT(GunSelection) {
    t.Static("currentGunIndx", &GunSelection::currentGunIndx);
    t.Static("selectedGun", &GunSelection::selectedGun);
    t.Static("_instance", &GunSelection::_instance);
    t.Field("content", &GunSelection::content);
    t.Field("totalMoneyTxt", &GunSelection::totalMoneyTxt);
    t.Field("costDisplayTxt", &GunSelection::costDisplayTxt);
    t.Field("refillPopUp", &GunSelection::refillPopUp);
    t.Field("energyDeductedAnim", &GunSelection::energyDeductedAnim);
    // The gun lists share the selection index, so entry 3 of models, specifications, equip labels,
    // costs, camera positions and names all belong to gun 3. Each lookup checks its own list's
    // length, so a shorter list just leaves that part of the display unchanged.
    t.Field("allGuns", &GunSelection::allGuns);
    t.Field("allSpecs", &GunSelection::allSpecs);
    t.Field("allEquipTexts", &GunSelection::allEquipTexts);
    t.Field("allCosts", &GunSelection::allCosts);
    t.Field("buyBtn", &GunSelection::buyBtn);
    t.Field("selectBtn", &GunSelection::selectBtn);
    t.Field("costDisplay", &GunSelection::costDisplay);
    t.Field("nextBtn", &GunSelection::nextBtn);
    t.Field("PrevBtn", &GunSelection::PrevBtn);
    t.Field("gunCamera", &GunSelection::gunCamera);
    t.Field("cameraPos", &GunSelection::cameraPos);
    t.Field("gunSelectionSet", &GunSelection::gunSelectionSet);
    t.Field("gunNames", &GunSelection::gunNames);
    t.Field("gunNameText", &GunSelection::gunNameText);
    t.Field("myGunIndex", &GunSelection::myGunIndex);
    t.Field("gunIndex", &GunSelection::gunIndex);
    t.Method("GunSelectionTweenIn", &GunSelection::GunSelectionTweenIn);
    t.Method("DisableNextAndPrevBtn", &GunSelection::DisableNextAndPrevBtn);
    t.Method("NextBtnClicked", &GunSelection::NextBtnClicked);
    t.Method("PrevBtnClicked", &GunSelection::PrevBtnClicked);
    t.Method("DisplayGun", &GunSelection::DisplayGun);
    t.Method("BuyGun", &GunSelection::BuyGun);
    t.Method("Gun0Selection", &GunSelection::Gun0Selection);
    t.Method("Gun1Selection", &GunSelection::Gun1Selection);
    t.Method("Gun2Selection", &GunSelection::Gun2Selection);
    t.Method("Gun3Selection", &GunSelection::Gun3Selection);
    t.Method("Gun4Selection", &GunSelection::Gun4Selection);
    t.Method("Gun6Selection", &GunSelection::Gun6Selection);
    t.Method("Gun7Selection", &GunSelection::Gun7Selection);
    t.Method("Gun8Selection", &GunSelection::Gun8Selection);
    t.Method("SetCameraToSelectedGunPos", &GunSelection::SetCameraToSelectedGunPos);
    t.Method("EnableEnergyDeductedAnim", &GunSelection::EnableEnergyDeductedAnim);
    t.Method("UnlockAllGuns", &GunSelection::UnlockAllGuns);
    t.Method("LockAllGuns", &GunSelection::LockAllGuns);
    t.Method("GetFreeCoins", &GunSelection::GetFreeCoins);
    t.Method("HideAll", &GunSelection::HideAll);
}

}  // namespace vx
