/*
 * Checks a button rectangle against this frame's presses and hands it, with the result, to
 * UISystem on every call.
 */
#include "platform/ui/DevGui.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace vx {

bool DevGui::Button(const Rect& rect, const std::string& label) {
    Engine& e = Engine::Current();
    auto* in = e.system<InputSystem>();
    auto* ui = e.system<UISystem>();
    if (!in || !ui) return false;
    const float screenHeight = InputSystem::ScreenSize(e).y;
    // Mirrors y, since rect counts from the top and presses from the bottom: on an 800-pixel
    // screen, y 10 and height 30 become 760.
    const Rect flipped(rect.x, screenHeight - rect.y - rect.height, rect.width, rect.height);
    bool pressed = false;
    for (Vector2 p : in->PressesThisFrame()) pressed = pressed || flipped.Contains(p);
    ui->AddDevButton({rect, label, pressed});
    return pressed;
}

}  // namespace vx
