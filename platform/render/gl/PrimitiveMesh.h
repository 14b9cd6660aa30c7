#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace vx {

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
};

// The vertex data of a renderer's primitive, sized as engines make them: a unit cube, a sphere
// of diameter 1, a capsule and a cylinder of radius 0.5 and height 2 along Y, a 10 x 10 plane
// facing +Y and a unit quad facing -Z. Triangles wind clockwise seen from the side the normal
// points to, which is the front face for a camera of this engine.
class PrimitiveMesh {
  public:
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Closed shapes hide their inside, so their back faces can be skipped.
    bool closed = true;

    static PrimitiveMesh Build(MeshKind kind);

  private:
    // A point of a profile turned about the Y axis: height, radius and the normal's parts.
    struct ProfilePoint {
        float y, r, ny, nr;
    };
    void Lathe(const std::vector<ProfilePoint>& profile, int segments);
    void Cap(float y, float ny, int segments);
    void Face(Vector3 origin, Vector3 du, Vector3 dv, Vector3 normal);
    void Vertex(Vector3 p, Vector3 n, float u, float v);
    void FixWinding();
};

}  // namespace vx
