#pragma once
#include "platform/physics/Collider.h"

namespace vx {

// An upright capsule moved by game code, not by forces. Move sweeps it against the solid
// colliders of other objects and slides along what it meets (up to four legs per call), keeping
// skinWidth of clearance; a contact whose normal lies within slopeLimit of straight up counts as
// ground. Rigid bodies collide with it as with a static shape; it does not climb steps.
class CharacterController : public Collider {
  public:
    static constexpr int CollidedNone = 0;
    static constexpr int CollidedSides = 1;
    static constexpr int CollidedAbove = 2;
    static constexpr int CollidedBelow = 4;

    float radius() const { return radius_; }
    void SetRadius(float v) { Set(radius_, v); }
    float height() const { return height_; }
    void SetHeight(float v) { Set(height_, v); }
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;

    LocalShape localShape() const override;

    // Moves by `motion` (world units); returns the Collided* bits of this move.
    int Move(Vector3 motion);
    // Moves at `speed` (units per second, y ignored) for this frame's time, falling under the
    // world's gravity while not grounded; returns isGrounded().
    bool SimpleMove(Vector3 speed);

    // Whether the last Move touched ground.
    bool isGrounded() const { return (flags_ & CollidedBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // Displacement of the last Move over the frame time.
    Vector3 velocity() const { return velocity_; }

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int flags_ = CollidedNone;
    Vector3 velocity_;
    float fallSpeed_ = 0;
};

}  // namespace vx
