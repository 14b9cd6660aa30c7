#include "game/enemies/FixedFireZombie.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

namespace vx {

void FixedFireZombie::Start() {
    if (!Myself) Myself = gameObject();
    characterController = GetComponent<CharacterController>();
    StartCoroutine("CheckAnimation");
}

void FixedFireZombie::Update() {
    isGrounded = GroundChecking();
}

bool FixedFireZombie::GroundChecking() {
    // A collider out of the world has empty bounds at the origin, which says nothing of ground.
    auto* collider = GetComponent<Collider>();
    if (!collider || !collider->inWorld()) return false;
    if (characterController && characterController->isGrounded()) return true;
    return Physics::Raycast(collider->bounds().center, Vector3::down(),
                            DistanceToGround + kGroundSlack);
}

}  // namespace vx
