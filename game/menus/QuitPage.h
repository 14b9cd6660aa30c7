#pragma once
#include "platform/core/Core.h"

namespace vx {

// A quit confirmation page, shown and hidden by its scale.
class QuitPage : public Component {
  public:
    Ref<GameObject> quitPage;
    bool quitIsShowing = false;

    void Start() override;
    void HidePage();
    void ShowPage();
    void CheckQuit();
    void QuitApp();
};

}  // namespace vx
