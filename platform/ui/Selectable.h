#pragma once
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvent.h"

namespace vx {

class UIRect;

// Base of widgets that take presses. The UISystem hands a press on any graphic to the nearest
// selectable at or above it, so a label inside a button presses the button. A selectable that
// is not interactable refuses presses, which then go to whatever is behind it.
class Selectable : public Component {
  public:
    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Held by a finger, the mouse or a script.
    bool isPressed() const { return holds_ > 0; }
    UIRect* rectTransform() const;

    // Pointer-up reaches the widget that got the down (if it is still active), click only a
    // release over the same widget while it is interactable.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnDisable() override;

  protected:
    // Calls each binding; with `value`, that replaces the bindings' own argument.
    static void Fire(const std::vector<Binding>& bindings);
    static void Fire(const std::vector<Binding>& bindings, const Arg& value);

  private:
    friend class UISystem;
    int holds_ = 0;
};

}  // namespace vx
