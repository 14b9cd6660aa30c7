/*
 * Turns aim input into a rotation of the rig in two stages. Input and sway first add to the
 * targets rotationXtemp and rotationYtemp; rotationX and rotationY then chase those targets within
 * the limits. The result is applied on top of the orientation saved in Start, which must run
 * before the first Update. Recoil and breath are set through Stun and Holdbreath, and Update eases
 * them frame by frame.
 */
#include "game/weapons/RotationController.h"

#include <cmath>

#include "game/menus/SavedKeys.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace vx {

namespace {

struct SensitivityStep {
    float stored;
    float gain;
};
// The settings screen stores one of these; 0 means never chosen and reads as its default 3.
constexpr SensitivityStep kSensitivity[] = {{0.0f, 1.2f}, {0.1f, 0.3f}, {1, 0.5f}, {2, 0.7f},
                                            {3, 1.2f},    {4, 2},       {5, 3},    {6, 4}};

}  // namespace

std::optional<float> RotationController::GainFor(float stored) {
    for (const auto& s : kSensitivity)
        if (std::fabs(stored - s.stored) < 1e-4f) return s.gain;
    return std::nullopt;
}

float RotationController::ClampAngle(float angle, float min, float max, float clamXMin,
                                     float clamXMax) {
    if (angle < clamXMin) angle = clamXMin;
    if (angle > clamXMax) angle = clamXMax;
    return Mathf::Clamp(angle, min, max);
}

float RotationController::ClampAngleY(float angle, float min, float max, float clamYMin,
                                      float clamYMax) {
    // An angle beyond a stop goes to the end of the scale, and the last clamp brings it to min or
    // max. With a band of -60 to 60 and clamYMax 60, 65 becomes 360 and then 60.
    if (angle < clamYMin) angle = -360;
    if (angle > clamYMax) angle = 360;
    return Mathf::Clamp(angle, min, max);
}

// An unlisted stored value leaves both gains as they were. A changed setting takes effect only
// when this runs again.
void RotationController::CheckSensitivity() {
    if (auto gain = GainFor(SavedKeys::Get(SavedKeys::sensitivity))) {
        sensitivityX = *gain;
        sensitivityY = *gain;
    }
}

void RotationController::Start() {
    if (auto* body = GetComponent<Rigidbody>()) body->freezeRotation = true;
    originalRotation = transform()->localRotation();
    CheckSensitivity();
    // Whatever the scene sets, the gunner never turns further left than this.
    minimumX = kYawFloor;
    // Both limits move together: Update stops the target at clamXMin while ClampAngle also applies
    // minimumX, and a higher minimumX would let the target run on past the yaw shown.
    clamXMin = kYawFloor;
}

void RotationController::Update() {
    Engine& e = engine();
    const float dt = e.deltaTime();

    // Recoil loses a twentieth per frame, whatever the time scale: 10 becomes 9.5, then 9.025.
    stunY += (0 - stunY) / 20;

    if (Noise) {
        const float t = static_cast<float>(e.time());
        const float r1 = static_cast<float>(e.random().Range(-10, 10));
        const float r2 = static_cast<float>(e.random().Range(-10, 10));
        // Sway drifts by a tiny share of the gap to a random goal, so it doesn't jump with each
        // new draw. With noiseX 0.1, cosine 1 and r1 5, the goal is 0.1.
        noisedeltaX += dt * ((noiseX * (std::cos(t) * r1 / 5) - noisedeltaX) / 100);
        noisedeltaY += dt * ((noiseY * (std::sin(t) * r2 / 5) - noisedeltaY) / 100);
    } else {
        noisedeltaX = 0;
        noisedeltaY = 0;
    }

    // The aim input is a per-frame amount and so is not multiplied by dt, unlike the sway.
    rotationXtemp +=
        mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal * dt;
    rotationYtemp +=
        mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal * dt;

    // A fraction of the gap per frame, not per second; the time scale still pauses or slows it.
    const float scale = e.timeScale();
    // With delayMouse 3 and time scale 1, a gap of 9 shrinks to 6, then 4. delayMouse must not be
    // 0.
    rotationX += (rotationXtemp - rotationX) / delayMouse * scale;
    rotationY += (rotationYtemp - rotationY) / delayMouse * scale;

    // The target is pulled back to the stop as well; otherwise a target at 40 against a stop of 30
    // would swallow 10 degrees of opposite input before the rig turned back.
    if (rotationX >= clamXMax) {
        rotationX = clamXMax;
        rotationXtemp = clamXMax;
    }
    if (rotationX <= clamXMin) {
        rotationX = clamXMin;
        rotationXtemp = clamXMin;
    }
    rotationX = ClampAngle(rotationX, minimumX, maximumX, clamXMin, clamXMax);

    rotationY = ClampAngleY(rotationY, minimumY, maximumY, clamYMin, clamYMax);
    rotationYtemp = ClampAngleY(rotationYtemp, minimumY, maximumY, clamYMin, clamYMax);

    const Quaternion yaw = Quaternion::AngleAxis(rotationX, Vector3::up());
    // Recoil is added after the limits, so it can pass the pitch band and leaves rotationY
    // untouched.
    const Quaternion pitch = Quaternion::AngleAxis(rotationY + stunY, Vector3::left());
    Transform* target = ObjectToRotate ? ObjectToRotate->transform() : transform();
    target->SetLocalRotation(originalRotation * yaw * pitch);

    // Closes a tenth of the gap per frame, so a target of 0 takes the sway factor from 1 to 0.9,
    // then 0.81.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
}

void RotationController::FixedUpdate() {
    localCameraRotationOffset =
        Vector3::Lerp(localCameraRotationOffset, Vector3::zero(), engine().fixedDeltaTime() * 3);
}

VX_REFLECT(RotationController) {
    t.Field("mouseDirection", &RotationController::mouseDirection);
    t.Field("ObjectToRotate", &RotationController::ObjectToRotate);
    t.Field("sensitivityXMult", &RotationController::sensitivityXMult);
    t.Field("sensitivityYMult", &RotationController::sensitivityYMult);
    t.Field("sensitivityX", &RotationController::sensitivityX);
    t.Field("sensitivityY", &RotationController::sensitivityY);
    t.Field("minimumX", &RotationController::minimumX);
    t.Field("maximumX", &RotationController::maximumX);
    t.Field("minimumY", &RotationController::minimumY);
    t.Field("maximumY", &RotationController::maximumY);
    t.Field("delayMouse", &RotationController::delayMouse);
    t.Field("noiseX", &RotationController::noiseX);
    t.Field("noiseY", &RotationController::noiseY);
    t.Field("Noise", &RotationController::Noise);
    t.Field("rotationX", &RotationController::rotationX);
    t.Field("rotationY", &RotationController::rotationY);
    t.Field("rotationXtemp", &RotationController::rotationXtemp);
    t.Field("rotationYtemp", &RotationController::rotationYtemp);
    t.Field("originalRotation", &RotationController::originalRotation);
    t.Field("noisedeltaX", &RotationController::noisedeltaX);
    t.Field("noisedeltaY", &RotationController::noisedeltaY);
    t.Field("stunY", &RotationController::stunY);
    t.Field("breathHolderValtarget", &RotationController::breathHolderValtarget);
    t.Field("breathHolderVal", &RotationController::breathHolderVal);
    t.Field("direction", &RotationController::direction);
    t.Field("rotationDif", &RotationController::rotationDif);
    t.Field("positionDif", &RotationController::positionDif);
    t.Field("lastRotation", &RotationController::lastRotation);
    t.Field("localCameraPositionTemp", &RotationController::localCameraPositionTemp);
    t.Field("localCameraRotationTemp", &RotationController::localCameraRotationTemp);
    t.Field("localCameraRotationOffset", &RotationController::localCameraRotationOffset);
    t.Field("bulletPoint", &RotationController::bulletPoint);
    t.Field("clamXMin", &RotationController::clamXMin);
    t.Field("clamXMax", &RotationController::clamXMax);
    t.Field("clamYMin", &RotationController::clamYMin);
    t.Field("clamYMax", &RotationController::clamYMax);
    t.Method("CheckSensitivity", &RotationController::CheckSensitivity);
    t.Method("Holdbreath", &RotationController::Holdbreath);
    t.Method("Stun", &RotationController::Stun);
}

}  // namespace vx
