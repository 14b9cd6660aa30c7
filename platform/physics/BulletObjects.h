#pragma once

// How the physics world marks and groups its Bullet objects.
namespace vx {

// What a Bullet object is, read from its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

// Broadphase groups decide which objects may ever form contact pairs; triggers pair with
// nothing and are tested directly after each step instead.
constexpr int kDynamicGroup = 1;
constexpr int kStaticGroup = 2;
constexpr int kKinematicGroup = 4;
constexpr int kTriggerGroup = 8;

}  // namespace vx
