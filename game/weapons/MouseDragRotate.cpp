/*
 * A raycast at the moment of the press decides whether the drag belongs to this object, and
 * horizontal mouse movement turns it until the button is released.
 */
#include "game/weapons/MouseDragRotate.h"

#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace vx {

bool MouseDragRotate::PressedOnThis() const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return false;
    if (!hit.collider) return false;
    // Colliders on child objects count as this object.
    return hit.collider->transform()->IsChildOf(transform());
}

void MouseDragRotate::Update() {
    // This is asked on the press alone, so a drag that starts elsewhere never takes hold.
    if (Input::GetMouseButtonDown(0)) dragging_ = PressedOnThis();
    if (!Input::GetMouseButton(0)) {
        dragging_ = false;
        return;
    }
    if (!dragging_) return;
    const float turn = Input::GetAxis("Mouse X") * rotationSpeed;
    transform()->Rotate(Vector3::down(), turn, Space::World);
}

VX_REFLECT(MouseDragRotate) {
    t.Field("rotationSpeed", &MouseDragRotate::rotationSpeed);
}

}  // namespace vx
