#pragma once
#include "platform/core/Core.h"

namespace vx {

// The gun's shot origin; for now the tutorial hint switch the level controller calls.
class BulletPointRayCast : public Component {
  public:
    Ref<GameObject> swipeHelp;
    bool canStartHelp = false;
    void CheckControls() {
        if (swipeHelp) swipeHelp->SetActive(true);
        canStartHelp = true;
    }
};

}  // namespace vx
