/*
 * Works out how many screen pixels one canvas unit covers, and from that the canvas size in its
 * own units.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Core.h"
#include "platform/input/InputSystem.h"

namespace vx {

VX_REFLECT(Canvas) {
    t.Field("referenceResolution", &Canvas::referenceResolution);
    t.Field("scaleWithScreenSize", &Canvas::scaleWithScreenSize);
    t.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    t.Field("constantScale", &Canvas::constantScale);
    t.Field("sortingOrder", &Canvas::sortingOrder);
}

Vector2 Canvas::screenSize() const {
    return InputSystem::ScreenSize(engine());
}

float Canvas::scaleFactor() const {
    if (!scaleWithScreenSize) return constantScale > 0 ? constantScale : 1.0f;
    const Vector2 s = screenSize();
    const Vector2 ref = referenceResolution;
    // Also catches NaN, and keeps the divisions below from a zero divisor.
    if (!(ref.x > 0) || !(ref.y > 0)) return 1.0f;
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    // Averaging logarithms blends the two ratios evenly: 2560 x 800 against 1280 x 800 at 0.5
    // gives 2 to the power 0.5, about 1.41.
    const float logScale = std::log2(s.x / ref.x) * (1 - m) + std::log2(s.y / ref.y) * m;
    return std::exp2(logScale);
}

Vector2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (g->GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace vx
