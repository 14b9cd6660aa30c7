#pragma once
#include "platform/core/Core.h"

namespace vx {

// The energy refill pop-up of the gun and level selections: +1 energy for a reward video watched
// to the end, +2 for 1000 coins, and a note instead of the offers while energy is full. It closes
// itself when its scene starts; the screens' energy buttons open it.
class RefillEnergyPopUp : public Component {
  public:
    static inline bool refillPopUpIsShowing = false;
    static inline Ref<RefillEnergyPopUp> _instance;

    Ref<GameObject> BuyEnergyStuff, EnergyFilledStuff, gunsObj;

    void Start() override;
    void OnEnable() override;

    void ClosePopUp();
    void WatchVideoToFillEnergy();
    void RefillWithCash(GameObject* go);

    static constexpr int kVideoEnergy = 1;
    static constexpr int kCashPrice = 1000;
    static constexpr int kCashEnergy = 2;
    static constexpr float kSlideFromX = -1000;
    static constexpr float kSlideTime = 0.5f;

  private:
    // The reward of a video watched to the end; the screen may have gone meanwhile.
    static void GiveVideoEnergy();
    void ShowCoins() const;
};

}  // namespace vx
