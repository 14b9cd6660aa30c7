#pragma once
#include "platform/core/Core.h"
#include "platform/core/DateTime.h"

namespace vx {

// First-run set-up of the timer keys: on the very first start every refill timer is due now and
// the bonus timers are due now, in 24, 48 and 72 hours. Later starts leave the keys alone.
class PrefSetUpManager : public Component {
  public:
    DateTime nextTime;  // not used

    void Awake() override;
};

}  // namespace vx
