/*
 * Applies a crosshair choice to the preview images and saves it at once, with no separate confirm
 * step. A shape goes to both previews, while a colour tints only crosshaircolor. Both handlers
 * clamp their number first, so the highlighted button, the preview and the stored value agree.
 */
#include "game/menus/SettingsPage.h"

#include <algorithm>

#include "game/menus/PhoneRequests.h"
#include "game/menus/SavedKeys.h"
#include "game/weapons/ChangeCrosshair.h"
#include "platform/core/Settings.h"
#include "platform/ui/Image.h"

namespace vx {

// Resets every button to full size before shrinking one, so at most one looks pressed. An index
// outside the list leaves them all at full size.
void SettingsPage::Press(const std::vector<Ref<Image>>& buttons, int pressed) {
    for (const auto& b : buttons)
        if (b) b->transform()->SetLocalScale(Vector3::one());
    if (pressed >= 0 && static_cast<size_t>(pressed) < buttons.size() && buttons[pressed])
        buttons[static_cast<size_t>(pressed)]->transform()->SetLocalScale(
            Vector3(kPressedScale, kPressedScale, kPressedScale));
}

void SettingsPage::CrosshairTypeBtnClicked(int Count) {
    // Shapes count from 1; a number beyond the pictures is taken to the nearest shape.
    const int shapes =
        crosshairTypeSprite.empty() ? kShapes : static_cast<int>(crosshairTypeSprite.size());
    // Shapes are stored from 1 but the lists are indexed from 0. With four pictures, a Count of 9
    // becomes shape 4, uses index 3 and is saved as 4.
    const int shape = std::clamp(Count, 1, shapes);
    Press(crosshairType, shape - 1);
    // Fails when there are no pictures: the previews stay as they are, but the shape is still
    // saved.
    if (static_cast<size_t>(shape - 1) < crosshairTypeSprite.size()) {
        const std::string& picture = crosshairTypeSprite[static_cast<size_t>(shape - 1)];
        if (crosshair) crosshair->sprite = picture;
        if (crosshaircolor) crosshaircolor->sprite = picture;
    }
    SavedKeys::Set(SavedKeys::CrossHairType, shape);
}

void SettingsPage::CrosshairColorBtnClicked(int count) {
    // Colours count from 0, unlike shapes, so the number is also the button's index.
    const int colour = std::clamp(count, 0, kLastColor);
    Press(crosshairColor, colour);
    // A colour number for which ColorFor gives no value leaves the preview's tint unchanged.
    if (auto c = ChangeCrosshair::ColorFor(colour); c && crosshaircolor) crosshaircolor->color = *c;
    isCrosshairSelected = true;
    SavedKeys::Set(SavedKeys::CrosshairColor, colour);
}

void SettingsPage::OpenTermsOfUse() {
    PhoneRequests::OpenUrl(engine().settings().GetString("termsUrl"), "terms of use");
}

void SettingsPage::OpenPrivacyPolicy() {
    PhoneRequests::OpenUrl(engine().settings().GetString("privacyUrl"), "privacy policy");
}

VX_REFLECT(SettingsPage) {
    t.Static("isCrosshairSelected", &SettingsPage::isCrosshairSelected);
    t.Field("crosshairType", &SettingsPage::crosshairType);
    t.Field("crosshairColor", &SettingsPage::crosshairColor);
    t.Field("crosshairTypeSprite", &SettingsPage::crosshairTypeSprite);
    t.Field("crosshair", &SettingsPage::crosshair);
    t.Field("crosshaircolor", &SettingsPage::crosshaircolor);
    t.Method("CrosshairTypeBtnClicked", &SettingsPage::CrosshairTypeBtnClicked);
    t.Method("CrosshairColorBtnClicked", &SettingsPage::CrosshairColorBtnClicked);
    t.Method("OpenTermsOfUse", &SettingsPage::OpenTermsOfUse);
    t.Method("OpenPrivacyPolicy", &SettingsPage::OpenPrivacyPolicy);
}

}  // namespace vx
