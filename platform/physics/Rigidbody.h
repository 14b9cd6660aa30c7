#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class btRigidBody;

namespace vx {

class PhysicsSync;
class PhysicsWorld;

// How an added force turns into a change of motion over the next physics step:
// Force (N, scaled by step and mass), Acceleration (step only), Impulse (mass only),
// VelocityChange (neither).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Stored for the desktop renderer; the simulation itself is unaffected.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };

// A simulated body made of every collider on its object and below it that has no nearer body.
// Dynamic bodies move under gravity and forces and write their pose back to the transform;
// kinematic bodies follow their transform and push dynamic ones. The centre of mass is the
// object's origin. Forces collect between steps and act at the next physics step, with the mass
// of that moment. A disabled Rigidbody counts as absent.
class Rigidbody : public Component {
  public:
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;

    // Below 1e-7 (or not finite) the world uses 1e-7 (or 1) and logs it once.
    float mass = 1.0f;
    float drag = 0.0f;  // linear: v *= 1 / (1 + dt * drag) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    int constraints = 0;  // Freeze* bits, world axes
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 worldCenterOfMass() const;
    // True while the body is part of a physics world (enabled on an active object).
    bool simulated() const { return body_ != nullptr; }

    // Non-finite arguments are ignored with a log line; kinematic bodies ignore forces.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Pushes along the line from (explosionPosition - upwardsModifier * up) to the centre of
    // mass, with strength explosionForce * (1 - d / explosionRadius), d being the distance from
    // explosionPosition itself; nothing beyond the radius, full strength when the radius is 0.
    // The push acts at the centre of mass (no spin).
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsSync;
    friend class PhysicsWorld;
    bool CheckFinite(Vector3 v, const char* what) const;
    void ClearPending();

    void* entry_ = nullptr;
    btRigidBody* body_ = nullptr;
    Vector3 velocity_, angularVelocity_;  // kept while out of the world
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    Vector3 torque_, angularAcceleration_, angularImpulse_, angularVelocityChange_;
};

}  // namespace vx
