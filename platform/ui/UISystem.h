#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Object.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace vx {

class Graphic;
class Selectable;

// Routes presses to widgets and runs cross-fades. Each frame, after the input is applied, new
// touches and left-mouse presses go to the front-most graphic at their point that takes
// touches: active, raycastTarget on, and not part of a selectable that refuses presses. Root
// canvases draw in sortingOrder, widgets in depth-first hierarchy order, so later is in front.
class UISystem : public EngineSystem {
  public:
    void Presses() override;
    void Tweens(float deltaTime) override;

    struct Hit {
        Graphic* graphic = nullptr;
        Selectable* handler = nullptr;  // nullptr: the graphic blocks the press, nothing acts
    };
    // Back to front.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    Hit Raycast(Vector2 screenPoint) const;

    // Presses at a screen point; pointer ids are finger ids, -1 is the mouse.
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint, bool canceled = false);

    // Presses of a widget by object, for scripts: the object's own selectable or the nearest
    // above it. Refused (false, and a log line) when the object is inactive, has none, or it
    // is not interactable. Release sends pointer-up, then the click, to a widget Press held.
    bool Press(GameObject* object);
    bool Release(GameObject* object);
    bool Click(GameObject* object);

    GameObject* selected() const { return selected_.get(); }
    void SetSelected(GameObject* object);

    void AddFade(Graphic* graphic);

    // Immediate-mode buttons shown this frame (DevGui), for front-ends to draw.
    struct DevButton {
        Rect rect;  // screen pixels, origin top-left
        std::string label;
        bool pressed = false;
    };
    const std::vector<DevButton>& devButtons() const { return devButtons_; }
    void AddDevButton(DevButton button) { devButtons_.push_back(std::move(button)); }

  private:
    Selectable* HandlerOf(GameObject* object) const;
    bool Refuse(GameObject* object, const std::string& action, const std::string& why) const;

    std::map<int, Ref<Selectable>> pointers_;
    std::vector<Ref<Selectable>> scriptHeld_;
    Ref<GameObject> selected_;
    std::vector<Ref<Graphic>> fading_;
    std::vector<DevButton> devButtons_;
};

}  // namespace vx
