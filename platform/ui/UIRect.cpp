/*
 * Computes where a widget lies by walking up to the root object and composing frames on the way
 * back down. CanvasRect, ScreenRect and canvas() all start from FrameOf, which caches nothing, so
 * a moved parent counts at once and each call costs the full depth.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/Core.h"
#include "platform/ui/Canvas.h"

namespace vx {

VX_REFLECT(UIRect) {
    t.Field("anchoredPosition", &UIRect::anchoredPosition);
    t.Field("size", &UIRect::size);
    t.Field("pivot", &UIRect::pivot);
    t.Field("anchor", &UIRect::anchor);
    t.Field("stretch", &UIRect::stretch);
}

Rect UIRect::Frame::Placed() const {
    // A negative scale swaps the corners, hence the normalized() at the end.
    const Vector2 a = origin + Vector2::Scale(scale, local.min());
    const Vector2 b = origin + Vector2::Scale(scale, local.max());
    return Rect::MinMaxRect(a.x, a.y, b.x, b.y).normalized();
}

UIRect::Frame UIRect::FrameOf(const GameObject* g) {
    Frame parent;
    if (g->parent()) {
        parent = FrameOf(g->parent());
    } else {
        // Outside any canvas: the reference layout at one pixel per unit.
        parent.local = Rect(0, 0, 1280, 800);
    }
    // Only the topmost canvas starts a new frame; one nested below it is placed like an ordinary
    // object.
    if (!parent.canvas)
        if (const auto* c = g->GetComponent<Canvas>()) {
            Frame f;
            f.canvas = c;
            f.local = Rect(Vector2::zero(), c->size());
            return f;
        }
    const auto* r = g->GetComponent<UIRect>();
    if (!r) return parent;

    const Vector2 offset = r->anchoredPosition + Vector2(g->transform()->localPosition().x,
                                                         g->transform()->localPosition().y);
    const Vector2 parentSize = parent.local.size();
    const Vector2 rectSize = r->stretch ? parentSize : r->size;
    // A stretched rectangle puts its pivot at the same fraction of the parent, so with no offset
    // and unit scale it covers the parent exactly.
    const Vector2 pivotInParent = r->stretch
                                      ? parent.local.min() + Vector2::Scale(r->pivot, parentSize)
                                      : parent.local.min() + Vector2::Scale(r->anchor, parentSize);
    const Vector3 s = g->transform()->localScale();
    Frame f;
    f.canvas = parent.canvas;
    // Example: under the 1280x800 fallback, a default 100x100 widget gets origin (640, 400) and
    // local corners at -50 and 50, so it spans (590, 350) to (690, 450). A local scale of 2 widens
    // that to (540, 300) to (740, 500).
    f.origin = parent.origin + Vector2::Scale(parent.scale, pivotInParent + offset);
    f.scale = Vector2::Scale(parent.scale, Vector2(s.x, s.y));
    f.local = Rect(-Vector2::Scale(r->pivot, rectSize), rectSize);
    return f;
}

Rect UIRect::CanvasRect() const {
    return FrameOf(gameObject()).Placed();
}

Rect UIRect::ScreenRect() const {
    const Frame f = FrameOf(gameObject());
    const Rect r = f.Placed();
    const float k = f.canvas ? f.canvas->scaleFactor() : 1.0f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

Canvas* UIRect::canvas() const {
    return const_cast<Canvas*>(FrameOf(gameObject()).canvas);
}

}  // namespace vx
