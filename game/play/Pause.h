#pragma once
#include "game/play/PlayFreeze.h"
#include "platform/core/Core.h"

namespace vx {

// The pause page of the level scene: it stops time and aiming and hides the HUD while it shows;
// its way home or to a restart leaves with time running.
class Pause : public Component {
  public:
    Ref<GameObject> pausePage;

    void Start() override;
    void PauseGame();
    void ClosePause();
    void LoadHome();
    void LoadLoadedLevel();

  private:
    void ShowHud(bool on);

    PlayFreeze freeze_;
};

}  // namespace vx
