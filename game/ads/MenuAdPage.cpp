/*
 * Runs a promotional card that stays inactive until its delay has passed. Open takes the picture
 * from the ad manager and schedules showMenuAd, which activates the object and animates the close
 * button; MenuAdClick and Close deactivate it again.
 */
#include "game/ads/MenuAdPage.h"

#include "game/ads/AdManager.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/Tweener.h"

namespace vx {

namespace {
constexpr float kCloseButtonDelay = 2.5f;
constexpr float kCloseButtonGrow = 0.4f;
}  // namespace

void MenuAdPage::Awake() {
    instance = this;
    gameObject()->SetActive(false);
}

void MenuAdPage::SetMenuAdTexture() {
    // Without a picture to take, the earlier sprite and shownPicture_ stay as they are.
    if (!AdManager::instance || !AdManager::instance->menuAdImg) return;
    // Shares ownership, so this picture stays alive even if the manager replaces its own.
    shownPicture_ = AdManager::instance->menuAdImg;
    if (MenuAdImg) MenuAdImg->sprite = "web:" + AdManager::instance->MenuAdImgLink;
}

void MenuAdPage::Open() {
    // The picture may have arrived before this page existed.
    SetMenuAdTexture();
    Invoke("showMenuAd", AdManager::instance ? AdManager::instance->menuAdDelay : 1.0f);
}

void MenuAdPage::showMenuAd() {
    gameObject()->SetActive(true);
    if (MenuAdImg) MenuAdImg->CrossFadeAlpha(1, 1, true);
    if (CloseBtn) {
        // Full size is set first because it is the size the tween grows to. With a 2.5 s delay and
        // 0.4 s of growth, the button is complete about 2.9 s after the card appears.
        CloseBtn->transform()->SetLocalScale(Vector3::one());
        Tweener::ScaleFrom(CloseBtn.get(), Vector3(0, 0, 1),
                           TweenOptions{}
                               .Duration(kCloseButtonGrow)
                               .Delay(kCloseButtonDelay)
                               .Ease(EaseType::spring));
    }
}

void MenuAdPage::MenuAdClick() {
    // Empty without a manager; the card still closes.
    const std::string link = AdManager::instance ? AdManager::instance->MenuAdLinkTo : "";
    Services::Of(engine()).urls().Open(link);
    Close();
}

void MenuAdPage::Close() {
    gameObject()->SetActive(false);
}

VX_REFLECT(MenuAdPage) {
    t.Field("MenuAdImg", &MenuAdPage::MenuAdImg);
    t.Field("CloseBtn", &MenuAdPage::CloseBtn);
    t.Method("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture);
    t.Method("Open", &MenuAdPage::Open);
    t.Method("showMenuAd", &MenuAdPage::showMenuAd);
    t.Method("MenuAdClick", &MenuAdPage::MenuAdClick);
    t.Method("Close", &MenuAdPage::Close);
    t.Static("instance", &MenuAdPage::instance);
}

}  // namespace vx
