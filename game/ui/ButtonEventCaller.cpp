/*
 * Each frame, Update turns mouse button 0 into a release or a press. A press casts a ray to find
 * the touched object, marks it as held and calls the method named by its ClaimButton. The release
 * restores the look that the press changed. buttonState and currentButton link the two, allowing
 * one held button at a time.
 */
#include "game/ui/ButtonEventCaller.h"

#include "game/ui/ClaimButton.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace vx {

namespace {

// Calls the operation on every component of `target` that has it; a target without one is
// left alone, silently.
void CallIfPresent(GameObject* target, const std::string& method) {
    if (!target || method.empty()) return;
    // Receivers are gathered before any call, so an operation that adds or removes components
    // cannot disturb the walk over the list.
    std::vector<Component*> receivers;
    for (const auto& c : target->components())
        if (c->type().FindMethod(method)) receivers.push_back(c.get());
    for (Component* c : receivers) c->CallMethod(method);
}

}  // namespace

void ButtonEventCaller::Start() {
    defaultColor = Color::white();
}

// The sprites stand in the world: the ray from the camera through the touch finds the one
// under the finger.
GameObject* ButtonEventCaller::Touched() const {
    const Camera* c = cam.get();
    if (!c) return nullptr;
    const Ray ray = c->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit)) return nullptr;
    return hit.collider ? hit.collider->gameObject() : nullptr;
}

void ButtonEventCaller::Release() {
    buttonState = false;
    // The held button may have been destroyed by its own operation; the state is cleared all the
    // same, so the next press works.
    if (GameObject* held = currentButton.get()) {
        if (auto* sprite = held->GetComponent<SpriteRenderer>())
            sprite->color = defaultColor;
        else
            held->transform()->SetLocalScale(defaultScale);
    }
    currentButton = nullptr;
}

void ButtonEventCaller::Press(GameObject* button) {
    auto* claim = button->GetComponent<ClaimButton>();
    // Objects without a ClaimButton are ignored before any state changes, so they never count as
    // held.
    if (!claim) return;
    buttonState = true;
    currentButton = button;
    // Release makes the same sprite test to know whether to restore the colour or the scale.
    if (auto* sprite = button->GetComponent<SpriteRenderer>()) {
        sprite->color = clickColor;
    } else {
        defaultScale = button->transform()->localScale();
        // The growth is added, not multiplied: a scale of 1 becomes 1.1 and 0.5 becomes 0.6.
        clickScale = defaultScale + Vector3{kGrowth, kGrowth, kGrowth};
        button->transform()->SetLocalScale(clickScale);
    }
    GameObject* receiver = claim->messageToOther ? claim->messageToOther.get() : gameObject();
    CallIfPresent(receiver, claim->MethodToCall);
}

void ButtonEventCaller::Update() {
    // Release comes first, so a release and a new press in the same frame free the old button
    // before the new one is taken.
    if (Input::GetMouseButtonUp(0)) Release();
    if (Input::GetMouseButtonDown(0) && !buttonState)
        if (GameObject* touched = Touched()) Press(touched);
}

VX_REFLECT(ButtonEventCaller) {
    t.Field("defaultScale", &ButtonEventCaller::defaultScale);
    t.Field("clickScale", &ButtonEventCaller::clickScale);
    t.Field("defaultColor", &ButtonEventCaller::defaultColor);
    t.Field("clickColor", &ButtonEventCaller::clickColor);
    t.Field("cam", &ButtonEventCaller::cam);
    t.Field("currentButton", &ButtonEventCaller::currentButton);
    t.Field("buttonState", &ButtonEventCaller::buttonState);
}

}  // namespace vx
