#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Animation;

// The ready flag of one timed bonus, kept in the store under `prefToSave` so a ready bonus
// survives a restart, with an attention animation while it is ready. Its timer on the same object
// tells it when the bonus becomes due and when it has been restarted.
class BonusAlertManager : public Component {
  public:
    Ref<Animation> anim;
    std::string prefToSave;

    // The bonus's due time has passed.
    void GainSomethingByTime();
    // The bonus's timer has set a new due time.
    void TimeResetUpdateYourStuff();
    bool IsGain() const;

  private:
    // False, with a log line, when no flag name is set: there is nowhere to keep the flag.
    bool HasFlag() const;
};

}  // namespace vx
