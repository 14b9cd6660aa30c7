/*
 * Keeps the pop-up's last request as state. Opening it while open replaces the values and counts
 * again; closing leaves the coins and description readable.
 */
#include "platform/services/OfflineCoinsPopUp.h"

#include <string>

namespace vx {

OfflineCoinsPopUp::OfflineCoinsPopUp(Engine& engine) : CoinsPopUp(engine) {}

void OfflineCoinsPopUp::Open(int coins, int descriptionType) {
    open_ = true;
    coins_ = coins;
    descriptionType_ = descriptionType;
    ++opened_;
    Record("coinsPopUp",
           std::to_string(coins) + " coins, description " + std::to_string(descriptionType));
}

void OfflineCoinsPopUp::Close() {
    open_ = false;
    Record("coinsPopUp", "close");
}

}  // namespace vx
