#pragma once
#include <vector>

#include "platform/core/Binding.h"
#include "platform/ui/Selectable.h"

namespace vx {

// A push button. Hold buttons (fire) use the pointer-down and pointer-up bindings; a click is
// a release over the button that got the press.
class Button : public Selectable {
  public:
    std::vector<Binding> onClick;
    std::vector<Binding> onPointerDown;
    std::vector<Binding> onPointerUp;

    void OnPointerDown(const PointerEvent&) override { Fire(onPointerDown); }
    void OnPointerUp(const PointerEvent&) override { Fire(onPointerUp); }
    void OnPointerClick(const PointerEvent&) override { Fire(onClick); }
};

}  // namespace vx
