/*
 * Fits the bar's pixel rectangle to the real screen once in Start, then moves the object each
 * frame to where the target appears in a tagged camera's viewport. The two halves share no data:
 * scaling depends on the design size, following on the target and the camera.
 */
#include "game/enemies/EnemyHealth.h"

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenTexture.h"

namespace vx {

namespace {

// One extent of the bar: `divide` keeps design / value, the result is screen / divide. A zero
// extent stays zero and keeps no divisor rather than an infinite one.
float Scale(float screen, float design, float value, float& divide) {
    if (value == 0) {
        divide = 0;
        return 0;
    }
    // For a design width of 1280 and a value of 64, the divisor is 20, so a 1920-pixel screen
    // gives 96.
    divide = design / value;
    return screen / divide;
}

}  // namespace

void EnemyHealth::Start() {
    auto* bar = GetComponent<ScreenTexture>();
    if (!bar) return;
    if (ScreenWidth <= 0 || ScreenHeight <= 0) {
        engine().log().Write("EnemyHealth " + gameObject()->Path() +
                             ": no design screen size, the bar keeps its layout");
        return;
    }
    const Rect r = bar->pixelInset;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The inset is overwritten in place, so a second pass would scale values that are already
    // scaled. Horizontal and vertical extents use their own ratios, so another aspect ratio
    // stretches the bar.
    bar->pixelInset =
        Rect(Scale(w, ScreenWidth, r.x, DivideX), Scale(h, ScreenHeight, r.y, DivideY),
             Scale(w, ScreenWidth, r.width, DivideWidth),
             Scale(h, ScreenHeight, r.height, DivideHeight));
}

Camera* EnemyHealth::HealthCamera() {
    // The lookup is repeated until a camera is found, so one that appears after Start is still
    // picked up.
    if (!camera_)
        if (GameObject* g = engine().FindWithTag(kCameraTag)) camera_ = g->GetComponent<Camera>();
    return camera_.get();
}

void EnemyHealth::Update() {
    if (!target) return;
    Camera* cam = HealthCamera();
    if (!cam) return;
    wantedPos = cam->WorldToViewportPoint(target->position());
    transform()->SetPosition(wantedPos);
}

VX_REFLECT(EnemyHealth) {
    t.Field("target", &EnemyHealth::target);
    t.Field("wantedPos", &EnemyHealth::wantedPos);
    t.Field("DivideX", &EnemyHealth::DivideX);
    t.Field("DivideY", &EnemyHealth::DivideY);
    t.Field("DivideWidth", &EnemyHealth::DivideWidth);
    t.Field("DivideHeight", &EnemyHealth::DivideHeight);
    t.Field("ScreenWidth", &EnemyHealth::ScreenWidth);
    t.Field("ScreenHeight", &EnemyHealth::ScreenHeight);
}

}  // namespace vx
