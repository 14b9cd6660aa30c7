/*
 * Builds the mesh of each primitive kind and checks its geometry on the CPU, with no GL context. A
 * parameterised test walks the vertices to get the bounding box and check the normals, then walks
 * the triangles to check that their winding agrees with those normals. Core supplies the inner
 * point from which outward is judged for closed shapes. Two further tests cover the empty kind and
 * the directions that flat shapes face.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/render/gl/PrimitiveMesh.h"

namespace vx {
namespace {

// The corners are the exact bounding box in the mesh's own units. Planes and quads are not closed,
// which exempts them from the outward check because they have no inside.
struct MeshCase {
    const char* name;
    MeshKind kind;
    Vector3 min, max;
    bool closed;
};

// Printed by name, so the test names stay the same from build to build.
void PrintTo(const MeshCase& c, std::ostream* os) {
    *os << c.name;
}

class PrimitiveMeshTest : public ::testing::TestWithParam<MeshCase> {};

// The point of the shape's core that a surface point's normal starts from: the centre, or for
// capsules the nearest point of the axis between the half-spheres' centres.
Vector3 Core(MeshKind kind, const Vector3& p) {
    // A capsule reaches from -1 to 1 with a radius of 0.5, so its half-spheres are centred at -0.5
    // and 0.5. The top point (0, 1, 0) is measured from (0, 0.5, 0), and a side point from the
    // axis at its own height.
    if (kind == MeshKind::Capsule) return {0, std::clamp(p.y, -0.5f, 0.5f), 0};
    // Side points are measured from the axis at their own height, and points at either end from
    // the centre. That suits a cap's upright normal as well as a rim's sideways one. The limit
    // lies just under 1 to absorb rounding.
    if (kind == MeshKind::Cylinder && std::abs(p.y) < 0.999f) return {0, p.y, 0};
    return {};
}

TEST_P(PrimitiveMeshTest, HasTheEnginesSizeWithOutwardNormalsAndClockwiseFrontFaces) {
    const MeshCase& c = GetParam();
    const PrimitiveMesh m = PrimitiveMesh::Build(c.kind);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_EQ(m.closed, c.closed);
    // The bounds start inside out so that the first vertex sets them.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : m.vertices) {
        lo = Vector3::Min(lo, {v.px, v.py, v.pz});
        hi = Vector3::Max(hi, {v.px, v.py, v.pz});
        const Vector3 n{v.nx, v.ny, v.nz};
        EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
        EXPECT_GE(v.u, 0);
        EXPECT_LE(v.u, 1);
        if (c.closed) {
            const Vector3 p{v.px, v.py, v.pz};
            EXPECT_GE(Vector3::Dot(n, p - Core(c.kind, p)), -1e-4f) << "inward at " << p;
        }
    }
    EXPECT_LT(Vector3::Distance(lo, c.min), 1e-4f) << lo;
    EXPECT_LT(Vector3::Distance(hi, c.max), 1e-4f) << hi;

    int faces = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        // Fatal on purpose: a bad index stops the test before the lines below would read past the
        // end of the vertices.
        for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size());
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& d = m.vertices[m.indices[i + 2]];
        // For a front face wound clockwise, with z pointing away from the viewer, this product
        // points toward the viewer. Going from (-0.5, -0.5) up to (-0.5, 0.5) and right to (0.5,
        // 0.5) gives -z, the way a quad faces. It must therefore agree with the sum of the corner
        // normals.
        const Vector3 cross = Vector3::Cross(Vector3(b.px - a.px, b.py - a.py, b.pz - a.pz),
                                             Vector3(d.px - a.px, d.py - a.py, d.pz - a.pz));
        if (cross.magnitude() < 1e-7f) continue;  // the poles' slivers
        ++faces;
        EXPECT_GT(Vector3::Dot(cross, {a.nx + b.nx + d.nx, a.ny + b.ny + d.ny, a.nz + b.nz + d.nz}),
                  0)
            << "triangle " << i / 3;
    }
    // Skipped triangles are not counted, so a mesh made of slivers alone fails here. A quad just
    // meets the limit with its two triangles.
    EXPECT_GE(faces, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrimitiveMeshTest,
    ::testing::Values(
        MeshCase{"Cube", MeshKind::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        MeshCase{"Sphere", MeshKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        MeshCase{"Capsule", MeshKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        MeshCase{"Cylinder", MeshKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        MeshCase{"Plane", MeshKind::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        MeshCase{"Quad", MeshKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const ::testing::TestParamInfo<MeshCase>& i) { return std::string(i.param.name); });

TEST(PrimitiveMeshNone, HasNothingToDraw) {
    // None must give an empty mesh and not a placeholder shape.
    const PrimitiveMesh m = PrimitiveMesh::Build(MeshKind::None);
    EXPECT_TRUE(m.vertices.empty());
    EXPECT_TRUE(m.indices.empty());
}

TEST(PrimitiveMeshFaces, PlanesFaceUpAndQuadsFaceTheCameraLookingAlongZ) {
    // The loop's range binds to a member of the temporary mesh, which keeps the whole mesh alive
    // until the loop ends.
    for (const MeshVertex& v : PrimitiveMesh::Build(MeshKind::Plane).vertices) EXPECT_EQ(v.ny, 1);
    for (const MeshVertex& v : PrimitiveMesh::Build(MeshKind::Quad).vertices) EXPECT_EQ(v.nz, -1);
}

}  // namespace
}  // namespace vx
