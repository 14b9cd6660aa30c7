/*
 * Adds a run toward a target to the base zombie's frame and supplies a looping shotgun routine.
 * Update moves the object while isRunning is set; CheckAnimation fires on its own timing and picks
 * the animation through a count, without looking at the movement.
 */
#include "game/enemies/EnemyShotGun.h"

#include "game/enemies/EnemyActions.h"
#include "platform/physics/CharacterController.h"

namespace vx {

void EnemyShotGun::Update() {
    // The base step comes first and runs even when there is no run or no target.
    FixedFireZombie::Update();
    if (!isRunning || !target) return;
    Transform* self = transform();
    const float dt = engine().deltaTime();
    // Taken before the step, so it reads 0 on the frame after landing.
    distance = Vector3::Distance(self->position(), target->position());
    self->SetPosition(
        Vector3::MoveTowards(self->position(), target->position(), static_cast<float>(speed) * dt));
    // The slerp goes toward the target's own rotation, not the direction of travel, so the zombie
    // ends up facing the way the target faces.
    self->SetRotation(
        Quaternion::Slerp(self->rotation(), target->rotation(), dt * static_cast<float>(speed)));
}

// The hurt is a fixed amount and falls with every shot, not once per volley.
void EnemyShotGun::Shot() {
    EnemyActions::ShotStep(Myself, *this);
    EnemyActions::HurtStep(kShotHurt);
    EnemyActions::SetAnimCount(Myself, *this, 0);
}

// From the start, shots fall at about 0.1 and 1.1 s, the reload at 2.1 s, and the next shots at
// 6.1 and 7.1 s. A full pass lasts 8.1 s.
Routine EnemyShotGun::CheckAnimation() {
    for (;;) {
        co_await WaitSeconds{0.1};
        for (int i = 0; i < 2; ++i) {
            Shot();
            co_await WaitSeconds{1};
        }
        EnemyActions::SetAnimCount(Myself, *this, 2);  // reload
        co_await WaitSeconds{2};
        EnemyActions::SetAnimCount(Myself, *this, 3);  // idle
        co_await WaitSeconds{2};
        // No reload follows this pair, so it runs on into the opening pair of the next pass. After
        // the first reload, four shots come between one reload and the next.
        for (int i = 0; i < 2; ++i) {
            Shot();
            co_await WaitSeconds{1};
        }
    }
}

VX_REFLECT(EnemyShotGun) {
    t.Field("GravityMult", &EnemyShotGun::GravityMult);
    t.Field("Slip", &EnemyShotGun::Slip);
    t.Field("fallvelocity", &EnemyShotGun::fallvelocity);
    t.Field("moveDirection", &EnemyShotGun::moveDirection);
    t.Field("Myself", &EnemyShotGun::Myself);
    t.Field("characterController", &EnemyShotGun::characterController);
    t.Field("isRunning", &EnemyShotGun::isRunning);
    t.Field("isRunRandomly", &EnemyShotGun::isRunRandomly);
    t.Field("target", &EnemyShotGun::target);
    t.Field("speed", &EnemyShotGun::speed);
    t.Field("distance", &EnemyShotGun::distance);
    t.Field("time", &EnemyShotGun::time);
    t.Field("currentTargetPos", &EnemyShotGun::currentTargetPos);
    t.Field("wayPointList", &EnemyShotGun::wayPointList);
    t.Field("targetWayPoint", &EnemyShotGun::targetWayPoint);
    t.Field("rotationSpeed", &EnemyShotGun::rotationSpeed);
    t.Field("currentWayPoint", &EnemyShotGun::currentWayPoint);
    t.Field("DistanceToGround", &EnemyShotGun::DistanceToGround);
    t.Field("isGrounded", &EnemyShotGun::isGrounded);
    t.Sequence("CheckAnimation", &EnemyShotGun::CheckAnimation);
}

}  // namespace vx
