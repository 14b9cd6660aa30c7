#pragma once
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace vx {

// Schedules the local reminder notifications when the game starts: the ones left from the last
// run are cancelled and each reminder of the two tables (its text and its delay in hours) is
// scheduled once, from the stored starting index on.
class Notifynow : public Component {
  public:
    std::vector<std::string> Allnotificaiontexts;
    std::vector<int> AllTimervalueinhrs{1, 24, 48, 72, 120, 168, 360, 528, 720};
    std::string content = "Open now and play game!";
    int Timervalueinhrs = 10;
    int Notificationindexvalue = 0;
    static inline Ref<Notifynow> Instance;

    static constexpr const char* kSmallIcon = "icon_message";
    static constexpr const char* kLargeIcon = "app_icon";
    static constexpr const char* kTicker = "Ticker";

    void Awake() override;

  private:
    void ScheduleReminders();
    void Schedule(int index);
};

}  // namespace vx
