#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/core/DateTime.h"

namespace vx {

class Text;

// A timed refill: counts down to the due time stored under `prefString` and, once it has
// passed, grants energy (2, one more for each full interval beyond the due time, at most 11)
// and, when it continues, sets the next due time. Its label fills `text`'s placeholders with
// the countdowns named in `keys`.
class SubTimer : public Component {
  public:
    using Producer = std::function<std::string()>;

    std::string prefString;
    std::string dicKeyType;
    std::vector<std::string> keys;
    std::string text;
    std::string emptyText;
    float updateDelay = 0;
    int hoursToGo = 0;
    int minuteToGo = 30;
    int secondsToGo = 0;
    bool shouldContinuToNextTime = false;
    Ref<Text> timeText, strockTimeTxt;
    Ref<Text> timeTextGui;
    // Not copied with the object: a copy registers its own countdown.
    std::map<std::string, Producer> lootWords;
    bool initialized = false;
    float lastTime = 0;

    void Awake() override;
    void Update() override;

    void UpdateLabel();
    void StartNextTime();
    void UpdateStuff();

    // The energy granted once the due time has passed by `elapsed`, with intervals of
    // `minutes` minutes.
    static int Grant(TimeSpan elapsed, int minutes);
    // The countdown shown for `remaining` (more than zero): whole days, else minutes:seconds.
    static std::string CountdownText(TimeSpan remaining);

    static constexpr int kBaseGrant = 2;
    static constexpr int kMaxIntervals = 9;

  private:
    // This timer's countdown: grants and restarts once due, and yields its text.
    std::string Countdown();
    std::optional<DateTime> DueTime() const;
    TimeSpan Interval() const;
    // Sends a message the components of this object may take; nothing when none does.
    void Notify(const std::string& message) const;
};

}  // namespace vx
