/*
 * Registers the image's fields and holds the fill within 0..1. Scene data reaches fillAmount_
 * without passing the setter, so Awake runs the stored number through it once.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Core.h"

namespace vx {

VX_REFLECT(Image) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("imageType", &Image::imageType);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillClockwise", &Image::fillClockwise);
    t.Field("preserveAspect", &Image::preserveAspect);
    Image::DescribeFields(t);
}

// Being a member, this can name the private fillAmount_ for registration.
void Image::DescribeFields(TypeBuilder<Image>& t) {
    t.Field("fillAmount", &Image::fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

void Image::Awake() {
    Graphic::Awake();
    SetFillAmount(fillAmount_);  // a scene may have set any number
}

}  // namespace vx
