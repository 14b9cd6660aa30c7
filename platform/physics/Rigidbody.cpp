/*
 * Keeps the component side of a body's motion. Velocities are stored here and also passed to the
 * Bullet body while there is one, whereas forces and torques only add up in one accumulator per
 * ForceMode, linear and angular apart. Every setter and Add method rejects non-finite input before
 * touching that state. OnEnable and OnDisable join and leave the PhysicsWorld.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/Core.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

namespace vx {

// Callers return on false before storing anything: one NaN added to an accumulator would stay in
// its sum whatever is added later.
bool Rigidbody::CheckFinite(Vector3 v, const char* what) const {
    if (Finite(v)) return true;
    engine().log().Write(std::string("Rigidbody on ") + gameObject()->Path() + ": non-finite " +
                         what + " ignored");
    return false;
}

// Empties all eight accumulators together, since a sum left behind would be applied again;
// velocities stay.
void Rigidbody::ClearPending() {
    force_ = acceleration_ = impulse_ = velocityChange_ = Vector3::zero();
    torque_ = angularAcceleration_ = angularImpulse_ = angularVelocityChange_ = Vector3::zero();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!CheckFinite(v, "velocity")) return;
    // Stored even when no Bullet body takes it, so a value set while disabled is kept. With a
    // kinematic body, velocity() still answers Bullet's value, not this one.
    velocity_ = v;
    if (body_ && !isKinematic) body_->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!CheckFinite(w, "angular velocity")) return;
    angularVelocity_ = w;
    if (body_ && !isKinematic) body_->setAngularVelocity(ToBt(w));
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->position();
}

// The modes cannot share one sum, because each is scaled differently by step time and mass.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!CheckFinite(force, "force")) return;
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque")) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Both arguments are tested first, so a bad position cannot leave the force applied without
    // its torque.
    if (!CheckFinite(force, "force") || !CheckFinite(position, "force position")) return;
    AddForce(force, mode);
    // Lever arm cross force: a force (0, 0, 10) applied 2 units along +x from the centre gives
    // torque (0, -20, 0).
    AddTorque(Vector3::Cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !std::isfinite(explosionRadius) ||
        !std::isfinite(upwardsModifier) || !Finite(explosionPosition)) {
        engine().log().Write("Rigidbody on " + gameObject()->Path() +
                             ": non-finite explosion ignored");
        return;
    }
    const Vector3 body = worldCenterOfMass();
    const float distance = Vector3::Distance(body, explosionPosition);
    float falloff = 1.0f;
    // Linear falloff: at distance 2.5 with radius 10 the factor is 0.75, and at the radius itself
    // 0. A zero or negative radius skips this, so distance does not matter.
    if (explosionRadius > 0) {
        if (distance > explosionRadius) return;
        falloff = 1.0f - distance / explosionRadius;
    }
    // The modifier lowers only the point the push comes from, not the falloff distance: explosion
    // at the origin, modifier 4 and body at (3, 0, 0) give direction (0.6, 0.8, 0).
    Vector3 dir = (body - (explosionPosition - Vector3(0, upwardsModifier, 0))).normalized();
    // A body exactly at the (shifted) centre has no direction of its own: throw it up.
    if (dir == Vector3::zero()) dir = Vector3::up();
    AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::OnEnable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Add(this);
}

void Rigidbody::OnDisable() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(this);
}

void Rigidbody::OnDestroy() {
    if (auto* w = engine().system<PhysicsWorld>()) w->Remove(this);
}

// Only settings are reflected; velocities and pending forces are not.
VX_REFLECT(Rigidbody) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("freezeRotation", &Rigidbody::freezeRotation);
    t.Field("constraints", &Rigidbody::constraints);
    t.Field("interpolation", &Rigidbody::interpolation);
}

}  // namespace vx
