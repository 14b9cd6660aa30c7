/*
 * Gives the physics tests one engine with its physics world, plus short calls that put named
 * objects with colliders into it. Box, Sphere and FloatingBody all go through Object, which
 * creates the object and then places it. The position is a world position even under a parent, so
 * tests can list plain world coordinates.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace vx::test {

// The tolerance bounds the length of the difference, not each component. A NaN compares false and
// so fails.
inline ::testing::AssertionResult Close(Vector3 actual, Vector3 expected, float tol = 1e-3f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// An engine with helpers that place collider objects (public, for case tables' builders).
class PhysicsFixture : public ::testing::Test {
  public:
    Engine engine;
    // Must stay declared below engine: members are initialised in order and this one reads it.
    PhysicsWorld& world = *engine.system<PhysicsWorld>();

    GameObject* Object(const std::string& name, Vector3 position, GameObject* parent = nullptr) {
        GameObject* g = engine.CreateObject(name, parent);
        g->transform()->SetPosition(position);
        return g;
    }
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(),
                     GameObject* parent = nullptr) {
        auto* b = Object(name, position, parent)->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius) {
        auto* s = Object(name, position)->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
    // A dynamic body without gravity: only what a test adds moves it.
    Rigidbody* FloatingBody(const std::string& name, Vector3 position, float mass = 1) {
        Box(name, position);
        // Found again by name, so give each body a name of its own.
        auto* rb = engine.Find(name)->AddComponent<Rigidbody>();
        rb->useGravity = false;
        rb->mass = mass;
        return rb;
    }
    void FixedSteps(int n) {
        // Steps the world directly, without engine.Step.
        for (int i = 0; i < n; ++i) world.FixedStep(engine.fixedDeltaTime());
    }
};

}  // namespace vx::test
