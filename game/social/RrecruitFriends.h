#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

// The recruit-friends page of the main menu: share through a messaging app (energy) or a social
// network (coins), or watch a reward video (coins). A share pays 2 s after the press whether or
// not anything was sent, and its button turns into a "done" one for as long as the page lives.
class RrecruitFriends : public Component {
  public:
    Ref<GameObject> whatsappBtn;
    Ref<GameObject> facebookBtn;
    Ref<GameObject> whatsappSharedBtn;
    Ref<GameObject> facebookSharedBtn;
    static inline std::string whatsappSharePrefs = "whatsappshare";
    Ref<GameObject> closeBtn;

    static constexpr float kCloseButtonDelay = 3;
    static constexpr float kShareRewardDelay = 2;
    static constexpr int kMessengerEnergy = 2;
    static constexpr int kSocialCoins = 1000;
    static constexpr int kVideoCoins = 500;

    void Awake() override;

    void CloseBtnEnable();
    void WhatsappBtnClicked();
    void FacebookBtnClicked();
    void OnWhatsappShared();
    void OnFacebookShared();
    void WatchVideoBtnClicked();
    void CloseBtnClicked();

  private:
    // The close button's own size, taken before its entrance changes it.
    Vector3 closeScale_ = Vector3::one();
};

}  // namespace vx
