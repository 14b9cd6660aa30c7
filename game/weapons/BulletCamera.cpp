/*
 * Slows the game once at Start, then spins the object in LateUpdate at a rate scaled by the frame
 * time.
 */
#include "game/weapons/BulletCamera.h"

#include "platform/render/Camera.h"

namespace vx {

void BulletCamera::Start() {
    engine().SetTimeScale(kTimeScale);
    iscameraRotate = true;
}

void BulletCamera::LateUpdate() {
    // Clearing the flag stops the spin but leaves the time scale slowed.
    if (!iscameraRotate) return;
    transform()->Rotate(Vector3::up(), kDegreesPerSecond * engine().deltaTime(), Space::World);
}

VX_REFLECT(BulletCamera) {
    t.Field("iscameraRotate", &BulletCamera::iscameraRotate);
    t.Field("cam", &BulletCamera::cam);
}

}  // namespace vx
