#include "game/enemies/BodyRotateSegment.h"

#include "platform/render/Camera.h"

namespace vx {

void BodyRotateSegment::Start() {
    // A scene-set camera stays when the scene has no camera by that name.
    if (GameObject* g = engine().Find(kCameraName))
        if (auto* c = g->GetComponent<Camera>()) cam = c;
}

void BodyRotateSegment::LateUpdate() {
    if (!rotateSegment || !cam) return;
    Transform* rig = cam->transform()->parent();
    if (!rig) return;
    rotateSegment->SetLocalEulerAngles(rig->localEulerAngles());
}

VX_REFLECT(BodyRotateSegment) {
    t.Field("rotateSegment", &BodyRotateSegment::rotateSegment);
    t.Field("cam", &BodyRotateSegment::cam);
    t.Field("orbitCameraComponent", &BodyRotateSegment::orbitCameraComponent);
}

}  // namespace vx
