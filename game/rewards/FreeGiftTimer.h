#pragma once
#include <string>

#include "platform/core/Core.h"

namespace vx {

class Text;

// The run's free-gift clock: counts down ten minutes again and again, and each run-out marks a
// free gift as won, which the level-complete screen then offers. One clock runs per run.
class FreeGiftTimer : public Component {
  public:
    Ref<Text> TimerGui;
    float Minutes = 10;
    float Seconds = 0;
    // True while a won gift waits to be claimed.
    static inline bool FreeGiftWon = false;

    static constexpr float kCycleMinutes = 10;
    static constexpr float kOfferDelay = 2.5f;
    static constexpr const char* kOfferScene = "0_LevelCompleted";

    void Awake() override;
    void Start() override;
    void OnSceneLoaded(const std::string& sceneName) override;

    void CountDown();
    void MinusSeconds();
    void MinusMinute();
    void StopTimer();
    void ShowFreeGift();
    void ShowPopUp();

    // The clock of this run: the first one created; later copies go.
    static inline Ref<FreeGiftTimer> current;

  private:
    Routine OneSecondClock();
    // A clock at or below zero (or not a number) has run out.
    bool RunOut() const;
    void Win();

    std::string shown_;  // the label's last text
};

}  // namespace vx
