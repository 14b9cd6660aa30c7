/*
 * Offsets the camera by a random vector around a stored rest position while a countdown runs, then
 * puts it back. OnEnable stores the rest position, Shake or a direct write to the fields starts
 * the countdown, and Update spends it.
 */
#include "game/weapons/CameraShakeNew.h"

#include "platform/render/Camera.h"

namespace vx {

namespace {

// Rows are indexed by the Source enum, so their order must match it.
constexpr CameraShakeNew::Request kRequests[] = {
    {0.2f, 0.01f, -1},  // each gun shot
    {0.5f, 0.05f, -1},  // grenade impact on an object without a hit zone
    {1.0f, 0.05f, 2},   // tank and enemy helicopter fire
};

}  // namespace

const CameraShakeNew::Request& CameraShakeNew::RequestFor(Source source) {
    return kRequests[static_cast<int>(source)];
}

void CameraShakeNew::Shake(Source source) {
    const Request& r = RequestFor(source);
    shakeDuration = r.duration;
    shakeAmount = r.amount;
    // A kept factor changes later shakes. Heavy fire sets 2, so its 1.0 lasts half a second; a gun
    // shot after it keeps the 2, and its 0.2 lasts 0.1 seconds.
    if (r.decreaseFactor >= 0) decreaseFactor = r.decreaseFactor;
}

CameraShakeNew* CameraShakeNew::OnMainCamera() {
    Camera* cam = Camera::main();
    return cam ? cam->GetComponent<CameraShakeNew>() : nullptr;
}

void CameraShakeNew::Awake() {
    // An unset target falls back to this object, which must happen before OnEnable reads the rest
    // position.
    if (!camTransform) camTransform = transform();
}

void CameraShakeNew::OnEnable() {
    if (camTransform) originalPos = camTransform->localPosition();
}

// Draws points in a cube until one lies inside the unit sphere. About half the draws pass, and the
// points are spread evenly through the sphere with no bias to the cube's corners.
Vector3 CameraShakeNew::InsideUnitSphere() {
    Random& r = engine().random();
    for (;;) {
        const Vector3 p{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

void CameraShakeNew::Update() {
    if (!camTransform) return;
    if (shakeDuration > 0) {
        // Each offset starts from the rest position, not from the last one, so the shakes do not
        // add up to a drift.
        camTransform->SetLocalPosition(originalPos + InsideUnitSphere() * shakeAmount);
        shakeDuration -= engine().deltaTime() * decreaseFactor;
    } else {
        shakeDuration = 0;
        // The rest position is written on every idle frame too, so another script's move of this
        // local position does not last while the component is enabled.
        camTransform->SetLocalPosition(originalPos);
    }
}

VX_REFLECT(CameraShakeNew) {
    t.Field("camTransform", &CameraShakeNew::camTransform);
    t.Field("shakeDuration", &CameraShakeNew::shakeDuration);
    t.Field("shakeAmount", &CameraShakeNew::shakeAmount);
    t.Field("decreaseFactor", &CameraShakeNew::decreaseFactor);
    t.Field("originalPos", &CameraShakeNew::originalPos);
}

}  // namespace vx
