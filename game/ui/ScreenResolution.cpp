#include "game/ui/ScreenResolution.h"

#include "platform/render/Screen.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

namespace {

// Layout size over a value; 0 for a value of 0, which scales to 0 whatever the screen.
float Quotient(float layout, float value) {
    return value != 0 ? layout / value : 0.0f;
}

}  // namespace

void ScreenResolution::Start() {
    allTextures.clear();
    for (ScreenTexture* s : gameObject()->GetComponentsInChildren<ScreenTexture>(true))
        allTextures.emplace_back(s);
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    for (const auto& ref : allTextures) {
        Rect& r = ref->pixelInset;
        DivideX = Quotient(ScreenWidth, r.x);
        DivideY = Quotient(ScreenHeight, r.y);
        DivideWidth = Quotient(ScreenWidth, r.width);
        DivideHeight = Quotient(ScreenHeight, r.height);
        // Scaled as value x screen / layout: the same result as screen / (layout / value),
        // without the zero divisions that a 0 in the layout would bring.
        if (ScreenWidth > 0 && ScreenHeight > 0)
            r = {r.x * w / ScreenWidth, r.y * h / ScreenHeight, r.width * w / ScreenWidth,
                 r.height * h / ScreenHeight};
    }
}

VX_REFLECT(ScreenResolution) {
    t.Field("ScreenWidth", &ScreenResolution::ScreenWidth);
    t.Field("ScreenHeight", &ScreenResolution::ScreenHeight);
    t.Field("DivideX", &ScreenResolution::DivideX);
    t.Field("DivideY", &ScreenResolution::DivideY);
    t.Field("DivideWidth", &ScreenResolution::DivideWidth);
    t.Field("DivideHeight", &ScreenResolution::DivideHeight);
    t.Field("allTextures", &ScreenResolution::allTextures);
}

}  // namespace vx
