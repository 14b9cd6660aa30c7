#pragma once
#include "platform/services/CoinsPopUp.h"

namespace vx {

// The coins-added pop-up of headless and desktop runs: kept as state and recorded.
class OfflineCoinsPopUp : public CoinsPopUp {
  public:
    explicit OfflineCoinsPopUp(Engine& engine);

    void Open(int coins, int descriptionType) override;
    void Close() override;
    bool isOpen() const override { return open_; }

    int coins() const { return coins_; }
    int descriptionType() const { return descriptionType_; }
    int opened() const { return opened_; }

  private:
    bool open_ = false;
    int coins_ = 0;
    int descriptionType_ = 0;
    int opened_ = 0;
};

}  // namespace vx
