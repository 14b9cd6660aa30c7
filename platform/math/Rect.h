#pragma once
#include <iosfwd>

#include "platform/math/Vector2.h"

namespace vx {

// Axis-aligned 2D rectangle from its corner (x, y) and size. Width and height are normally
// non-negative; queries treat a negative size as empty unless allowInverse is set.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The setters move one edge and keep the opposite edge where it was.
    void SetXMin(float v) {
        width += x - v;
        x = v;
    }
    void SetYMin(float v) {
        height += y - v;
        y = v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Inclusive of the min edges, exclusive of the max edges, so tiled rects never share a point.
    bool Contains(Vector2 point, bool allowInverse = false) const;
    // True when the interiors intersect; rects that only touch do not overlap.
    bool Overlaps(Rect other, bool allowInverse = false) const;
    // The same area with non-negative width and height.
    Rect normalized() const;
};

// Exact: rects are usually pixel layouts where approximate matching would hide bugs.
constexpr bool operator==(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(Rect a, Rect b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& os, Rect r);

}  // namespace vx
