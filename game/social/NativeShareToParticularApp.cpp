#include "game/social/NativeShareToParticularApp.h"

#include "game/social/SocialPageSteps.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "platform/services/ShareService.h"

namespace vx {

void NativeShareToParticularApp::Awake() {
    instance = this;
}

void NativeShareToParticularApp::OnEnable() {
    // Focus changes while the object was off never reached it.
    isFocus = Services::Of(engine()).application().hasFocus();
}

void NativeShareToParticularApp::OnDisable() {
    // Deactivation ends the share's sequence, which would have cleared the flag; left set, it
    // would block every later share of this object.
    isProcessing = false;
}

void NativeShareToParticularApp::OnApplicationFocus(bool focus) {
    isFocus = focus;
}

bool NativeShareToParticularApp::IsInstalled() const {
    return Services::Of(engine()).share().IsInstalled(packageName);
}

std::string NativeShareToParticularApp::Message() const {
    const std::string link = SocialPageSteps::StoreWebLink();
    if (link.empty())
        engine().log().Write(
            "NativeShareToParticularApp: no store address or package identifier is set; the "
            "text goes without the store link");
    return kText + link;
}

void NativeShareToParticularApp::ShareText() {
    if (isProcessing || !IsInstalled()) return;
    StartCoroutine("ShareTextInAnroid");
}

Routine NativeShareToParticularApp::ShareTextInAnroid() {
    isProcessing = true;
    Services::Of(engine()).share().ShareText({kSubject, Message(), packageName, kChooserTitle});
    // The chooser takes the focus; the loss reaches this component at the start of the next
    // frame, before the wait is first checked, and the return when the chooser closes.
    // Made before the wait: a lambda in the awaited expression would live in the coroutine's
    // frame, a type without linkage there.
    WaitUntil backInFocus{[this] { return isFocus; }};
    co_await backInFocus;
    isProcessing = false;
}

VX_REFLECT(NativeShareToParticularApp) {
    t.Field("shareButton", &NativeShareToParticularApp::shareButton);
    t.Static("instance", &NativeShareToParticularApp::instance);
    t.Field("isFocus", &NativeShareToParticularApp::isFocus);
    t.Field("isProcessing", &NativeShareToParticularApp::isProcessing);
    t.Field("packageName", &NativeShareToParticularApp::packageName);
    t.Method("ShareText", &NativeShareToParticularApp::ShareText);
    t.Sequence("ShareTextInAnroid", &NativeShareToParticularApp::ShareTextInAnroid);
}

}  // namespace vx
