/*
 * Turns finger drags into look angles, smooths them and adds a tiny circular drift. Update gathers
 * raw drag in rotationX and rotationY, divides it by the sensitivities, and moves FinalRotWithLerp
 * towards the result before ApplyAngles writes it. The marker moves are separate: they tween
 * myCamera, which may be another object than the one that is rotated here. The field of view is
 * static and shared by all instances, and Start resets it to 60.
 */
#include "game/weapons/CameraControllesAssaults.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweener.h"

namespace vx {

namespace {

float Divisor(float s) {
    return s > 0 ? s : 1;
}

}  // namespace

void CameraControllesAssaults::Awake() {
    myScript = this;
}

// Pitch is subtracted, so an upward drag lowers the x angle, while yaw is added. The drift is
// added to both and roll is held at 0.
void CameraControllesAssaults::ApplyAngles(float pitchLook, float yawLook) {
    transform()->SetLocalEulerAngles({extraXVal - pitchLook, yawLook + extraYVal, 0});
}

void CameraControllesAssaults::Start() {
    _targetFieldOfView = 60;
    speed = 20;
    // Several fingers can be down at once, which Update needs in order to skip one of them and
    // follow another.
    Input::SetMultiTouchEnabled(true);
    ApplyAngles(rotationY, rotationX);
}

void CameraControllesAssaults::Update() {
    Engine& e = engine();
    // While the game is paused or Ignorenow is set, drag, drift and smoothing all stand still.
    if (e.timeScale() == 0 || Ignorenow) return;

    const std::vector<Touch>& touches = Input::touches();
    // The touch count includes an ignored finger. At a field of view of 60, one touch gives 1.5 *
    // 0.5 = 0.75 and two give 1.5; a narrower view turns more slowly.
    const float factor = (_targetFieldOfView / 40) * (static_cast<float>(touches.size()) * 0.5f);
    for (const Touch& t : touches) {
        // The finger whose id equals Ignorevalue does not turn the camera. When it lifts, the id
        // goes back to -1 so that a later touch reusing it is not ignored too.
        if (t.fingerId == Ignorevalue) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) Ignorevalue = -1;
        } else {
            rotationX += t.deltaPosition.x * factor;
            rotationY += t.deltaPosition.y * factor;
        }
        // Limits the raw drag before it is divided by the sensitivity. With the defaults the range
        // is -28.5 to 63, which sensitivityY of 5 turns into -5.7 to 12.6 degrees.
        rotationY = Mathf::Clamp(rotationY, _minYAngle + _targetFieldOfView / 40,
                                 _maxYAngle + _targetFieldOfView / 20);
    }

    const float time = static_cast<float>(e.time());
    // Sine and cosine of the same time trace a small circle of 0.01 degrees.
    extraXVal = std::sin(time) / 100;
    extraYVal = std::cos(time) / 100;

    // The share of the remaining gap closed this frame: a frame of 0.02 seconds gives 0.04. The
    // camera therefore goes on gliding after the finger has lifted.
    const float k = 2 * e.deltaTime();
    FinalRotWithLerp.x = Mathf::Lerp(FinalRotWithLerp.x, rotationX / Divisor(sensitivityX), k);
    FinalRotWithLerp.y = Mathf::Lerp(FinalRotWithLerp.y, rotationY / Divisor(sensitivityY), k);
    ApplyAngles(FinalRotWithLerp.y, FinalRotWithLerp.x);
}

// Without a camera or marker the move is logged and skipped, so a scene may leave markers unset.
void CameraControllesAssaults::MoveTo(const Ref<GameObject>& marker) {
    if (!myCamera || !marker) {
        engine().log().Write(gameObject()->Path() +
                             ": camera move skipped, camera or marker not set");
        return;
    }
    // Position and rotation share one set of options, so both tweens take the same tweenSpeed,
    // which is a duration: a larger value moves more slowly.
    TweenOptions o;
    o.duration = tweenSpeed;
    Tweener::MoveTo(myCamera.get(), marker->transform()->position(), o);
    Tweener::RotateTo(myCamera.get(), marker->transform()->eulerAngles(), o);
}

VX_REFLECT(CameraControllesAssaults) {
    t.Static("myScript", &CameraControllesAssaults::myScript);
    t.Static("CamerafingerId", &CameraControllesAssaults::CamerafingerId, -1);
    t.Static("_targetFieldOfView", &CameraControllesAssaults::_targetFieldOfView, 60.0f);
    t.Field("speed", &CameraControllesAssaults::speed);
    t.Field("sensitivityX", &CameraControllesAssaults::sensitivityX);
    t.Field("sensitivityY", &CameraControllesAssaults::sensitivityY);
    t.Field("rotationX", &CameraControllesAssaults::rotationX);
    t.Field("rotationY", &CameraControllesAssaults::rotationY);
    t.Field("extraXVal", &CameraControllesAssaults::extraXVal);
    t.Field("extraYVal", &CameraControllesAssaults::extraYVal);
    t.Field("_minYAngle", &CameraControllesAssaults::_minYAngle);
    t.Field("_maxYAngle", &CameraControllesAssaults::_maxYAngle);
    t.Field("FinalRotWithLerp", &CameraControllesAssaults::FinalRotWithLerp);
    t.Field("Ignorenow", &CameraControllesAssaults::Ignorenow);
    t.Field("Ignorevalue", &CameraControllesAssaults::Ignorevalue);
    t.Field("myCamera", &CameraControllesAssaults::myCamera);
    t.Field("tweenSpeed", &CameraControllesAssaults::tweenSpeed);
    t.Field("originalCamPos", &CameraControllesAssaults::originalCamPos);
    t.Field("Wheel_camPos", &CameraControllesAssaults::Wheel_camPos);
    t.Field("FullbodyPaint_camPos", &CameraControllesAssaults::FullbodyPaint_camPos);
    t.Field("bodyPaint_camPos", &CameraControllesAssaults::bodyPaint_camPos);
    t.Field("topPaint_camPos", &CameraControllesAssaults::topPaint_camPos);
    t.Field("engineDooePaint_camPos", &CameraControllesAssaults::engineDooePaint_camPos);
    t.Field("drive_camPos", &CameraControllesAssaults::drive_camPos);
    t.Method("CameraMoveToOriginalPos", &CameraControllesAssaults::CameraMoveToOriginalPos);
    t.Method("CameraMoveToWheelPos", &CameraControllesAssaults::CameraMoveToWheelPos);
    t.Method("FullBodyPaint_CameraMovePos", &CameraControllesAssaults::FullBodyPaint_CameraMovePos);
    t.Method("BodyPaint_CameraMovePos", &CameraControllesAssaults::BodyPaint_CameraMovePos);
    t.Method("TopPaint_CameraMovePos", &CameraControllesAssaults::TopPaint_CameraMovePos);
    t.Method("EngineDoorPaint_CameraMovePos",
             &CameraControllesAssaults::EngineDoorPaint_CameraMovePos);
    t.Method("Drive_CameraMovePos", &CameraControllesAssaults::Drive_CameraMovePos);
}

}  // namespace vx
