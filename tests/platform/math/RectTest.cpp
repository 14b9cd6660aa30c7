/*
 * Checks containment, overlap and edge editing of a rectangle stored as a corner plus a size. The
 * size may be negative, and such inverted rectangles match nothing here unless the extra argument
 * is true.
 */
#include <gtest/gtest.h>

#include "platform/math/Rect.h"

namespace vx {
namespace {

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(10, 20, 30, 40);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The rectangle spans x from 10 to 40 and y from 20 to 60, so (40, 30) and (20, 60) sit on the
    // excluded edges.
    const Case cases[] = {
        {{10, 20}, true},  {{25, 40}, true},      {{39.999f, 59.999f}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.999f, 30}, false}, {{20, 19.999f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;

    // Covers the same area as r, written from the opposite corner: 40 - 30 = 10 and 60 - 40 = 20.
    const Rect inverted(40, 60, -30, -40);
    EXPECT_FALSE(inverted.Contains(Vector2(25, 40)));
    EXPECT_TRUE(inverted.Contains(Vector2(25, 40), true));
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    // Touching along an edge is no overlap, and a rectangle of zero width has no interior to
    // share.
    const Case cases[] = {
        {{5, 5, 10, 10}, true}, {{2, 2, 1, 1}, true},   {{-5, -5, 20, 20}, true},
        {{10, 0, 5, 5}, false}, {{0, 10, 5, 5}, false}, {{11, 11, 2, 2}, false},
        {{5, 5, 0, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other;
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other;
    }
    // Spans 4 to 8 on both axes, well inside r.
    EXPECT_FALSE(r.Overlaps(Rect(8, 8, -4, -4)));
    EXPECT_TRUE(r.Overlaps(Rect(8, 8, -4, -4), true));
}

TEST(RectTest, EdgesAndSetters) {
    Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.max(), Vector2(5, 8));
    r.SetXMin(0);
    EXPECT_EQ(r.xMax(), 5.0f);  // The opposite edge stays.
    EXPECT_EQ(r.width, 5.0f);
    r.SetYMax(10);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.height, 8.0f);
    // The corner moves to the minimum, 5 - 2 = 3 and 5 - 3 = 2.
    EXPECT_EQ(Rect(5, 5, -2, -3).normalized(), Rect(3, 2, 2, 3));
}

}  // namespace
}  // namespace vx
