/*
 * Steps one clip's time and fade weight; a clip that ends or fades out is left disabled at time 0
 * and weight 0.
 */
#include "platform/anim/AnimationState.h"

namespace vx {

void AnimationState::Stop() {
    enabled = false;
    time = 0;
    weight = 0;
    fadeRate = 0;
}

void AnimationState::Advance(float deltaTime) {
    if (!enabled) return;
    time += deltaTime * speed;
    if (fadeRate != 0) {
        // Fades run on deltaTime alone, so speed does not stretch them.
        weight += fadeRate * deltaTime;
        if (weight >= 1) {
            weight = 1;
            fadeRate = 0;
        } else if (weight <= 0) {
            Stop();
            return;
        }
    }
    if (!loop && time >= length) Stop();
}

}  // namespace vx
