#pragma once
#include "platform/core/Core.h"

namespace vx {

// Input controller of the optional gun kit. The game's own aiming, firing and zoom do not go
// through it; the game keeps it for the kit's shared zoom flag.
class FPSInputController : public Component {
  public:
    static inline bool hideZoomer = false;
    // The kit's objects, looked up by name when it starts.
    Ref<GameObject> mobileControlls, playerN, gunView;

    void Start() override;
};

}  // namespace vx
