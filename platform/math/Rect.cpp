/*
 * Implements the Rect queries declared in the header. Both queries can first pass their rects
 * through normalized(), so a rect with negative sizes is tested as the area it spans.
 */
#include "platform/math/Rect.h"

#include <ostream>

namespace vx {

Rect Rect::normalized() const {
    Rect r = *this;
    // The corner must move before the sign flips: x 5 with width -3 becomes x 2 with width 3.
    if (r.width < 0.0f) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool Rect::Contains(Vector2 point, bool allowInverse) const {
    Rect r = allowInverse ? normalized() : *this;
    // With a negative width xMin() exceeds xMax(), so no point can pass both tests.
    return point.x >= r.xMin() && point.x < r.xMax() && point.y >= r.yMin() && point.y < r.yMax();
}

bool Rect::Overlaps(Rect other, bool allowInverse) const {
    Rect a = allowInverse ? normalized() : *this;
    Rect b = allowInverse ? other.normalized() : other;
    // The size checks are needed because a zero-width rect strictly inside another passes all four
    // edge tests.
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() &&
           b.yMin() < a.yMax() && a.width > 0.0f && a.height > 0.0f && b.width > 0.0f &&
           b.height > 0.0f;
}

std::ostream& operator<<(std::ostream& os, Rect r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}

}  // namespace vx
