/*
 * The tests pin down the axis-aligned box: how it is built and grown, and how points, other boxes
 * and rays are tested against it. The constructor takes a centre and a full size, while the box
 * stores half sizes, so the expected corners are centre minus and plus half the size. Faces belong
 * to the box in the containment, overlap and ray tests alike.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Bounds.h"
#include "tests/platform/math/MathTestHelpers.h"

namespace vx {
namespace {

using test::Near;

TEST(BoundsTest, ConstructorTakesFullSize) {
    Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_TRUE(Near(b.extents, Vector3(1, 2, 3)));
    EXPECT_TRUE(Near(b.min(), Vector3(0, 0, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 4, 6)));
    EXPECT_TRUE(Near(b.size(), Vector3(2, 4, 6)));
    EXPECT_EQ(Bounds::FromMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6)), b);
    // The amount is added to the full size, so each face moves out by 1, half of it.
    b.Expand(2);
    EXPECT_TRUE(Near(b.size(), Vector3(4, 6, 8)));
}

TEST(BoundsTest, ContainsAndIntersectsAreInclusive) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(0, -1, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
    // The second box spans x from 1 to 3 and shares the face x = 1 with the first. Moved to 2.01
    // it starts at 1.01 and no longer touches.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));  // Touching faces.
    // A small box wholly inside counts as an overlap, although no faces cross.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(0, 0, 3), Vector3(2, 2, 2))));
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
    // An empty box is still a point at the origin, and that point stays enclosed. This is why max
    // z becomes 0.5 while min z stays 0.
    Bounds b(Vector3::zero(), Vector3::zero());
    b.Encapsulate(Vector3(2, -1, 0));
    b.Encapsulate(Vector3(-1, 3, 0.5f));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -1, 0)));
    EXPECT_TRUE(Near(b.max(), Vector3(2, 3, 0.5f)));
    // This box spans 9..11 in x and -1..1 in y and z, so it pushes max x to 11 and both z limits
    // outwards, and leaves the y limits alone.
    b.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
    EXPECT_TRUE(Near(b.min(), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(b.max(), Vector3(11, 3, 1)));
    b.Encapsulate(Vector3(0, 0, 0));  // Already inside: unchanged.
    EXPECT_TRUE(Near(b.max(), Vector3(11, 3, 1)));
}

TEST(BoundsTest, IntersectRayReportsEntryDistance) {
    // The box spans -1..1 in x and y and 9..11 in z, so a ray from the origin along +z enters at
    // 9.
    const Bounds b(Vector3(0, 0, 10), Vector3(2, 2, 2));
    struct Case {
        Vector3 origin, direction;
        bool hit;
        float distance;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The entry is the latest point at which the ray has come inside the limits of all the axes.
    // From (-5, 0, 5) along (1, 0, 1) it reaches x = -1 and z = 9 both at 4. A zero direction hits
    // just when the origin is already inside, at distance 0, and a NaN in the direction is a miss.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, true, 9},
        {{0, 0, 0}, {0, 0, 2}, true, 4.5f},  // In units of the direction's length.
        {{0, 0, 0}, {0, 0, -1}, false, 0},
        {{0, 0, 10}, {1, 0, 0}, true, 0},  // From inside.
        {{0, 2, 0}, {0, 0, 1}, false, 0},  // Parallel, outside the slab.
        {{0, 1, 0}, {0, 0, 1}, true, 9},   // Grazing the top face.
        {{-5, 0, 5}, {1, 0, 1}, true, 4},  // Enters through the corner edge.
        {{0, 0, 10}, {0, 0, 0}, true, 0},
        {{0, 0, 0}, {0, 0, 0}, false, 0},
        {{0, 0, 0}, {nan, 0, 1}, false, 0},
    };
    for (const Case& c : cases) {
        float distance = -1;
        EXPECT_EQ(b.IntersectRay(c.origin, c.direction, distance), c.hit)
            << c.origin << " along " << c.direction;
        // The distance is compared for hits alone, so the value listed for a miss is a filler and
        // sets no rule.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin << " along " << c.direction;
        }
    }
}

TEST(BoundsTest, ClosestPointClampsToTheBox) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // Clamping is done per axis: 5 drops to 1, 0.5 stays and -3 rises to -1. A point inside comes
    // back unchanged.
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1)));
    EXPECT_TRUE(Near(b.ClosestPoint(Vector3(0.2f, 0.3f, 0.4f)), Vector3(0.2f, 0.3f, 0.4f)));
    // The nearest point is (1, 1, 0), so the offset is (3, 4, 0) and the squared distance 25.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9 + 16);
}

}  // namespace
}  // namespace vx
