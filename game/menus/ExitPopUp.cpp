/*
 * Answers the device back key with an ad request, followed by either a web page or the game's own
 * yes/no panel. Update watches for the key and BackKey picks the branch, with isNativeExtiOpened
 * as the state that Open and Close keep in step with the panel. NoClick shares Close with the back
 * key, while YesClick quits or loads the menu scene according to the active scene index.
 */
#include "game/menus/ExitPopUp.h"

#include "game/ads/AdManager.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/PhoneRequests.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweener.h"

namespace vx {

namespace {

constexpr float kPanelFromY = 1000;
constexpr float kPanelTime = 0.4f;
constexpr float kButtonGrowTime = 0.5f;
constexpr float kYesDelay = 0.4f;
constexpr float kNoDelay = 0.5f;

// Stops a running tween and restores full scale first, because ScaleFrom ends at the scale the
// button has when called. Reopening the panel halfway through a growth would otherwise settle on a
// smaller button.
void GrowIn(const Ref<GameObject>& button, float delay) {
    if (!button) return;
    Tweener::Stop(button.get());
    button->transform()->SetLocalScale(Vector3::one());
    Tweener::ScaleFrom(
        button.get(), Vector3(0, 0, 1),
        TweenOptions{}.Duration(kButtonGrowTime).Delay(delay).Ease(EaseType::spring));
}

}  // namespace

void ExitPopUp::Awake() {
    instance = this;
    MenuSteps::SetActive(ExitInNoNet, false);
}

void ExitPopUp::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
}

void ExitPopUp::BackKey() {
    PhoneRequests::ShowInterstitial();
    const AdManager* ads = AdManager::instance.get();
    // The web page is taken only while the panel is closed, so a panel that is already open can
    // still be closed with the back key after the connection returns.
    if (ads && ads->isWifi_OR_Data_Availble() && !isNativeExtiOpened && !ads->ExitLink.empty()) {
        PhoneRequests::WebViewBackPress();
        return;
    }
    if (isNativeExtiOpened)
        Close();
    else
        Open();
}

void ExitPopUp::Open() {
    MenuSteps::SetActive(ExitInNoNet, true);
    if (PopUp) {
        PopUp->transform()->SetLocalPosition(Vector3::zero());
        MenuSteps::SlideFrom(PopUp.get(), &Vector3::y, kPanelFromY, kPanelTime, 0,
                             EaseType::spring);
    }
    // Yes starts to grow at 0.4 s, just as the panel's slide ends, and No follows 0.1 s later.
    GrowIn(YesBtn, kYesDelay);
    GrowIn(NoBtn, kNoDelay);
    isNativeExtiOpened = true;
}

void ExitPopUp::Close() {
    MenuSteps::SetActive(ExitInNoNet, false);
    isNativeExtiOpened = false;
}

void ExitPopUp::NoClick() {
    Close();
}

void ExitPopUp::YesClick() {
    if (engine().activeSceneIndex() == kMenuBuildIndex) {
        PhoneRequests::Quit();
        return;
    }
    engine().LoadScene(kMenuBuildIndex);
    gameObject()->SetActive(false);
}

VX_REFLECT(ExitPopUp) {
    t.Static("instance", &ExitPopUp::instance);
    t.Field("ExitInNoNet", &ExitPopUp::ExitInNoNet);
    t.Field("PopUp", &ExitPopUp::PopUp);
    t.Field("YesBtn", &ExitPopUp::YesBtn);
    t.Field("NoBtn", &ExitPopUp::NoBtn);
    t.Field("isNativeExtiOpened", &ExitPopUp::isNativeExtiOpened);
    t.Method("NoClick", &ExitPopUp::NoClick);
    t.Method("YesClick", &ExitPopUp::YesClick);
}

}  // namespace vx
