#pragma once
#include <string>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace vx {

class InputSystem;

// Engine-style static reads of the current run's input (see InputSystem for how it is fed).
class Input {
  public:
    static int touchCount();
    // An index outside 0..touchCount-1 is logged and reads as a Canceled touch with id -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool enabled);

    // Screen pixels, origin bottom-left; z is 0.
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // "Mouse X" / "Mouse Y": this frame's pointer motion in pixels x 0.1.
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static const std::string& inputString();

  private:
    static InputSystem& System();
};

}  // namespace vx
