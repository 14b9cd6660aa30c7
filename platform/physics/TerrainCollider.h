#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// Flat ground without a height map: a slab whose top face lies at the object's local y = 0
// (shifted by `center`), spanning x in [0, width] and z in [0, length] from the object's origin,
// as terrain tiles grow from their corner. `thickness` keeps fast bodies from tunnelling.
// Hits on it answer isTerrain().
class TerrainCollider : public Collider {
  public:
    float width() const { return width_; }
    void SetWidth(float v) { Set(width_, v); }
    float length() const { return length_; }
    void SetLength(float v) { Set(length_, v); }
    float thickness() const { return thickness_; }
    void SetThickness(float v) { Set(thickness_, v); }

    LocalShape localShape() const override;
    bool isTerrain() const override { return true; }

  private:
    float width_ = 1000.0f;
    float length_ = 1000.0f;
    float thickness_ = 10.0f;
};

}  // namespace vx
