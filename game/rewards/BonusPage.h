#pragma once
#include "platform/core/Core.h"

namespace vx {

// The page of the two timed bonuses: a claim restarts a ready bonus's timer, which clears its
// flag; a bonus that is not ready changes nothing.
class BonusPage : public Component {
  public:
    Ref<GameObject> bonus5Minute;
    Ref<GameObject> bonus24Hour;

    void Claim5MinuteBonus();
    void Claim24HourBonus();

  private:
    static void Claim(const Ref<GameObject>& bonus);
};

}  // namespace vx
