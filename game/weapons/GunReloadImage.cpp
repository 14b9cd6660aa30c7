#include "game/weapons/GunReloadImage.h"

#include "platform/ui/Image.h"

namespace vx {

void GunReloadImage::Update() {
    if (!coolingDown || !loadingImage) return;
    // A zero wait would divide by zero; it fills at once instead.
    const float step = waitTime > 0 ? engine().deltaTime() / waitTime : 1.0f;
    loadingImage->SetFillAmount(loadingImage->fillAmount() + step);
    if (loadingImage->fillAmount() >= 1) {
        loadingImage->SetFillAmount(0);
        SetEnabled(false);
    }
}

VX_REFLECT(GunReloadImage) {
    t.Field("loadingImage", &GunReloadImage::loadingImage);
    t.Field("coolingDown", &GunReloadImage::coolingDown);
    t.Field("waitTime", &GunReloadImage::waitTime);
}

}  // namespace vx
