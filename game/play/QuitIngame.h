#pragma once
#include "game/play/PlayFreeze.h"
#include "platform/core/Core.h"

namespace vx {

// The quit page of the level scene, opened and closed with the back key: it stops time and
// aiming while it shows, and its quit leaves for the menu with time running.
class QuitIngame : public Component {
  public:
    bool quitIsShowing = false;
    Ref<GameObject> quitPage;

    void Start() override;
    void Update() override;
    void ShowPage();
    void HidePage();
    void CheckQuit();
    void QuitApp();

    static constexpr float kStartHideDelay = 0.1f;

  private:
    PlayFreeze freeze_;
};

}  // namespace vx
