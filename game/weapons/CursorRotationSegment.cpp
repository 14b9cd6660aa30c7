/*
 * Copies the local Euler angles of the camera's parent onto the segment in each late update, using
 * the camera looked up once at start.
 */
#include "game/weapons/CursorRotationSegment.h"

#include "platform/render/Camera.h"

namespace vx {

void CursorRotationSegment::Start() {
    // Without an object of that name, cam keeps whatever the reflected field gave it.
    if (GameObject* g = engine().Find("Camera")) cam = g->GetComponent<Camera>();
    if (!cam) engine().log().Write(gameObject()->Path() + ": no camera named Camera to follow");
}

void CursorRotationSegment::LateUpdate() {
    if (!rotateSegment || !cam) return;
    Transform* rig = cam->transform()->parent();
    if (!rig) return;
    rotateSegment->transform()->SetLocalEulerAngles(rig->localEulerAngles());
}

VX_REFLECT(CursorRotationSegment) {
    t.Field("rotateSegment", &CursorRotationSegment::rotateSegment);
    t.Field("cam", &CursorRotationSegment::cam);
    t.Field("orbitCameraComponent", &CursorRotationSegment::orbitCameraComponent);
}

}  // namespace vx
