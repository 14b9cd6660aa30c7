#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

class Button;
class Text;

// The gun selection: a carousel (a camera sliding from gun to gun, with next and previous, the
// price, buy and select) and a strip of gun cards with an equip handler per gun. Guns go by
// their selection index 0 to 8, which indexes the screen's arrays and the "gunUnlocked" keys;
// the gun the player fights with is stored as its in-game slot under "selectedGun".
class GunSelection : public Component {
  public:
    static inline int currentGunIndx = 0;
    static inline int selectedGun = 0;
    static inline Ref<GunSelection> _instance;

    Ref<GameObject> content;
    Ref<Text> totalMoneyTxt, costDisplayTxt;
    Ref<GameObject> refillPopUp, energyDeductedAnim;
    std::vector<Ref<GameObject>> allGuns, allSpecs;
    std::vector<Ref<Text>> allEquipTexts;
    std::vector<int> allCosts;
    Ref<GameObject> buyBtn, selectBtn, costDisplay;
    Ref<Button> nextBtn, PrevBtn;
    Ref<GameObject> gunCamera;
    std::vector<float> cameraPos;
    Ref<GameObject> gunSelectionSet;
    std::vector<std::string> gunNames;
    Ref<Text> gunNameText;
    int myGunIndex = 0;
    int gunIndex = 0;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void GunSelectionTweenIn(float delay);
    void DisableNextAndPrevBtn();
    void NextBtnClicked();
    void PrevBtnClicked();
    void DisplayGun(int gunIndx);
    void BuyGun();
    void Gun0Selection();
    void Gun1Selection();
    void Gun2Selection() { BuyOrEquip(2); }
    void Gun3Selection() { BuyOrEquip(3); }
    void Gun4Selection() { BuyOrEquip(4); }
    void Gun6Selection() { BuyOrEquip(6); }
    void Gun7Selection() { BuyOrEquip(7); }
    void Gun8Selection() { BuyOrEquip(8); }
    void SetCameraToSelectedGunPos();
    void EnableEnergyDeductedAnim();
    void UnlockAllGuns();
    void LockAllGuns();
    void GetFreeCoins();
    void GiveReward(bool completed, const std::string& advertiser);
    void HideAll() {}

    // Selection indices the carousel shows; 8 has no gun in the level.
    static constexpr int kLastCarouselGun = 7;
    static constexpr int kLastGun = 8;
    static constexpr int kFreeCoins = 100;
    // The in-game slot of a selection index: the same below 5, one more from 5 on (slot 5 is
    // the launcher); none for an index outside 0 to 7.
    static std::optional<int> InGameSlot(int selectionIndex);
    // Stores the gun's in-game slot under "selectedGun" when it is owned and has one.
    static void EquipInGame(int selectionIndex);
    // A stored selection index; one outside 0 to 8 reads as 0.
    static int StoredIndex(int value);

  private:
    bool Owned(int gun) const;
    void ShowOwnership(int gun);
    void ShowName(int gun);
    void ShowSpecs(int gun);
    void MoveCamera(int gun, float duration);
    void ShowCoins();
    // The carousel's step to the next or previous gun.
    void Browse(int step);
    void MarkEquipped(int gun);
    void BuyOrEquip(int gun);
    int Cost(int gun) const;
};

}  // namespace vx
