/*
 * Gives game code static access to the InputSystem of the current engine. Each call looks the
 * system up afresh and keeps nothing here; apart from the bounds check and log in GetTouch(), the
 * work happens in InputSystem.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace vx {

InputSystem& Input::System() {
    // The result is dereferenced directly, so the current engine must have an InputSystem before
    // anything here is called.
    return *Engine::Current().system<InputSystem>();
}

int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& t = System().touches();
    // With 2 touches, indexes 0 and 1 pass; 2 and -1 are logged.
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Engine::Current().log().Write("Input.GetTouch(" + std::to_string(index) + "): only " +
                                      std::to_string(t.size()) + " touches");
        return Touch{};
    }
    return t[index];
}

const std::vector<Touch>& Input::touches() {
    return System().touches();
}
bool Input::multiTouchEnabled() {
    return System().multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    // Takes effect when the next input step picks the touches to report.
    System().multiTouchEnabled = enabled;
}
bool Input::simulateMouseWithTouches() {
    return System().simulateMouseWithTouches;
}
void Input::SetSimulateMouseWithTouches(bool enabled) {
    // Switching this off while a finger drives the mouse releases the left button at the next
    // input step.
    System().simulateMouseWithTouches = enabled;
}
Vector3 Input::mousePosition() {
    const Vector2 p = System().mousePosition();
    return {p.x, p.y, 0};
}
bool Input::GetMouseButton(int button) {
    return System().GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().GetMouseButtonUp(button);
}
float Input::GetAxis(const std::string& name) {
    return System().GetAxis(name);
}
bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}
const std::string& Input::inputString() {
    return System().inputString();
}

}  // namespace vx
