/*
 * Moves the capsule by repeated sweeps: each leg goes up to the first contact, records which side
 * was touched, and turns the rest of the motion along that surface for the next leg. Move clears
 * flags and velocity on entry, so both describe the latest call even when it returns early.
 * SimpleMove reads the flags left by the previous Move before making its own.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/PhysicsWorld.h"

namespace vx {

namespace {
constexpr int kMaxLegs = 4;
constexpr float kMinMove = 1e-5f;
}  // namespace

Collider::LocalShape CharacterController::localShape() const {
    LocalShape s;
    s.type = ShapeType::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
}

int CharacterController::Move(Vector3 motion) {
    flags_ = CollidedNone;
    velocity_ = Vector3::zero();
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!world || !inWorld()) return flags_;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
        engine().log().Write("CharacterController on " + gameObject()->Path() +
                             ": non-finite motion ignored");
        return flags_;
    }
    Transform* t = transform();
    const Vector3 start = t->position();
    // With slopeLimit 45 this is about 0.707: a 30 degree ramp has normal.y 0.87 and counts as
    // ground, a 60 degree one has 0.5 and counts as a side.
    const float groundCos = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    const float skin = std::max(0.0f, skinWidth);
    Vector3 remaining = motion;
    for (int leg = 0; leg < kMaxLegs && remaining.magnitude() > kMinMove; ++leg) {
        PhysicsWorld::SweepHit hit;
        if (!world->Sweep(*this, remaining, hit)) {
            t->SetPosition(t->position() + remaining);
            break;
        }
        const float length = remaining.magnitude();
        const Vector3 dir = remaining / length;
        // The gap is taken along the path: a hit at 0.5 with a skin of 0.02 gives 0.48, and a hit
        // nearer than the skin gives 0 instead of a step back.
        const float travel = std::max(0.0f, hit.distance - skin);
        t->SetPosition(t->position() + dir * travel);
        if (hit.normal.y >= groundCos)
            flags_ |= CollidedBelow;
        else if (hit.normal.y <= -groundCos)
            flags_ |= CollidedAbove;
        else
            flags_ |= CollidedSides;
        // Whatever the contact stopped slides along its surface.
        remaining = Vector3::ProjectOnPlane(dir * (length - travel), hit.normal);
    }
    world->Moved(this);
    const float dt = engine().deltaTime();
    if (dt > 0) velocity_ = (t->position() - start) / dt;
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    const float dt = engine().deltaTime();
    const float g = world ? world->gravity().y : -9.81f;
    // On the ground the fall restarts at one frame of gravity, not at zero, so that Move still
    // presses down, meets the floor again and keeps CollidedBelow set.
    fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
    Move(Vector3(speed.x, fallSpeed_, speed.z) * dt);
    return isGrounded();
}

VX_REFLECT(CharacterController) {
    t.Base<Collider>();
    t.Property("radius", &CharacterController::radius, &CharacterController::SetRadius);
    t.Property("height", &CharacterController::height, &CharacterController::SetHeight);
    t.Field("slopeLimit", &CharacterController::slopeLimit);
    t.Field("skinWidth", &CharacterController::skinWidth);
}

}  // namespace vx
