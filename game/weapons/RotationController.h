#pragma once
#include <optional>

#include "platform/core/Core.h"

namespace vx {

// The gunner rig's aim: turns the frame's aim input into a smoothed yaw and pitch of the rig,
// held inside its yaw stops and pitch band, with recoil, sway and breath. The camera, the guns
// and the muzzle point ride on the rig. Disabling the component freezes the aim.
class RotationController : public Component {
  public:
    Vector2 mouseDirection;
    Ref<GameObject> ObjectToRotate;
    float sensitivityXMult = 1, sensitivityYMult = 1;
    float sensitivityX = 15, sensitivityY = 15;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f, noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0, rotationY = 0;
    float rotationXtemp = 0, rotationYtemp = 0;
    Quaternion originalRotation;
    float noisedeltaX = 0, noisedeltaY = 0;
    float stunY = 0;
    float breathHolderValtarget = 1, breathHolderVal = 1;
    Vector3 direction;
    Vector3 rotationDif;
    Vector3 positionDif;
    Quaternion lastRotation;
    Vector3 localCameraPositionTemp;
    Quaternion localCameraRotationTemp;
    Vector3 localCameraRotationOffset;
    Ref<GameObject> bulletPoint;
    float clamXMin = 0, clamXMax = 0;
    float clamYMin = 0, clamYMax = 0;

    // The yaw the rig never goes below, from its starting orientation.
    static constexpr float kYawFloor = -15;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void CheckSensitivity();
    void Aim(Vector2 dir) { mouseDirection = dir; }
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Stun(float val) { stunY = val; }
    void CameraForceRotation(Vector3 offset) { localCameraRotationOffset = offset; }

    // Yaw: raised to clamXMin, lowered to clamXMax, then held in [min, max].
    static float ClampAngle(float angle, float min, float max, float clamXMin, float clamXMax);
    // Pitch: outside (clamYMin, clamYMax) it snaps to the nearer of min and max.
    static float ClampAngleY(float angle, float min, float max, float clamYMin, float clamYMax);
    // The gain for a stored "sensitivity"; empty for a value the settings never store.
    static std::optional<float> GainFor(float storedSensitivity);
};

}  // namespace vx
