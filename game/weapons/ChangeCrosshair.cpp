/*
 * Applies the saved crosshair shape and colour to the image on this object. Start does so if a
 * colour has been stored, and ChangeCrossHairImage can be called by name to read the settings
 * again. Shape and colour are applied independently, so a missing sprite does not hold back the
 * colour.
 */
#include "game/weapons/ChangeCrosshair.h"

#include "game/menus/SavedKeys.h"
#include "platform/ui/Image.h"

namespace vx {

std::optional<Color> ChangeCrosshair::ColorFor(int code) {
    switch (code) {
        case 0:
            return Color::white();
        case 1:
            return Color::red();
        case 2:
            return Color::blue();
        case 3:
            return Color::yellow();
        case 4:
            return Color::green();
        default:
            // An unknown code gives an empty result, and the image keeps the colour it has.
            return std::nullopt;
    }
}

bool ChangeCrosshair::CrosshairChosen() {
    // The settings page stores a colour exactly when the player picks one; the stored choice
    // also holds after a restart, where a flag of the page's own run would be gone.
    return SavedKeys::Has(SavedKeys::CrosshairColor.name);
}

void ChangeCrosshair::Start() {
    // With no stored colour the image keeps the look set in the scene, even if a shape has been
    // stored.
    if (CrosshairChosen()) ChangeCrossHairImage();
}

void ChangeCrosshair::ChangeCrossHairImage() {
    crosshairTypeCount = SavedKeys::Get(SavedKeys::CrossHairType);
    crosshairColorCount = SavedKeys::Get(SavedKeys::CrosshairColor);
    auto* image = GetComponent<Image>();
    if (!image) {
        engine().log().Write(gameObject()->Path() + ": ChangeCrosshair has no image to change");
        return;
    }
    // Stored types count from 1 and the sprite list from 0, so type 3 takes crosshairType[2]. Type
    // 0 or one above 4 keeps the present sprite without a log line; a type in range with too short
    // a list is logged.
    if (crosshairTypeCount >= 1 && crosshairTypeCount <= 4) {
        const auto at = static_cast<size_t>(crosshairTypeCount - 1);
        if (at < crosshairType.size())
            image->sprite = crosshairType[at];
        else
            engine().log().Write(gameObject()->Path() + ": no crosshair sprite for type " +
                                 std::to_string(crosshairTypeCount));
    }
    if (auto c = ColorFor(crosshairColorCount)) image->color = *c;
}

VX_REFLECT(ChangeCrosshair) {
    t.Field("crosshairType", &ChangeCrosshair::crosshairType);
    t.Field("crosshairTypeCount", &ChangeCrosshair::crosshairTypeCount);
    t.Field("crosshairColorCount", &ChangeCrosshair::crosshairColorCount);
    t.Method("ChangeCrossHairImage", &ChangeCrosshair::ChangeCrossHairImage);
}

}  // namespace vx
