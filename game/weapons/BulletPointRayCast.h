#pragma once
#include "platform/core/Core.h"

namespace vx {

class HUD;

// The aim probe on the player's muzzle point, used by the two tutorial scenes: it offers the
// fire and zoom buttons and their prompts while the muzzle points at a zombie, and runs the
// tutorial's prompt steps (swipe, bullets, health) bound to the prompt buttons.
class BulletPointRayCast : public Component {
  public:
    Ref<GameObject> Helicopter;
    Ref<GameObject> hud;
    Ref<GameObject> swipeHelp;
    Ref<GameObject> shootHelp;
    Ref<GameObject> zoomHelp;
    Ref<GameObject> bulletsHelp;
    Ref<GameObject> healthHelp;
    bool canStartHelp = false;

    static constexpr float kProbeLength = 500;
    static constexpr float kBulletsHelpDelay = 2.0f;

    void Start() override;
    void Update() override;

    void DisableControl();
    void EnableControl();
    void DisableButtons();
    void CheckControls();
    void ShowAfterShootHelp();
    void ShowBulletsHelp();
    void CloseBulletHelp();
    void ShowHealthHelp();
    void CloseHealthHelp();

    // True while the probe's ray meets a zombie's body or head first.
    bool OnTarget() const { return onTarget_; }

  private:
    HUD* Hud() const;
    bool MainCameraZoomed() const;
    bool LeftHalfPressed() const;

    bool onTarget_ = false;
};

}  // namespace vx
