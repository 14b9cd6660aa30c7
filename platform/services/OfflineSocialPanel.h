#pragma once
#include "platform/services/SocialPanel.h"

namespace vx {

// The social panel of headless and desktop runs: kept as state and recorded.
class OfflineSocialPanel : public SocialPanel {
  public:
    explicit OfflineSocialPanel(Engine& engine);

    void Show() override;
    void Hide() override;
    bool isShowing() const override { return showing_; }

  private:
    bool showing_ = false;
};

}  // namespace vx
