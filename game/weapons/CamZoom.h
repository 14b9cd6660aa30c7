#pragma once
#include "platform/core/Core.h"

namespace vx {

// Gun zoom on the player camera; for now the zoom state the level controller resets.
class CamZoom : public Component {
  public:
    static inline Ref<CamZoom> instance;
    bool zooming = false;
    void Awake() override { instance = this; }
    void ZoomOut() { zooming = false; }
};

}  // namespace vx
