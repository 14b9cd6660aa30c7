#pragma once
#include "platform/core/Core.h"

namespace vx {

class Text;

// The level clock: counts up in whole seconds from 0:00 while the level scene runs.
class Timer : public Component {
  public:
    Ref<Text> timerTxt;
    static inline float Minutes = 0;
    static inline float Seconds = 0;

    void Start() override;
    void CountDown();
    void PlusSeconds();
    void PlusMinute() { Minutes += 1; }
    void MinusMinute() { Minutes -= 1; }
    void MinusSeconds();
    void StopTimer() { Minutes = Seconds = 0; }
    // "M:SS" as the clock shows it.
    static std::string Format(float minutes, float seconds);
};

}  // namespace vx
