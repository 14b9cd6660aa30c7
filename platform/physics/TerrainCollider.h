#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// Flat ground without a height map: a slab whose top face lies at the object's local y = 0
// (shifted by `center`), spanning x in [0, width] and z in [0, length] from the object's origin,
// as terrain tiles grow from their corner. `thickness` keeps fast bodies from tunnelling.
// Hits on it answer isTerrain().
class TerrainCollider : public Collider {
  public:
    float width = 1000.0f;
    float length = 1000.0f;
    float thickness = 10.0f;

    LocalShape localShape() const override;
    bool isTerrain() const override { return true; }
};

}  // namespace vx
