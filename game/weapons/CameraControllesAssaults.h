#pragma once
#include "platform/core/Core.h"

namespace vx {

// A touch-look camera with a slight idle drift, and preset camera moves to marker objects.
// Not used by the level scenes; a showroom scene may use it.
class CameraControllesAssaults : public Component {
  public:
    static inline Ref<CameraControllesAssaults> myScript;
    static inline int CamerafingerId = -1;
    static inline float _targetFieldOfView = 60;
    float speed = 20;
    // Divisors of the look angles; a value that is not positive reads as 1.
    float sensitivityX = 5, sensitivityY = 5;
    float rotationX = 0, rotationY = 0;
    float extraXVal = 0, extraYVal = 0;
    float _minYAngle = -30, _maxYAngle = 60;
    Vector2 FinalRotWithLerp;
    bool Ignorenow = false;
    int Ignorevalue = -1;
    Ref<GameObject> myCamera;
    float tweenSpeed = 1;
    Ref<GameObject> originalCamPos, Wheel_camPos, FullbodyPaint_camPos, bodyPaint_camPos,
        topPaint_camPos, engineDooePaint_camPos, drive_camPos;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CameraMoveToOriginalPos() { MoveTo(originalCamPos); }
    void CameraMoveToWheelPos() { MoveTo(Wheel_camPos); }
    void FullBodyPaint_CameraMovePos() { MoveTo(FullbodyPaint_camPos); }
    void BodyPaint_CameraMovePos() { MoveTo(bodyPaint_camPos); }
    void TopPaint_CameraMovePos() { MoveTo(topPaint_camPos); }
    void EngineDoorPaint_CameraMovePos() { MoveTo(engineDooePaint_camPos); }
    void Drive_CameraMovePos() { MoveTo(drive_camPos); }

  private:
    void MoveTo(const Ref<GameObject>& marker);
    void ApplyAngles(float pitchLook, float yawLook);
};

}  // namespace vx
