/*
 * Builds unit primitives as vertex and 16-bit index lists. Build picks a shape and assembles it
 * from three helpers: Face for flat quads, Lathe for surfaces turned around the y axis, and Cap
 * for discs. Each helper appends to the shared lists and offsets its indices by the vertex count
 * it found, so they can be combined in one mesh. Build runs FixWinding last, which lets the
 * helpers ignore triangle direction but makes correct outward normals essential.
 */
#include "platform/render/gl/PrimitiveMesh.h"

#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace vx {

namespace {

// Indices are 16-bit, so these counts bound the mesh size. The largest shape, the capsule, has 18
// rows of 25 vertices, 450 in all, far below 65536.
constexpr int kSegments = 24;
constexpr int kSphereRings = 16;

}  // namespace

void PrimitiveMesh::Vertex(Vector3 p, Vector3 n, float u, float v) {
    vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

void PrimitiveMesh::Face(Vector3 origin, Vector3 du, Vector3 dv, Vector3 normal) {
    // Taken before the corners are added, as it is the index of the first of them.
    const auto base = static_cast<uint16_t>(vertices.size());
    Vertex(origin, normal, 0, 0);
    Vertex(origin + du, normal, 1, 0);
    Vertex(origin + du + dv, normal, 1, 1);
    Vertex(origin + dv, normal, 0, 1);
    // Two triangles share the diagonal from the origin to its opposite corner.
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
}

void PrimitiveMesh::Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint16_t>(vertices.size());
    // The last column repeats the first one's position but has u = 1 instead of 0. Sharing those
    // vertices would squeeze the whole texture backwards into the final segment.
    const int columns = segments + 1;
    for (size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        // The profile needs at least two points, or this divides by zero. v follows the row
        // number, not the height, so unevenly spaced rows stretch the texture.
        const float v = static_cast<float>(row) / static_cast<float>(profile.size() - 1);
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            Vertex({p.r * c, p.y, p.r * sn}, {p.nr * c, p.ny, p.nr * sn},
                   static_cast<float>(s) / static_cast<float>(segments), v);
        }
    }
    for (size_t row = 0; row + 1 < profile.size(); ++row)
        for (int s = 0; s < segments; ++s) {
            // Corners a and b lie on one row, c and d above them on the next. With base 0, 25
            // columns, row 1 and s = 2 they are 27, 28, 52 and 53.
            const auto a = static_cast<uint16_t>(base + row * columns + s);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + columns);
            const auto d = static_cast<uint16_t>(c + 1);
            for (uint16_t i : {a, b, d, a, d, c}) indices.push_back(i);
        }
}

// A fan around a centre vertex, with radius 0.5 to meet the cylinder's side. The rim has its own
// vertices because its normals point along y, while the side's point outwards.
void PrimitiveMesh::Cap(float y, float ny, int segments) {
    const auto centre = static_cast<uint16_t>(vertices.size());
    Vertex({0, y, 0}, {0, ny, 0}, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(a), sn = std::sin(a);
        Vertex({0.5f * c, y, 0.5f * sn}, {0, ny, 0}, 0.5f + 0.5f * c, 0.5f + 0.5f * sn);
    }
    for (int s = 0; s < segments; ++s) {
        indices.push_back(centre);
        indices.push_back(static_cast<uint16_t>(centre + 1 + s));
        // The rim holds segments + 1 vertices, so the last triangle ends at centre + 1 + segments
        // without wrapping round.
        indices.push_back(static_cast<uint16_t>(centre + 2 + s));
    }
}

// Builders emit triangles in whatever order is convenient; this turns each one so that its
// corners run clockwise seen from outside (its cross product follows its corners' normals).
void PrimitiveMesh::FixWinding() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const MeshVertex& a = vertices[indices[i]];
        const MeshVertex& b = vertices[indices[i + 1]];
        const MeshVertex& c = vertices[indices[i + 2]];
        const Vector3 pa{a.px, a.py, a.pz}, pb{b.px, b.py, b.pz}, pc{c.px, c.py, c.pz};
        // Only the sign of the dot product matters, so the sum need not be normalized.
        const Vector3 n{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
        // For the quad, the first triangle's edges (1, 0, 0) and (1, 1, 0) have the cross product
        // (0, 0, 1), against a normal sum of (0, 0, -3). The result is -3, so indices 0, 1, 2
        // become 0, 2, 1. Triangles without area, as at a sphere's poles, give about zero, and
        // their order does not matter.
        if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), n) < 0)
            std::swap(indices[i + 1], indices[i + 2]);
    }
}

PrimitiveMesh PrimitiveMesh::Build(MeshKind kind) {
    PrimitiveMesh m;
    switch (kind) {
        case MeshKind::None:
            return m;
        case MeshKind::Cube: {
            const float h = 0.5f;
            // Each side has its own four corners, 24 in all, because a shared corner could hold
            // only one normal and the edges would shade as if rounded.
            m.Face({-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            m.Face({h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
            m.Face({-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
            m.Face({h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
            m.Face({-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
            m.Face({-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
            break;
        }
        case MeshKind::Sphere:
        case MeshKind::Capsule: {
            // A capsule is a sphere split at its equator, the halves 1 apart.
            const float stretch = kind == MeshKind::Capsule ? 0.5f : 0.0f;
            std::vector<ProfilePoint> profile;
            for (int r = 0; r <= kSphereRings; ++r) {
                const float t = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(r) / kSphereRings;
                const float s = std::sin(t), c = std::cos(t);
                // Row 8 of 16 is the equator, where t = 0. A capsule gets that row twice, at y =
                // -0.5 and then 0.5, and Lathe joins the two with a straight wall. The poles land
                // at -1 and 1, so it is 2 high with a radius of 0.5.
                const float shift = r < kSphereRings / 2 ? -stretch : stretch;
                if (r == kSphereRings / 2 && stretch > 0)
                    profile.push_back({-stretch + 0.5f * s, 0.5f * c, s, c});
                profile.push_back({shift + 0.5f * s, 0.5f * c, s, c});
            }
            m.Lathe(profile, kSegments);
            break;
        }
        case MeshKind::Cylinder:
            // Both profile points have a purely horizontal normal, which keeps the side smooth
            // around and straight along y.
            m.Lathe({{-1, 0.5f, 0, 1}, {1, 0.5f, 0, 1}}, kSegments);
            m.Cap(1, 1, kSegments);
            m.Cap(-1, -1, kSegments);
            break;
        case MeshKind::Plane:
            m.Face({-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
            // A single sheet encloses no volume; the quad is marked the same way, and the solid
            // shapes keep the field's default.
            m.closed = false;
            break;
        case MeshKind::Quad:
            m.Face({-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            m.closed = false;
            break;
    }
    m.FixWinding();
    return m;
}

}  // namespace vx
