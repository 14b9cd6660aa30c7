/*
 * Replaces the pending reminders when the component awakes, unless the stored Stopnotification
 * value is 1. ScheduleReminders picks the rows, and Schedule copies each one into the public
 * fields and builds a notification from them, so those fields end up holding the last row
 * scheduled.
 */
#include "game/rewards/Notifynow.h"

#include <climits>

#include "game/menus/SavedKeys.h"
#include "platform/services/Application.h"
#include "platform/services/NotificationService.h"
#include "platform/services/Services.h"

namespace vx {

void Notifynow::Awake() {
    Instance = this;
    ScheduleReminders();
}

void Notifynow::ScheduleReminders() {
    if (SavedKeys::Get(SavedKeys::Stopnotification) == 1) return;
    Services::Of(engine()).notifications().CancelAll();
    if (Allnotificaiontexts.empty()) return;
    // As many reminders as there are texts, from the stored index on; an index outside either
    // table has no reminder to schedule.
    const int64_t first = SavedKeys::Get(SavedKeys::Notificationtimerindex);
    const int64_t texts = static_cast<int64_t>(Allnotificaiontexts.size());
    const int64_t delays = static_cast<int64_t>(AllTimervalueinhrs.size());
    // With 4 texts and a stored index of 1, i runs from 1 to 4 and place 4 is dropped; it does not
    // wrap round to 0. The 64-bit sum cannot overflow for a large stored int.
    for (int64_t i = first; i < first + texts; ++i)
        if (i >= 0 && i < texts && i < delays) Schedule(static_cast<int>(i));
}

// The caller has already checked index against both tables; nothing here checks it again.
void Notifynow::Schedule(int index) {
    Notificationindexvalue = index;
    Timervalueinhrs = AllTimervalueinhrs[static_cast<size_t>(index)];
    content = Allnotificaiontexts[static_cast<size_t>(index)];
    Services& services = Services::Of(engine());
    NotificationService::Notification n;
    n.id = engine().random().Range(0, INT_MAX);
    // Widened before multiplying, so large hour counts do not overflow an int: 720 hours become
    // 2592000 seconds.
    n.delaySeconds = static_cast<int64_t>(Timervalueinhrs) * 3600;
    n.title = services.application().productName();
    n.message = " " + content;
    n.smallIcon = kSmallIcon;
    n.smallIconColor = Color(0, 0.5f, 0);
    n.largeIcon = kLargeIcon;
    n.ticker = kTicker;
    n.sound = n.vibrate = n.lights = true;
    services.notifications().Schedule(n);
}

VX_REFLECT(Notifynow) {
    t.Field("Allnotificaiontexts", &Notifynow::Allnotificaiontexts);
    t.Field("AllTimervalueinhrs", &Notifynow::AllTimervalueinhrs);
    t.Field("content", &Notifynow::content);
    t.Field("Timervalueinhrs", &Notifynow::Timervalueinhrs);
    t.Field("Notificationindexvalue", &Notifynow::Notificationindexvalue);
    t.Static("Instance", &Notifynow::Instance);
}

}  // namespace vx
