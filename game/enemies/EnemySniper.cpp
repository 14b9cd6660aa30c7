/*
 * Runs the sniper's endless firing routine, which FixedFireZombie::Start launches by the name
 * "CheckAnimation". The string registered below must therefore match the one used there.
 */
#include "game/enemies/EnemySniper.h"

#include "game/enemies/EnemyActions.h"
#include "platform/physics/CharacterController.h"

namespace vx {

Routine EnemySniper::CheckAnimation() {
    for (;;) {
        co_await WaitSeconds{1.5};
        // A shot is followed by 1 + 2 + 5 = 8 seconds of poses. With the 1.5 second lead-in, shots
        // fall at 1.5 and 9.5 seconds, and the next cycle's first at 17.5 + 1.5 = 19.
        for (int i = 0; i < 2; ++i) {
            EnemyActions::ShotStep(Myself, *this);
            EnemyActions::HurtStep();
            EnemyActions::SetAnimCount(Myself, *this, 0);  // shoot
            co_await WaitSeconds{1};
            EnemyActions::SetAnimCount(Myself, *this, 1);  // reload
            co_await WaitSeconds{2};
            EnemyActions::SetAnimCount(Myself, *this, 2);  // idle
            co_await WaitSeconds{5};
        }
    }
}

VX_REFLECT(EnemySniper) {
    t.Field("GravityMult", &EnemySniper::GravityMult);
    t.Field("Slip", &EnemySniper::Slip);
    t.Field("fallvelocity", &EnemySniper::fallvelocity);
    t.Field("moveDirection", &EnemySniper::moveDirection);
    t.Field("Myself", &EnemySniper::Myself);
    t.Field("characterController", &EnemySniper::characterController);
    t.Field("DistanceToGround", &EnemySniper::DistanceToGround);
    t.Field("isGrounded", &EnemySniper::isGrounded);
    t.Sequence("CheckAnimation", &EnemySniper::CheckAnimation);
}

}  // namespace vx
