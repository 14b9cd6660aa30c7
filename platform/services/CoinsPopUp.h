#pragma once

#include "platform/services/Service.h"

namespace vx {

// The ready-made pop-up that tells the player how many coins were just added; the description
// type picks its wording (a reward video, sharing, rating...).
class CoinsPopUp : public Service {
  public:
    using Interface = CoinsPopUp;
    using Service::Service;
    ~CoinsPopUp() override;

    virtual void Open(int coins, int descriptionType) = 0;
    virtual void Close() = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace vx
