#pragma once

#include "platform/services/Service.h"

namespace vx {

// The ready-made panel of social-network buttons.
class SocialPanel : public Service {
  public:
    using Interface = SocialPanel;
    using Service::Service;
    ~SocialPanel() override;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool isShowing() const = 0;
};

}  // namespace vx
