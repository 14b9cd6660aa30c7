/*
 * Stateless helpers: each works on the objects or keys it is handed, and the entrance, text and
 * click helpers skip a missing target. Entrances put the object in its final state first, then
 * animate towards it from elsewhere.
 */
#include "game/social/SocialPageSteps.h"

#include "game/ads/CallbacksController.h"
#include "game/menus/MenuSteps.h"
#include "game/menus/SavedKeys.h"
#include "platform/core/Settings.h"
#include "platform/services/Application.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vx {

void SocialPageSteps::SlideIn(GameObject* popUp) {
    if (!popUp) return;
    // Set before the slide starts, so a panel left partway by an earlier slide does not carry that
    // offset into this one.
    popUp->transform()->SetLocalPosition(Vector3::zero());
    MenuSteps::SlideFrom(popUp, &Vector3::y, kPanelDrop, kPanelTime, 0, EaseType::spring);
}

void SocialPageSteps::PopIn(GameObject* button, const Vector3& scale, float delay) {
    if (!button) return;
    button->SetActive(true);
    // A second opening starts over from the button's own size, not from where the first stopped.
    Tweener::Stop(button);
    // The full size must be back before ScaleFrom starts, since the growth ends at the size the
    // button has then.
    button->transform()->SetLocalScale(scale);
    Tweener::ScaleFrom(
        button, Vector3::zero(),
        TweenOptions{}.Duration(kButtonGrowTime).Delay(delay).Ease(EaseType::spring).Local());
}

void SocialPageSteps::ShowText(Text* label, const std::string& text) {
    if (label && !text.empty()) label->text = text;
}

void SocialPageSteps::AddTo(const IntKey& key, int amount) {
    SavedKeys::Add(key, amount);
}

std::string SocialPageSteps::StoreLink() {
    return "market://details?id=" + Services::Of(Engine::Current()).application().packageId();
}

std::string SocialPageSteps::StoreWebLink() {
    Engine& engine = Engine::Current();
    std::string root = engine.settings().GetString("storeUrl");
    const std::string id = Services::Of(engine).application().packageId();
    // Checked before root.back() below, which is undefined on an empty string.
    if (root.empty() || id.empty()) return {};
    // Exactly one slash joins the parts: "shop" and "shop/" both give
    // "shop/store/apps/details?id=...".
    if (root.back() != '/') root += '/';
    return root + "store/apps/details?id=" + id + "&hl=en";
}

Button* SocialPageSteps::OwnButton(Component& owner) {
    auto* button = owner.gameObject()->GetComponent<Button>();
    if (!button)
        owner.engine().log().Write(owner.typeName() + ": " + owner.gameObject()->Path() +
                                   " has no button to work on");
    return button;
}

Button* SocialPageSteps::AttachClick(Component& owner, const std::string& method) {
    Button* button = OwnButton(owner);
    // The binding holds the method's name, so the owner has to register it for reflection, as the
    // handlers do with OnClick. Each call appends another binding, so attach once per button.
    if (button)
        button->onClick.push_back(Binding{owner.gameObject(), owner.typeName(), method, {}});
    return button;
}

}  // namespace vx
