/*
 * Drives a label that counts down to a stored due time and pays energy once that time is reached.
 * Update calls UpdateLabel at most once per updateDelay, and UpdateLabel asks the producer behind
 * each key for its text. Awake registers Countdown as such a producer under dicKeyType, so the
 * payout happens while the label is being built and needs dicKeyType among the keys. The due time
 * lives in the saved keys, not in the object.
 */
#include "game/rewards/SubTimer.h"

#include "game/menus/SavedKeys.h"
#include "game/rewards/PlaceholderFormat.h"
#include "game/rewards/TotalEnergy.h"
#include "platform/core/Clock.h"
#include "platform/ui/Text.h"

namespace vx {

int SubTimer::Grant(TimeSpan elapsed, int minutes) {
    const double passed = elapsed.TotalMinutes();
    // Counting down finds the largest number of whole intervals that fits, up to kMaxIntervals.
    // With 30 minutes and 65 elapsed, 270 down to 90 do not fit, 60 does at j = 2, and the result
    // is 4; below 30 elapsed it is 2.
    for (int j = kMaxIntervals; j > 0; --j)
        if (passed >= static_cast<double>(minutes) * j) return kBaseGrant + j;
    return kBaseGrant;
}

std::string SubTimer::CountdownText(TimeSpan remaining) {
    if (remaining.Days() >= 1) return std::to_string(remaining.Days()) + " Days";
    return PlaceholderFormat::Format("{0:00}:{1:00}",
                                     {int64_t{remaining.Minutes()}, int64_t{remaining.Seconds()}})
        .value_or("");
}

void SubTimer::Awake() {
    if (initialized) return;
    lootWords[dicKeyType] = [this] { return Countdown(); };
    initialized = true;
}

void SubTimer::Update() {
    const auto now = static_cast<float>(engine().unscaledTime());
    // A delay of 0 or less turns the periodic refresh off; UpdateLabel then runs only when called
    // from elsewhere.
    if (updateDelay <= 0 || now < lastTime + updateDelay) return;
    lastTime = now;
    UpdateLabel();
}

void SubTimer::UpdateLabel() {
    std::vector<PlaceholderFormat::Value> args;
    for (const std::string& key : keys) {
        auto it = lootWords.find(key);
        args.emplace_back(it != lootWords.end() ? it->second() : emptyText);
    }
    // The producers have run by now, so a timer without a label still pays.
    if (!timeText && !timeTextGui) return;
    const std::optional<std::string> shown = PlaceholderFormat::Format(text, args);
    if (!shown) {
        engine().log().Write("SubTimer " + gameObject()->Path() + ": the text \"" + text +
                             "\" does not fill with " + std::to_string(args.size()) +
                             " countdowns; the label stays");
        return;
    }
    if (timeText) {
        timeText->text = *shown;
        if (strockTimeTxt) strockTimeTxt->text = *shown;
    }
    if (timeTextGui) timeTextGui->text = *shown;
}

std::optional<DateTime> SubTimer::DueTime() const {
    return DateTime::Parse(SavedKeys::Get(StringKey{prefString}));
}

TimeSpan SubTimer::Interval() const {
    return TimeSpan::FromHours(hoursToGo) + TimeSpan::FromMinutes(minuteToGo) +
           TimeSpan::FromSeconds(secondsToGo);
}

std::string SubTimer::Countdown() {
    const std::optional<DateTime> due = DueTime();
    // Without a readable due time nothing is paid and none is stored here; StartNextTime can set
    // one.
    if (!due) return emptyText;
    const DateTime now = engine().clock().Now();
    const TimeSpan remaining = *due - now;
    if (remaining.Ticks() > 0) return CountdownText(remaining);
    TotalEnergy::Add(Grant(now - *due, minuteToGo));
    // The next due time counts from now, since Grant has already paid for the intervals missed.
    // With a 30-minute interval, a due time of 10:00 seen at 11:05 pays 4 and moves to 11:35.
    if (shouldContinuToNextTime) SavedKeys::Set(StringKey{prefString}, (now + Interval()).ToText());
    UpdateStuff();
    return emptyText;
}

void SubTimer::StartNextTime() {
    SavedKeys::Set(StringKey{prefString}, (engine().clock().Now() + Interval()).ToText());
    Notify("TimeResetUpdateYourStuff");
}

void SubTimer::UpdateStuff() {
    Notify("GainSomethingByTime");
}

void SubTimer::Notify(const std::string& message) const {
    // The first component with such a method is enough: the message is sent once, however many
    // could take it.
    for (Component* c : gameObject()->GetComponents<Component>())
        if (c->type().FindMethod(message)) {
            SendMessage(message);
            return;
        }
}

VX_REFLECT(SubTimer) {
    t.Field("prefString", &SubTimer::prefString);
    t.Field("dicKeyType", &SubTimer::dicKeyType);
    t.Field("keys", &SubTimer::keys);
    t.Field("text", &SubTimer::text);
    t.Field("emptyText", &SubTimer::emptyText);
    t.Field("updateDelay", &SubTimer::updateDelay);
    t.Field("hoursToGo", &SubTimer::hoursToGo);
    t.Field("minuteToGo", &SubTimer::minuteToGo);
    t.Field("secondsToGo", &SubTimer::secondsToGo);
    t.Field("shouldContinuToNextTime", &SubTimer::shouldContinuToNextTime);
    t.Field("timeText", &SubTimer::timeText);
    t.Field("strockTimeTxt", &SubTimer::strockTimeTxt);
    t.Field("timeTextGui", &SubTimer::timeTextGui);
    t.Field("lastTime", &SubTimer::lastTime);
    t.Method("UpdateLabel", &SubTimer::UpdateLabel);
    t.Method("StartNextTime", &SubTimer::StartNextTime);
    t.Method("UpdateStuff", &SubTimer::UpdateStuff);
}

}  // namespace vx
